#pragma once
// The marker of one house item inside an interior, aimed at by the hint tools.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class House2ItemSave : public engine::Behaviour {
public:
    int _found = 0;

    // Key: the marker object's name + "House2" + level suffix.
    int Found();
    void Found(int value);
    // Leaves the hint tools' list of unfound markers of house 2 (value not 0) or house 1.
    void DeleteFromManagerList(int value);

    static void Reflect(engine::TypeInfo<House2ItemSave>& t);
};

} // namespace game
