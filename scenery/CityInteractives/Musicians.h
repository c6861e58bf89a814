/*
 * Starts the musicians' animation on a tap and leaves the coin to a clip event. ManThrowCoin sets
 * "Coin" on a separate animator wired in the scene data, so the throw follows the clip's timing
 * and not the tap.
 */
#pragma once
// Street musicians: a tap starts their tune; their clips throw the coin that is the item.
#include "scenery/Reveal/Piece.h"

namespace game {

class Musicians : public RevealPiece<Musicians> {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kItem,
                                          .soundOnReveal = false,
                                          .collectedAt = reveal::kHalfSecondIn};
    engine::Ref<engine::Animator> _coinAnimator;
    engine::Ref<engine::Object> _scanEffect;

    // Animation event.
    void ManThrowCoin() {
        if (auto* a = Need(_coinAnimator, "coin animator")) a->SetBool("Coin", true);
    }

    static void Reflect(engine::TypeInfo<Musicians>& t) {
        ReflectCommon(t);
        t.Field("_coinAnimator", &Musicians::_coinAnimator)
            .Field("_scanEffect", &Musicians::_scanEffect)
            .Method("ManThrowCoin", &Musicians::ManThrowCoin);
    }

protected:
    // Shared by Reveal and ShowCollected: musicians whose item is already collected still play,
    // but their collider is off.
    void Playing() {
        OwnBool("Musicians", true);
        OwnCollider(false);
        reveal::SetActive(_scanEffect, false);
    }
    void ShowCollected(unsigned) override { Playing(); }
    void Reveal() override {
        // Done in Reveal alone, since ShowCollected has no item left to offer.
        reveal::AllowItemTaps();
        Playing();
    }
};

} // namespace game
