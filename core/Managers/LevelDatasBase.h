#pragma once
// The record of one map variant: area thresholds, key suffix, type and item total.
#include <string>
#include <vector>

#include "core/Helpers/ContentCheck.h"
#include "core/Managers/SceneController.h"
#include "platform/engine/Reflect.h"

namespace game {

struct LevelDatasBase {
    // Cumulative found-item thresholds, one per area.
    std::vector<int> areaItemNumbers;
    // Suffix of every per-map key of this variant.
    std::string prefNameForItems;
    SceneController::Levels levelType = SceneController::Levels::WORLDS;
    int TotalItemCountOnScene = 0;

    static void Reflect(engine::TypeInfo<LevelDatasBase>& t) {
        t.Field("areaItemNumbers", &LevelDatasBase::areaItemNumbers)
            .Field("prefNameForItems", &LevelDatasBase::prefNameForItems)
            .Field("levelType", &LevelDatasBase::levelType)
            .Field("TotalItemCountOnScene", &LevelDatasBase::TotalItemCountOnScene)
            .Check(CheckLevelRecord);
    }
};

} // namespace game
