#include "core/CoreRegistration.h"
#include "core/UI/HouseClick.h"
#include "core/UI/OpenClouds.h"
#include "core/UI/SortingCloud.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterHouseTypes() {
    engine::RegisterType<HouseClick>("HouseClick");
    engine::RegisterType<OpenClouds>("OpenClouds");
    engine::RegisterType<SortingCloud>("SortingCloud");
}

} // namespace game
