/*
 * Registers the house and cloud classes with the engine under their names.
 */
#include "core/CoreRegistration.h"
#include "core/Managers/HouseUI.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/HouseClick.h"
#include "core/UI/MoveMap.h"
#include "core/UI/OpenClouds.h"
#include "core/UI/SortingCloud.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterHouseTypes() {
    // Each string repeats the class name exactly; a changed string would register the class under
    // another name.
    engine::RegisterType<HouseClick>("HouseClick");
    engine::RegisterType<HouseUI>("HouseUI");
    engine::RegisterType<House2ItemSave>("House2ItemSave");
    engine::RegisterType<MoveMap>("MoveMap");
    engine::RegisterType<OpenClouds>("OpenClouds");
    engine::RegisterType<SortingCloud>("SortingCloud");
}

} // namespace game
