#pragma once
// What a scenery piece's own file needs beside the shared reveal.
#include "core/Managers/GameManager.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Particles.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "scenery/Reveal/SceneryReveal.h"

namespace game::reveal {

// Pieces whose found sound comes on any tap while the counter is 0, before the tap-count gate
// (and, in the village, the house gate); restored as the scene starts when the item is found.
inline constexpr Steps kSoundFirst{.counter = CounterKey::Name,
                                   .gates = kTapCount,
                                   .soundBeforeGates = true,
                                   .soundOnReveal = false,
                                   .raiseCounter = true,
                                   .countTap = true,
                                   .collectedAt = kStarted};
inline constexpr Steps kVillageSoundFirst = [] {
    Steps s = kSoundFirst;
    s.gates |= kHouse;
    return s;
}();

// Lets item taps through again (the interactive-objects tutorial holds them).
inline void AllowItemTaps() {
    if (GameManager* gm = GameManager::Instance.Get()) gm->canClickItems = false;
}

// The animator of the piece's parent object, or null.
inline engine::Animator* ParentAnimator(const engine::Behaviour& b) {
    engine::Object* p = b.object().parent();
    return p ? p->GetComponent<engine::Animator>() : nullptr;
}

// A move of `item` to `to` over 0.3 s that makes its collider tappable when it ends.
inline void MoveThenTappable(engine::Object& item, engine::Vec3 to) {
    engine::Ref<engine::TapArea> collider(item.GetComponent<engine::TapArea>());
    tween::Move(item.transform(), to, 0.3f).WhenDone([collider] {
        if (collider) collider->enabled = true;
    });
}

// Jumps and lands where it stands.
inline void Hop(engine::Object* o) {
    if (o) tween::LocalJump(o->transform(), o->transform().localPosition(), 0.4f, 1, 0.2f);
}

// The short shake of a piece's scale.
inline void Shake(engine::Transform& t) { tween::ShakeScale(t, 0.1f, 0.05f, 1, 10, true); }

// Grows by 0.2 on each axis over its world scale and shrinks back.
inline void GrowAndShrink(engine::Object* o) {
    if (!o) return;
    engine::Vec3 s = o->transform().lossyScale();
    tween::Scale(o->transform(), {s.x + 0.2f, s.y + 0.2f, s.z + 0.2f}, 0.25f).Loops(2, tween::LoopMode::Yoyo);
}

} // namespace game::reveal

namespace game {

// A village piece: the item's first child laid on the item when created, and a collected item
// hides the indicator.
template <class Self>
class VillagePiece : public RevealPiece<Self> {
protected:
    void Setup() override { this->VillageSetup(); }
    void ShowCollected(unsigned) override { this->HideIndicator(); }
};

} // namespace game
