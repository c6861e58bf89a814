#pragma once
// The timed reward table, a data asset (data/DailyRewards). Indices wrap around the table,
// so a stored index from a longer table still names a record.
#include <vector>

#include "platform/engine/Reflect.h"
#include "rewards/DailyReward/Reward.h"

namespace game::DailyRewardSystem {

struct DailyRewardDataBase {
    static constexpr const char* kFolder = "DailyRewards";
    // The stored index of the next reward.
    static constexpr const char* kIndexKey = "Next_Reward_Index";
    static constexpr const char* kEmptyTableLine = "the timed reward table is empty: no reward";

    std::vector<Reward> rewards;

    int rewardsCount() const { return static_cast<int>(rewards.size()); }
    // `index` modulo the table's length (0 to count - 1); 0 for an empty table.
    int WrapIndex(int index) const;
    // The record at the wrapped index; a record of 0 diamonds for an empty table.
    Reward GetReward(int index) const;
    // The record at "Next_Reward_Index", wrapped; nullptr (and a log line) for an empty table.
    const Reward* RewardAtStoredIndex() const;

    static void Reflect(engine::TypeInfo<DailyRewardDataBase>& t) {
        t.Field("rewards", &DailyRewardDataBase::rewards);
    }
};

} // namespace game::DailyRewardSystem
