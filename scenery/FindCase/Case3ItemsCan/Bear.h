/*
 * Cracked swaps the whole bear for crackedBear on a tap and for a collected item alike, but only
 * the tap also activates the item and frees it.
 */
#pragma once
// A teddy bear that cracks open and frees its item.
#include "scenery/Reveal/Piece.h"

namespace game {

class Bear : public RevealPiece<Bear> {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kItem, .collectedAt = reveal::kHalfSecondIn};
    engine::Ref<engine::Object> crackedBear;

    static void Reflect(engine::TypeInfo<Bear>& t) {
        t.Field("crackedBear", &Bear::crackedBear).Field("_item", &Bear::_item);
    }

protected:
    void Cracked() {
        reveal::SetActive(crackedBear, true);
        object().SetActive(false);
    }
    void ShowCollected(unsigned) override { Cracked(); }
    void Reveal() override {
        ItemActive(true);
        ItemTappable(true);
        // Comes last, as it deactivates the bear's own object.
        Cracked();
    }
};

} // namespace game
