#pragma once
// A fisherman whose catch, the item, jumps out in his clip.
#include "scenery/Reveal/Piece.h"

namespace game {

class FisherMan : public RevealPiece<FisherMan> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kHouse | reveal::kTapCount,
                                          .soundBeforeGates = true,
                                          .soundOnReveal = false,
                                          .raiseCounter = true,
                                          .countTap = true,
                                          .collectedAt = reveal::kStarted};
    // Animation event.
    void FishMove() { ShowMoving("FishMove"); }

    static void Reflect(engine::TypeInfo<FisherMan>& t) { ReflectCommon(t);
        t.Method("FishMove", &FisherMan::FishMove); }
    std::string_view TypeName() const override { return "FisherMan"; }

protected:
    void Setup() override { VillageSetup(); }
    void ShowCollected(unsigned) override { HideIndicator(); }
    void Reveal() override {
        StartAction("Action");
    }
};

} // namespace game
