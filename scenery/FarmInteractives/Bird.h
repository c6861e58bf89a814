#pragma once
// A bird that flies off with its item; the clip's event lets the item go.
#include "scenery/Reveal/Piece.h"

namespace game {

class Bird : public RevealPiece<Bird> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kHouse | reveal::kTapCount,
                                          .soundBeforeGates = true,
                                          .soundOnReveal = false,
                                          .raiseCounter = true,
                                          .countTap = true,
                                          .collectedAt = reveal::kStarted};
    // Animation event.
    void BirdMove() { ShowMoving("Move"); }

    static void Reflect(engine::TypeInfo<Bird>& t) { ReflectCommon(t);
        t.Method("BirdMove", &Bird::BirdMove); }
    std::string_view TypeName() const override { return "Bird"; }

protected:
    void Setup() override { VillageSetup(); }
    void ShowCollected(unsigned) override { HideIndicator(); }
    void Reveal() override {
        StartAction("Action");
    }
};

} // namespace game
