#pragma once
// The alien lady: a tap frees the item taps, marks her as met and starts her jump.
#include "platform/engine/Routine.h"
#include "scenery/Reveal/Piece.h"

namespace game {

class LadyAlien : public RevealPiece<LadyAlien> {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kHouse | reveal::kItem, .collectedAt = reveal::kStarted};

    // Animation event.
    void TapToMakeVisibleAlien() { DoMoveIE(); }

    static void Reflect(engine::TypeInfo<LadyAlien>& t) {
        ReflectCommon(t);
        t.Method("TapToMakeVisibleAlien", &LadyAlien::TapToMakeVisibleAlien);
    }

protected:
    engine::Async DoMoveIE();
    void Setup() override { VillageSetup(); }
    void Restore(unsigned moment) override {
        if (moment != reveal::kStarted) return;
        if (ItemFound())
            HideIndicator();
        else
            ItemSprite(false);
    }
    void Reveal() override;
};

} // namespace game
