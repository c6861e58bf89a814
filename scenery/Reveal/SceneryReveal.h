#pragma once
// The scenery reveal shared by every piece that guards a hidden item: the scenery counter,
// the gates, the found sound, the reveal and the restore from the save. A piece gives its
// values as `RevealSteps` and its own steps as the virtual hooks below.
#include <set>
#include <string>
#include <string_view>

#include "core/Helpers/OptionalReference.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TapArea;
} // namespace engine

namespace game {

class TapAndCollectItems;

namespace reveal {

// When a piece puts itself back into the state the save describes.
enum Moment : unsigned { kNever = 0, kCreated = 1, kStarted = 2, kHalfSecondIn = 4 };

// What stops a tap. The gates have no effects of their own, so their order does not matter.
enum Gate : unsigned { kHouse = 1, kItem = 2, kCounter = 4, kTapCount = 8 };

enum class CounterKey { None, Name, Tag };

struct Steps {
    CounterKey counter = CounterKey::None;
    unsigned gates = 0;
    bool soundBeforeGates = false; // the found sound on any tap while the counter is 0
    bool soundOnReveal = true;
    bool raiseCounter = false;     // after the reveal
    bool raiseOnEveryTap = false;  // also when a gate stopped the tap
    bool countTap = false;         // the tap count + 1 after the reveal
    unsigned usedAt = kNever;      // counter set, item not collected: ShowUsed
    unsigned collectedAt = kNever; // item collected: ShowCollected
    unsigned collectedNeedsCounterAt = kNever;
};

// `SFXManager::InteractiveFound`, then `InteractiveManager::InteractiveCommon`; a missing
// manager is skipped.
void PlayFoundSound();
// A house interior is open.
bool HouseOpen();
// The item's house marker takes the item's world position and its parent's plane (local z 0).
// An item without a marker skips the move.
void MarkerMove(engine::Object* item);
// Switches an object that may be missing.
void SetActive(const engine::Ref<engine::Object>& o, bool on);

// A piece's counter under a bare key; read afresh on every get, written at once on set.
int ReadCounter(const std::string& key, int& cache);
void WriteCounter(const std::string& key, int& cache, int value);

// Logs each missing reference, child or component of one piece once.
class MissingLog {
public:
    // Returns `p`; logs `what` the first time it is null.
    template <class T>
    T* Need(T* p, const engine::Behaviour& who, std::string_view what) {
        if (!p) Report(who, what);
        return p;
    }
    void Report(const engine::Behaviour& who, std::string_view what);

private:
    std::set<std::string, std::less<>> told_;
};

} // namespace reveal

class SceneryReveal : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Object> _item;
    engine::Ref<TapAndCollectItems> _tapAndCollectItems;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Object> _interactiveObjectIndicator;
    int _tapCountInGame = 0;
    int _isFounded = 0;

    // The scenery counter: key the object's name or tag, bare.
    int IsFounded();
    void IsFounded(int value);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPointerDown(engine::PointerEvent* event) override;
    // A tap: the sound before the gates, the gates, the reveal, the sound, the counter, the tap count.
    void Tap();
    // Whether a use takes the piece off the map, so that it no longer stands over its item.
    virtual bool LeavesWhenUsed() const { return false; }

    // The fields every piece may take from the scene data.
    template <class T>
    static void ReflectCommon(engine::TypeInfo<T>& t) {
        t.Field("_item", &T::_item)
            .Field("_tapAndCollectItems", &T::_tapAndCollectItems)
            .Field("_animator", &T::_animator)
            .Field("_interactiveObjectIndicator", &T::_interactiveObjectIndicator);
        OptionalReference(t, "_item", "the object of `_tapAndCollectItems` stands in for it");
        OptionalReference(t, "_animator", "the piece's own animator stands in for it");
        OptionalReference(t, "_interactiveObjectIndicator", "a piece without an indicator shows none");
    }

protected:
    explicit SceneryReveal(const reveal::Steps& steps) : steps_(&steps) {}

    // Creation lookups, before the restore of kCreated.
    virtual void Setup() {}
    virtual void Reveal() {}
    virtual void ShowUsed() {}
    virtual void ShowCollected(unsigned /*moment*/) {}
    // Picks the state from the counter and the item's found flag.
    virtual void Restore(unsigned moment);

    // The guarded item's found flag (0 without an item).
    bool ItemFound();
    void RaiseCounter() { IsFounded(engine::SaturatingAdd(IsFounded(), 1)); }
    void HideIndicator() { reveal::SetActive(_interactiveObjectIndicator, false); }
    engine::Routine RestoreLater();

    // The item's and the piece's objects and components; a missing one is logged once and the step skipped.
    engine::Object* Item();
    TapAndCollectItems* ItemScript();
    engine::SpriteRenderer* ItemRenderer();
    engine::TapArea* ItemCollider();
    engine::Animator* ItemAnimator();
    engine::Object* ItemChild();
    engine::Animator* OwnAnimator();
    engine::Object* Child(int index);
    template <class T>
    T* Need(T* p, std::string_view what) {
        return missing_.Need(p, *this, what);
    }
    template <class T>
    T* Need(const engine::Ref<T>& r, std::string_view what) {
        return missing_.Need(r.Get(), *this, what);
    }

    void ItemSprite(bool on);
    void ItemTappable(bool on);
    void ItemActive(bool on);
    void ItemFirstChild(bool on);
    void ItemBool(std::string_view name, bool value);
    void OwnBool(std::string_view name, bool value);
    void OwnAnimatorEnabled(bool on);
    void OwnCollider(bool on);
    // The item's first child to the item's world position.
    void FirstChildToItem();
    void MarkerMove() { reveal::MarkerMove(Item()); }
    // Jumps the item locally to `to`; once there it is tappable and carries
    // its marker (with `keepDepth` the marker only takes the item's world position).
    void JumpItemOut(engine::Vec3 to, float seconds, bool keepDepth = false);
    // Slides the piece's second child out; the item is tappable once it is out.
    void SlideSecondChild();
    // Village pieces: the item's first child to the item, and the own animator if there is one.
    void VillageSetup();
    // First stage of a two-stage piece: its own clip starts; the clip's event shows the item.
    void StartAction(std::string_view parameter);
    // Second stage: the item tappable and shown, its own clip started, the piece's "Action" ended.
    void ShowMoving(std::string_view itemParameter);

    reveal::MissingLog missing_;

private:
    std::string CounterKeyName() const;
    const reveal::Steps* steps_;
};

// Pieces defined as one set of steps and a few hooks.
template <class Self>
class RevealPiece : public SceneryReveal {
protected:
    RevealPiece() : SceneryReveal(Self::kSteps) {}
};

} // namespace game
