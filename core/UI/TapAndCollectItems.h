#pragma once
// A hidden item on the map or inside a house: its found flag, its list entry, the tap with
// its gates, and the item's way to the list (rise, flight on the physics steps, arrival).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/UI/ITagMarker.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Engine;
class SpriteRenderer;
class TapArea;
} // namespace engine

namespace game {

class House2ItemSave;
class ItemTrailVFX;
class PanZoom;
class TargetUI;

// What Initialize needs of the scene, found once for every item: the map's pan and zoom and
// the tagged objects by tag, each tag's in the order of the list they came from.
struct ItemSetUp {
    ItemSetUp(const engine::Engine& engine, const std::vector<engine::Ref<engine::Object>>& allTaggedObjects);
    engine::Ref<PanZoom> panZoom;
    engine::Ref<engine::Camera> camera;
    std::map<std::string, std::vector<engine::Ref<engine::Object>>, std::less<>> byTag;
};

class TapAndCollectItems : public engine::Behaviour, public engine::PointerDownHandler, public ITagMarker {
public:
    // Raised when a house interior opens and closes.
    static inline engine::Event<> IsHouseOn;
    static inline engine::Event<> IsHouseOff;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Object> _popUpItems; // template
    engine::Ref<engine::Object> popUpInstantiate;
    engine::Ref<TargetUI> targetUI;
    int totalCount = 0;
    engine::Vec3 _firstPos;
    std::string _sprite;
    engine::Ref<PanZoom> _panZoom;
    std::string objectName;
    bool _canJump = false;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<ItemTrailVFX> _itemTrailVFX;
    int _isFounded = 0;
    engine::Ref<engine::TapArea> coll;
    float acce = 0;
    std::vector<engine::Ref<engine::Transform>> parentList;
    bool isHouseItem = false;
    bool isHouseItem2 = false;
    bool isHouseOn = false;
    bool isBalloon = false;
    bool isAnimatedPeople = false;
    engine::Ref<engine::AudioSource> _popSound;
    engine::Ref<engine::Animator> _animatedPeopleAnimator;
    engine::Ref<House2ItemSave> myHouseItem;
    std::vector<engine::Ref<engine::Object>> myTypeItems;
    std::string uniqueID;
    bool isTutorialItem = false;
    int _isFoundedSelf = 0;

    // Key: object name + uniqueID (no map suffix).
    int IsFoundedSelf();
    void IsFoundedSelf(int value);
    // Key: the object name alone; nothing in the game writes it.
    int IsFounded();

    void Initialize(const std::vector<engine::Ref<engine::Object>>& allTaggedObjects);
    // The same with the scene's part found once (the collectable manager's set-up of all items).
    void Initialize(const ItemSetUp& scene);
    void TargetUISettingsOnStart();
    void PopUp();
    void DeleteHouseItem();
    void TheMomentBeforeDestroy();

    void OnPointerDown(engine::PointerEvent* event) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    static void Reflect(engine::TypeInfo<TapAndCollectItems>& t);

private:
    engine::Routine HideIfFound();
    void WaitForJump();
    void JumpToUI();
    bool HouseGateBlocks() const;
    void LogMissingEntry();
    // The kinds warned about as having no list entry, by map scene.
    static inline std::set<std::string> warnedMissingEntries_;
    friend void ResetCoreStatics();
    // Whether it listens to the house events yet; not copied with the item: a copy listens for itself.
    struct HouseListening {
        bool on = false;
        HouseListening() = default;
        HouseListening(const HouseListening&) {}
        HouseListening& operator=(const HouseListening&) { return *this; }
    } houseListening_;
};

} // namespace game
