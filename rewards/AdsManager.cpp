#include "rewards/AdsManager.h"

#include "platform/engine/Engine.h"

namespace game {

void AdsManager::OnCreate() {
    if (!instance) {
        instance = this;
        engine::KeepAlive(&object());
    } else {
        engine::Destroy(&object());
    }
}

// The rewarded-video callbacks and the first request come with the rewarded-video layer.
void AdsManager::InitializeAds() {}

void AdsManager::Reflect(engine::TypeInfo<AdsManager>&) {}

} // namespace game
