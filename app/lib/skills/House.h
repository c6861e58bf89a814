#pragma once
// What the player sees of the map's houses (house 1, and house 2 where the map has one): their
// interiors (one shown while the player is inside), the house a tap on the map would open and
// the interior's items not found yet, nearest to the camera first.
#include <algorithm>
#include <string>
#include <vector>

#include "app/lib/Sight.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/UI/HouseClick.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"

namespace app::skills {

constexpr int kHouses = 2;

// The interior of house `house` (1 or 2), when the map has one.
inline engine::Object* HouseInterior(const Sight& sight, int house) {
    auto* pan = game::PanZoom::Instance.Get();
    auto* interior = pan ? (house == 1 ? pan->moveMap.Get() : pan->moveMap2.Get()) : nullptr;
    return sight.map && interior ? &interior->object() : nullptr;
}

// The house the player is inside (its interior shown), 0 outside.
inline int HouseInside(const Sight& sight) {
    for (int house = 1; house <= kHouses; ++house)
        if (auto* interior = HouseInterior(sight, house); interior && interior->activeInHierarchy()) return house;
    return 0;
}

inline bool InsideHouse(const Sight& sight) { return HouseInside(sight) != 0; }

inline const std::vector<engine::Ref<game::TapAndCollectItems>>& HouseItems(const game::GameManager& map, int house) {
    return house == 1 ? map.houseItems : map.houseItems2;
}

inline bool HouseComplete(int house) {
    auto* houses = game::HouseUI::Instance.Get();
    return houses && (house == 1 ? houses->House1Completed() : houses->House2Completed()) == 1;
}

inline engine::Button* HouseBackButton(int house) {
    auto* houses = game::HouseUI::Instance.Get();
    return houses ? (house == 1 ? houses->house1BackButton.Get() : houses->house2BackButton.Get()) : nullptr;
}

// The key that is 1 once house `house` has closed itself on this device.
inline std::string HouseClosedOnceKey(int house) { return house == 1 ? "backButtonControl2" : "backButtonControl1"; }

// Which house a house on the map is: the one whose shine it carries (0 when neither).
inline int HouseNumberOf(const game::HouseClick& click) {
    auto* houses = game::HouseUI::Instance.Get();
    if (!houses) return 0;
    auto carries = [&](const engine::Ref<engine::Object>& shine) { return shine && shine->parent() == &click.object(); };
    return carries(houses->houseShine) ? 1 : carries(houses->houseShine2) ? 2 : 0;
}

inline std::vector<game::TapAndCollectItems*> UnfoundHouseItems(const Sight& sight) {
    std::vector<game::TapAndCollectItems*> left;
    int house = HouseInside(sight);
    if (!house || !sight.camera) return left;
    for (auto& ref : HouseItems(*sight.map, house))
        if (auto* item = ref.Get(); item && item->object().activeInHierarchy() && item->IsFoundedSelf() != 1)
            left.push_back(item);
    engine::Vec3 c = sight.camera->transform().position();
    std::sort(left.begin(), left.end(), [&](auto* a, auto* b) {
        return engine::Vec3::Distance(Sight::TapPoint(*a), c) < engine::Vec3::Distance(Sight::TapPoint(*b), c);
    });
    return left;
}

} // namespace app::skills
