#pragma once
// Four animal musicians; their clip sends out a note, the item.
#include "scenery/Reveal/Piece.h"

namespace game {

class BremenTownMusicians : public RevealPiece<BremenTownMusicians> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kHouse | reveal::kTapCount,
                                          .soundBeforeGates = true,
                                          .soundOnReveal = false,
                                          .raiseCounter = true,
                                          .countTap = true,
                                          .collectedAt = reveal::kStarted};
    // Animation event.
    void NoteMove() { ShowMoving("NoteMove"); }

    static void Reflect(engine::TypeInfo<BremenTownMusicians>& t) { ReflectCommon(t);
        t.Method("NoteMove", &BremenTownMusicians::NoteMove); }
    std::string_view TypeName() const override { return "BremenTownMusicians"; }

protected:
    void Setup() override { VillageSetup(); }
    void ShowCollected(unsigned) override { HideIndicator(); }
    void Reveal() override {
        StartAction("Action");
    }
};

} // namespace game
