/*
 * Fires the "GarbageUfo" trigger on a tap and makes the item visible and tappable in the same
 * step, without waiting for the animation.
 */
#pragma once
// A rubbish ufo: a tap flies it off and leaves its item.
#include "scenery/Reveal/Piece.h"

namespace game {

class GarbageUfo : public RevealPiece<GarbageUfo> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kItem,
                                          .raiseCounter = true,
                                          .collectedAt = reveal::kStarted};

    static void Reflect(engine::TypeInfo<GarbageUfo>& t) { ReflectCommon(t); }

protected:
    void Setup() override {
        ItemScript();
        OwnAnimator();
    }
    // Leaves the ufo's object and animation alone and just turns off its indicator and collider.
    void ShowCollected(unsigned) override {
        HideIndicator();
        OwnCollider(false);
    }
    void Reveal() override {
        if (auto* a = OwnAnimator()) a->SetTrigger("GarbageUfo");
        ItemSprite(true);
        ItemTappable(true);
        HideIndicator();
        // The ufo's object stays active, so its collider is turned off separately.
        OwnCollider(false);
    }
};

} // namespace game
