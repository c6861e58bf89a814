/*
 * Names the kinds of reward a timed reward record can have.
 */
#pragma once

namespace game::DailyRewardSystem {

enum class RewardType { DIAMOND = 0 };

} // namespace game::DailyRewardSystem
