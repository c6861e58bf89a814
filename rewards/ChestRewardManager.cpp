#include "rewards/ChestRewardManager.h"

#include "platform/engine/Prefs.h"
#include "rewards/RemoteDatas.h"

namespace game {

using engine::Prefs;

int ChestRewardManager::ProgressCount() const { return Prefs::GetInt("ChestRewardProgress", 0); }

void ChestRewardManager::ProgressCount(int value) {
    bool ready = Prefs::GetInt("ChestRewardReady", 0) == 1;
    bool store = value == 0 || (ready && ProgressCount() < targetNumber);
    if (store) Prefs::SetInt("ChestRewardProgress", value);
}

void ChestRewardManager::OnCreate() {
    instance.Reset(this);
    targetNumber = RemoteDatas::economy == 1 ? 50 : 25;
}

void ChestRewardManager::Reflect(engine::TypeInfo<ChestRewardManager>&) {}

} // namespace game
