#pragma once
// An item of the pair mode: a tap marks it, and it waits for the pair signal; then it is
// collected like a normal item (trail, rise, pop-up, flight to its list entry). Its kind is
// its list entry, whose total it writes when created.
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ItemTrailVFX;
class PanZoom;
class TargetUI;

class PairTapAndCollect : public engine::Behaviour,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler {
public:
    engine::Ref<TargetUI> targetUI;
    std::string objectName;
    std::string uniqueID; // stable id from the scene data, part of the found key
    engine::Ref<engine::Object> _popUpItems; // template
    engine::Ref<engine::Object> popUpInstantiate;
    engine::Ref<engine::Object> _whiteCircle;
    engine::Ref<PanZoom> _panZoom;
    engine::Vec3 _firstPos;
    std::string _sprite;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::TapArea> _boxCollider;
    bool _canJump = false;
    engine::Ref<ItemTrailVFX> _itemTrailVFX;
    int _isFounded = 0;
    int _isFoundedSelf = 0;

    // Key: the object name; 1 once the item completed its kind.
    int IsFounded();
    void IsFounded(int value);
    // Key: FoundKey(); 1 once the item reached its entry.
    int IsFoundedSelf();
    void IsFoundedSelf(int value);
    // The object name followed by uniqueID.
    std::string FoundKey() const;

    void PopUp();
    void TheMomentBeforeDestroy();
    // The items of its kind (its list entry), found ones included.
    int KindSize() const;
    // Unmarked without being collected: the mark, its shake and the wait end.
    void LetGo();
    bool waiting() const { return waiting_; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnPointerDown(engine::PointerEvent* event) override;
    void OnPointerUp(engine::PointerEvent* event) override;

    static void Reflect(engine::TypeInfo<PairTapAndCollect>& t);

private:
    engine::Routine Mark();
    engine::Routine WaitForPair();
    void Collect();
    void Rise();
    void Fly();
    void Arrive();
    bool waiting_ = false; // a collect sequence waits for the signal
    bool popped_ = false;  // its pop-up was shown
    tween::TweenHandle shake_;
};

} // namespace game
