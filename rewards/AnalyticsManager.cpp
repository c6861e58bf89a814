#include "rewards/AnalyticsManager.h"

#include "core/Managers/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace game {

int AnalyticsManager::ItemNumber() {
    auto* gm = GameManager::Instance.Get();
    return (gm ? static_cast<int>(gm->TotalItemCount()) : 0) + 1;
}

int AnalyticsManager::MapNumber() {
    auto* e = engine::Engine::TryCurrent();
    return e ? e->activeSceneNumber() : 0;
}

std::string AnalyticsManager::ItemValue() {
    return "ItemNumber=" + std::to_string(ItemNumber()) + ";MapNumber=" + std::to_string(MapNumber()) + ";";
}

void AnalyticsManager::LevelStart() {
    int n = ItemNumber();
    auto* s = services::Services::TryCurrent();
    if (s) {
        services::LevelStartInfo info;
        info.level = n;
        info.missionType = "Level";
        info.missionName = "Level";
        s->publisherAnalytics().LevelStart(info);
        s->eventAnalytics().SendEvent("LevelStart", ItemValue());
    }
    engine::Log::Warning("LevelStart=" + std::to_string(n) + ";MapNumber=" + std::to_string(MapNumber()) + ";");
}

void AnalyticsManager::LevelComplete() {
    int n = ItemNumber();
    auto* s = services::Services::TryCurrent();
    if (s) {
        services::LevelCompleteInfo info;
        info.level = n;
        info.attempt = 1;
        info.missionType = "Level";
        info.missionName = "Level";
        s->publisherAnalytics().LevelComplete(info);
        s->eventAnalytics().SendEvent("LevelComplete", ItemValue());
    }
    engine::Log::Warning("LevelComplete=" + std::to_string(n) + ";MapNumber=" + std::to_string(MapNumber()) + ";");
}

void AnalyticsManager::CustomEvent(const std::string& name) {
    std::string value = ItemValue();
    if (auto* s = services::Services::TryCurrent()) s->eventAnalytics().SendEvent(name, value);
    engine::Log::Warning(value);
}

void AnalyticsManager::AdEvents(const std::string& adName, const std::string& placement) {
    std::string value = "MapNumber=" + std::to_string(MapNumber()) + ";Type=" + placement + ";";
    if (auto* s = services::Services::TryCurrent()) s->eventAnalytics().SendEvent(adName, value);
    engine::Log::Warning(value);
}

void AnalyticsManager::Reflect(engine::TypeInfo<AnalyticsManager>&) {}

} // namespace game
