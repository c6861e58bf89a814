#pragma once
// The generic house-interior piece: the wired events, and a move picked by the piece's name.
#include "scenery/FindCase/WiredHousePiece.h"

namespace game {

class HouseInteractives : public WiredHousePiece {
public:
    // End of the vent's jump.
    void VentItemCompleted() {
        ItemTappable(true);
        MarkerMove();
    }
    // Animation event.
    void PlantItemCompleted() {
        OwnAnimatorEnabled(false);
        MarkerMove();
    }

    static void Reflect(engine::TypeInfo<HouseInteractives>& t) {
        WiredHousePiece::ReflectCommon(t);
        t.Method("PlantItemCompleted", &HouseInteractives::PlantItemCompleted);
    }

protected:
    void Move() override;
};

} // namespace game
