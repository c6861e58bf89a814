#pragma once
// A painting that swings aside once a visit and shows its item.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Paint : public FurniturePiece<Paint> {
public:
    // countTap feeds the tap-count gate, which keeps later taps in the visit from repeating the
    // swing.
    static constexpr reveal::Steps kSteps{.gates = reveal::kItem | reveal::kTapCount,
                                          .soundOnReveal = false,
                                          .countTap = true,
                                          .collectedAt = reveal::kHalfSecondIn};

    static void Reflect(engine::TypeInfo<Paint>& t) { t.Field("_item", &Paint::_item); }

protected:
    void ShowCollected(unsigned) override { ItemActive(false); }
    void Reveal() override {
        OwnBool("Paint", true);
        ItemTappable(true);
        MarkerMove();
    }
};

} // namespace game
