#pragma once
// The record of one map variant: area thresholds, key suffix, type and item total.
#include <cstddef>
#include <string>
#include <vector>

#include "core/Managers/SceneController.h"
#include "platform/engine/Reflect.h"

namespace game {

struct LevelDatasBase;

// Longest key suffix of a level record: every per-map key and found flag is made with it.
inline constexpr std::size_t kMaxSuffixLength = 32;

// A level record the map can count with: a key suffix, an item total and area thresholds
// from 1 to the total that never fall. The problem, or "" (the record type's load check).
std::string CheckLevelRecord(const LevelDatasBase& record);

// " (level record file \"…/LevelDatas/Worlds.json\")" for a problem a record takes part in,
// so the message names the record's own file; "" when the record came from no file.
std::string RecordFileNote(const LevelDatasBase& record);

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
