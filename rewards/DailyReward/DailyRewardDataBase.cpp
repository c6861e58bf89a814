/*
 * Looks up timed rewards by an index that may lie outside the table, bringing it into range first.
 */
#include "rewards/DailyReward/DailyRewardDataBase.h"

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace game::DailyRewardSystem {

// The remainder keeps the sign of the index, hence the correction: with 5 records, 7 gives 2, and
// -1 gives -1 + 5 = 4.
int DailyRewardDataBase::WrapIndex(int index) const {
    int n = rewardsCount();
    if (n == 0) return 0;
    int wrapped = index % n;
    return wrapped < 0 ? wrapped + n : wrapped;
}

Reward DailyRewardDataBase::GetReward(int index) const {
    if (rewards.empty()) return {};
    return rewards[static_cast<std::size_t>(WrapIndex(index))];
}

// The pointer refers into the table, so it holds only while the table is unchanged.
const Reward* DailyRewardDataBase::RewardAtStoredIndex() const {
    if (rewards.empty()) {
        engine::Log::Warning(kEmptyTableLine);
        return nullptr;
    }
    return &rewards[static_cast<std::size_t>(WrapIndex(engine::Prefs::GetInt(kIndexKey, 0)))];
}

} // namespace game::DailyRewardSystem
