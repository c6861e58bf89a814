#pragma once
// A well: a tap sends its item jumping out to the landing point.
#include "scenery/Reveal/Piece.h"

namespace game {

class Borehole : public RevealPiece<Borehole> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kHouse | reveal::kTapCount,
                                          .soundBeforeGates = true,
                                          .soundOnReveal = false,
                                          .raiseCounter = true,
                                          .countTap = true,
                                          .collectedAt = reveal::kStarted};
    engine::Ref<engine::Transform> _catMovePos;

    static void Reflect(engine::TypeInfo<Borehole>& t) { ReflectCommon(t);
        t.Field("_catMovePos", &Borehole::_catMovePos); }
    std::string_view TypeName() const override { return "Borehole"; }

protected:
    void Setup() override { VillageSetup(); }
    void ShowCollected(unsigned) override { HideIndicator(); }
    void Reveal() override {
        if (engine::Object* item = Item(); item && Need(_catMovePos, "landing point"))
            tween::Jump(item->transform(), _catMovePos->position(), 0.5f, 1, 0.8f);
        ItemTappable(true);
        ItemSprite(true);
        HideIndicator();
        ItemFirstChild(true);
    }
};

} // namespace game
