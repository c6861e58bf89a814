#pragma once
// The generic piece of the fourth interior; its marker move runs where the scene data binds it.
#include "scenery/FindCase/WiredHousePiece.h"

namespace game {

class FourthHouseInteractives : public WiredHousePiece {
public:
    static void Reflect(engine::TypeInfo<FourthHouseInteractives>& t) { WiredHousePiece::ReflectCommon(t); }
};

} // namespace game
