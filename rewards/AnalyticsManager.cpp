/*
 * Builds analytics events as text and sends them. An event method reads the numbers it needs from
 * the game state, has ItemValue or MapPart format them, and passes the result to Send, which hands
 * it to the event service and logs it. Level and case events first report the same item number to
 * the publisher's analytics. Missing services or game objects lead to default numbers or skipped
 * sends.
 */
#include "rewards/AnalyticsManager.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"

namespace game {

namespace {

std::string MapPart() { return "MapNumber=" + std::to_string(AnalyticsManager::MapNumber()) + ";"; }

} // namespace

int AnalyticsManager::ItemNumber() {
    auto* gm = GameManager::Instance.Get();
    // With 12 items found this gives 13; the saturating add keeps a count already clamped to the
    // largest int from overflowing.
    return engine::SaturatingAdd(gm ? engine::ClampToInt(gm->TotalItemCount()) : 0, 1);
}

int AnalyticsManager::MapNumber() {
    auto* e = engine::Engine::TryCurrent();
    return e ? e->activeSceneNumber() : 0;
}

int AnalyticsManager::StoryCount() {
    auto* record = LevelDataManager::currentLevelData;
    // Without a current level record the plain key "StoryCount" is read; an unset key gives 0.
    return engine::Prefs::GetInt("StoryCount" + (record ? record->prefNameForItems : std::string()), 0);
}

std::string AnalyticsManager::ItemValue(int n) { return "ItemNumber=" + std::to_string(n) + ";" + MapPart(); }

void AnalyticsManager::Send(const std::string& name, const std::string& value, const std::string& logLine) {
    if (auto* s = services::Services::TryCurrent()) s->eventAnalytics().SendEvent(name, value);
    // Logged even when there are no services and nothing was sent.
    engine::Log::Warning(logLine);
}

void AnalyticsManager::PublishLevelStart(int n) {
    auto* s = services::Services::TryCurrent();
    if (!s) return;
    services::LevelStartInfo info;
    info.level = n;
    info.missionType = "Level";
    info.missionName = "Level";
    s->publisherAnalytics().LevelStart(info);
}

void AnalyticsManager::PublishLevelComplete(int n) {
    auto* s = services::Services::TryCurrent();
    if (!s) return;
    services::LevelCompleteInfo info;
    info.level = n;
    info.attempt = 1;
    info.missionType = "Level";
    info.missionName = "Level";
    s->publisherAnalytics().LevelComplete(info);
}

void AnalyticsManager::LevelStart() {
    // Read once, so the publisher call and the event carry the same number.
    int n = ItemNumber();
    PublishLevelStart(n);
    Send("LevelStart", ItemValue(n), "LevelStart=" + std::to_string(n) + ";" + MapPart());
}

void AnalyticsManager::LevelComplete() {
    int n = ItemNumber();
    PublishLevelComplete(n);
    Send("LevelComplete", ItemValue(n), "LevelComplete=" + std::to_string(n) + ";" + MapPart());
}

void AnalyticsManager::LevelStartCase() {
    int n = ItemNumber();
    PublishLevelStart(n);
    // With 2 stories counted, the start reports case 3. The completion reports the count as it
    // stands, so both name case 3 once the count has risen to 3.
    std::string value = ItemValue(n) + "CaseNumber=" + std::to_string(StoryCount() + 1) + ";";
    Send("CaseStart", value, value);
}

void AnalyticsManager::LevelCompleteCase() {
    int n = ItemNumber();
    PublishLevelComplete(n);
    std::string value = ItemValue(n) + "CaseNumber=" + std::to_string(StoryCount()) + ";";
    Send("CaseComplete", value, value);
}

void AnalyticsManager::CustomEvent(const std::string& name) {
    std::string value = ItemValue(ItemNumber());
    Send(name, value, value);
}

void AnalyticsManager::AdEvents(const std::string& adName, const std::string& placement) {
    std::string value = MapPart() + "Type=" + placement + ";";
    // For event "Rewarded", placement "Hint" and map 2 the value is "MapNumber=2;Type=Hint;" and
    // the log line "RewardedMapNumber=2;Type=Hint;".
    Send(adName, value, adName + value);
}

void AnalyticsManager::CustomEventWithoutItemNumber(const std::string& type) {
    std::string value = "Type=" + type + ";" + MapPart();
    Send("Buttons", value, value);
}

void AnalyticsManager::Reflect(engine::TypeInfo<AnalyticsManager>&) {}

} // namespace game
