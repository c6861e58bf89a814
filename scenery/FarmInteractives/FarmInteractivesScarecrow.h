/*
 * A tap is answered through hooks that RevealPiece calls, steered by the settings in kSteps.
 * Reveal starts the Action animation and frees the item. ShowUsed and ShowCollected instead set up
 * a finished state directly, both with the hat gone.
 */
#pragma once
// A scarecrow whose hat hides the item.
#include "scenery/Reveal/Piece.h"

namespace game {

class FarmInteractivesScarecrow : public RevealPiece<FarmInteractivesScarecrow> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kHouse | reveal::kCounter,
                                          .raiseCounter = true,
                                          .usedAt = reveal::kCreated,
                                          .collectedAt = reveal::kCreated | reveal::kStarted,
                                          .collectedNeedsCounterAt = reveal::kCreated};
    engine::Ref<engine::SpriteRenderer> _hat;

    static void Reflect(engine::TypeInfo<FarmInteractivesScarecrow>& t) {
        ReflectCommon(t);
        t.Field("_hat", &FarmInteractivesScarecrow::_hat);
    }

protected:
    // Only the hat's renderer is disabled, so its object stays active; with no hat assigned the
    // indicator is still hidden.
    void HatOff() {
        if (auto* h = Need(_hat, "hat")) h->enabled = false;
        HideIndicator();
    }
    void Setup() override { VillageSetup(); }
    void ShowUsed() override {
        ItemTappable(true);
        OwnBool("Action", false);
        HatOff();
        ItemFirstChild(true);
    }
    void ShowCollected(unsigned moment) override {
        // kSteps names two moments for this state, but the Action flag is cleared only at
        // kCreated; the hat comes off at either.
        if (moment == reveal::kCreated) OwnBool("Action", false);
        HatOff();
    }
    void Reveal() override {
        StartAction("Action");
        ItemTappable(true);
    }
};

} // namespace game
