#pragma once
// A bed whose sheet flies off once a visit; the item under it swells.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Bed : public FurniturePiece<Bed> {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kTapCount,
                                          .soundOnReveal = false,
                                          .countTap = true,
                                          .collectedAt = reveal::kStarted};
    engine::Ref<engine::Object> _bedSheet;

    static void Reflect(engine::TypeInfo<Bed>& t) {
        t.Field("_bedSheet", &Bed::_bedSheet).Field("_item", &Bed::_item);
    }

protected:
    void ShowCollected(unsigned) override { reveal::SetActive(_bedSheet, false); }
    void Reveal() override {
        ItemTappable(true);
        reveal::SetActive(_bedSheet, false);
        reveal::GrowAndShrink(Item());
    }
};

} // namespace game
