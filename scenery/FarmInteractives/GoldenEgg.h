#pragma once
// A hen on a golden egg, the item, that rolls out in her clip.
#include "scenery/Reveal/Piece.h"

namespace game {

class GoldenEgg : public RevealPiece<GoldenEgg> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kHouse | reveal::kTapCount,
                                          .soundBeforeGates = true,
                                          .soundOnReveal = false,
                                          .raiseCounter = true,
                                          .countTap = true,
                                          .collectedAt = reveal::kStarted};
    // Animation events.
    void EggMove() {
        ItemBool("Jump", true);
        ItemTappable(true);
        ItemSprite(true);
    }
    void EGggMoveFalse() { OwnBool("EggMove", false); }

    static void Reflect(engine::TypeInfo<GoldenEgg>& t) { ReflectCommon(t);
        t.Method("EggMove", &GoldenEgg::EggMove).Method("EGggMoveFalse", &GoldenEgg::EGggMoveFalse); }
    std::string_view TypeName() const override { return "GoldenEgg"; }

protected:
    void Setup() override { VillageSetup(); }
    void ShowCollected(unsigned) override { HideIndicator(); }
    void Reveal() override {
        StartAction("EggMove");
    }
};

} // namespace game
