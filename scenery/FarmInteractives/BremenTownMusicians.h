#pragma once
// Four animal musicians; their clip sends out a note, the item.
#include "scenery/Reveal/Piece.h"

namespace game {

class BremenTownMusicians : public VillagePiece<BremenTownMusicians> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kVillageSoundFirst;

    // Animation event.
    void NoteMove() { ShowMoving("NoteMove"); }

    static void Reflect(engine::TypeInfo<BremenTownMusicians>& t) {
        ReflectCommon(t);
        t.Method("NoteMove", &BremenTownMusicians::NoteMove);
    }

protected:
    void Reveal() override { StartAction("Action"); }
};

} // namespace game
