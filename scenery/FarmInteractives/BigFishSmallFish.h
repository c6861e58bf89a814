#pragma once
// A big fish after a small one, the item, that swims out on a tap.
#include "scenery/Reveal/Piece.h"

namespace game {

class BigFishSmallFish : public VillagePiece<BigFishSmallFish> {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kHouse | reveal::kItem | reveal::kTapCount,
                                          .countTap = true,
                                          .collectedAt = reveal::kHalfSecondIn};

    static void Reflect(engine::TypeInfo<BigFishSmallFish>& t) { ReflectCommon(t); }

protected:
    void Reveal() override {
        ItemBool("FishMove", true);
        ItemTappable(true);
        HideIndicator();
        ItemFirstChild(true);
    }
};

} // namespace game
