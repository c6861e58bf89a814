#pragma once
// A fisherman whose catch, the item, jumps out in his clip.
#include "scenery/Reveal/Piece.h"

namespace game {

class FisherMan : public VillagePiece<FisherMan> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kVillageSoundFirst;

    // Animation event.
    void FishMove() { ShowMoving("FishMove"); }

    static void Reflect(engine::TypeInfo<FisherMan>& t) {
        ReflectCommon(t);
        t.Method("FishMove", &FisherMan::FishMove);
    }

protected:
    void Reveal() override { StartAction("Action"); }
};

} // namespace game
