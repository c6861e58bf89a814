#pragma once
// A well: a tap sends its item jumping out to the landing point.
#include "scenery/Reveal/Piece.h"

namespace game {

class Borehole : public VillagePiece<Borehole> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kVillageSoundFirst;
    engine::Ref<engine::Transform> _catMovePos;

    static void Reflect(engine::TypeInfo<Borehole>& t) {
        ReflectCommon(t);
        t.Field("_catMovePos", &Borehole::_catMovePos);
    }

protected:
    void Reveal() override {
        // A missing item or landing point drops only the jump; the calls below still run.
        if (engine::Object* item = Item(); item && Need(_catMovePos, "landing point"))
            tween::Jump(item->transform(), _catMovePos->position(), 0.5f, 1, 0.8f);
        ItemTappable(true);
        ItemSprite(true);
        HideIndicator();
        ItemFirstChild(true);
    }
};

} // namespace game
