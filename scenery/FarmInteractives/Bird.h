#pragma once
// A bird that flies off with its item; the clip's event lets the item go.
#include "scenery/Reveal/Piece.h"

namespace game {

class Bird : public VillagePiece<Bird> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kVillageSoundFirst;

    // Animation event.
    void BirdMove() { ShowMoving("Move"); }

    static void Reflect(engine::TypeInfo<Bird>& t) {
        ReflectCommon(t);
        t.Method("BirdMove", &Bird::BirdMove);
    }

protected:
    void Reveal() override { StartAction("Action"); }
};

} // namespace game
