#pragma once
// A hen on a golden egg, the item, that rolls out in her clip.
#include "scenery/Reveal/Piece.h"

namespace game {

class GoldenEgg : public VillagePiece<GoldenEgg> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kVillageSoundFirst;

    // Animation events.
    void EggMove() {
        ItemBool("Jump", true);
        ItemTappable(true);
        ItemSprite(true);
    }
    void EGggMoveFalse() { OwnBool("EggMove", false); }

    static void Reflect(engine::TypeInfo<GoldenEgg>& t) {
        ReflectCommon(t);
        t.Method("EggMove", &GoldenEgg::EggMove).Method("EGggMoveFalse", &GoldenEgg::EGggMoveFalse);
    }

protected:
    void Reveal() override { StartAction("EggMove"); }
};

} // namespace game
