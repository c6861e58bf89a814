#pragma once
// What the player sees of house 1: its interior (shown while the player is inside) and the
// interior's items not found yet, nearest to the camera first.
#include <algorithm>
#include <vector>

#include "app/lib/Sight.h"
#include "core/Managers/GameManager.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"

namespace app::skills {

// House 1's interior, when the map has one.
inline engine::Object* HouseInterior(const Sight& sight) {
    auto* pan = game::PanZoom::Instance.Get();
    auto* interior = pan ? pan->moveMap.Get() : nullptr;
    return sight.map && interior ? &interior->object() : nullptr;
}

inline bool InsideHouse(const Sight& sight) {
    auto* interior = HouseInterior(sight);
    return interior && interior->activeInHierarchy();
}

inline std::vector<game::TapAndCollectItems*> UnfoundHouseItems(const Sight& sight) {
    std::vector<game::TapAndCollectItems*> left;
    if (!InsideHouse(sight) || !sight.camera) return left;
    for (auto& ref : sight.map->houseItems)
        if (auto* item = ref.Get(); item && item->object().activeInHierarchy() && item->IsFoundedSelf() != 1)
            left.push_back(item);
    engine::Vec3 c = sight.camera->transform().position();
    std::sort(left.begin(), left.end(), [&](auto* a, auto* b) {
        return engine::Vec3::Distance(Sight::TapPoint(*a), c) < engine::Vec3::Distance(Sight::TapPoint(*b), c);
    });
    return left;
}

} // namespace app::skills
