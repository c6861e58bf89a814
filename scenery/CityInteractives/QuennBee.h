#pragma once
// A beehive: a tap opens the nest and the queen bee (the item) flies out.
#include "scenery/Reveal/Piece.h"

namespace game {

class QuennBee : public RevealPiece<QuennBee> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kSoundFirst;
    engine::Ref<engine::Animator> _beeAnimator;

    // Animation event.
    void QueenBeeFlying() { ItemBool("Bee", true); }

    static void Reflect(engine::TypeInfo<QuennBee>& t) {
        ReflectCommon(t);
        t.Method("QueenBeeFlying", &QuennBee::QueenBeeFlying);
    }

protected:
    void Setup() override { _beeAnimator.Reset(ItemAnimator()); }
    void ShowCollected(unsigned) override { HideIndicator(); }
    void Reveal() override {
        OwnBool("Nest", true);
        ItemSprite(true);
        ItemTappable(true);
        HideIndicator();
    }
};

} // namespace game
