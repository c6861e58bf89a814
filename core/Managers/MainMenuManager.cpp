#include "core/Managers/MainMenuManager.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/SFXManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"

namespace game {

namespace {

void SetHaptics(bool on) {
    if (auto* s = services::Services::TryCurrent()) s->haptics().SetEnabled(on);
}

} // namespace

#define GAME_MAP_OPEN_FLAG(property, key, fallback)                                   \
    int MainMenuManager::property() { return engine::Prefs::GetInt(key, fallback); } \
    void MainMenuManager::property(int value) { engine::Prefs::SetInt(key, value); }

GAME_MAP_OPEN_FLAG(isWorldsOpen, "worldsOpen", 1)
GAME_MAP_OPEN_FLAG(isVillageOpen, "villagOpen", 0)
GAME_MAP_OPEN_FLAG(isCityOpen, "cityOpen", 0)
GAME_MAP_OPEN_FLAG(isApocalypseOpen, "apocalypseOpen", 0)
GAME_MAP_OPEN_FLAG(alphabetOpenedExtreme, "alphabetOpenedExtreme", 0)
GAME_MAP_OPEN_FLAG(balloonOpenedExtreme, "balloonOpenedExtreme", 0)
GAME_MAP_OPEN_FLAG(peopleOpenedExtreme, "peopleOpenedExtreme", 0)
GAME_MAP_OPEN_FLAG(barrelsOpenedExtreme, "barrelsOpenedExtreme", 0)
GAME_MAP_OPEN_FLAG(isCityHardOpen, "cityHardOpen", 0)
GAME_MAP_OPEN_FLAG(isVillageHardOpen, "villagHardOpen", 0)
GAME_MAP_OPEN_FLAG(isWorldHardOpen, "worldHardOpen", 0)
GAME_MAP_OPEN_FLAG(isApocalypseHardOpen, "ApocalypseHardOpen", 0)

#undef GAME_MAP_OPEN_FLAG

void MainMenuManager::OpenSound() {
    engine::Prefs::SetInt("SoundOpened", 1);
    engine::AudioListener::SetVolume(1);
    engine::Prefs::SetInt("EffectSound", 0);
}

void MainMenuManager::CloseSound() {
    engine::Prefs::SetInt("SoundOpened", 0);
    engine::AudioListener::SetVolume(0);
    engine::Prefs::SetInt("EffectSound", 1);
}

void MainMenuManager::OpenVibration() {
    engine::Prefs::SetInt("VibrationOpened", 1);
    SetHaptics(true);
}

void MainMenuManager::CloseVibration() {
    engine::Prefs::SetInt("VibrationOpened", 0);
    SetHaptics(false);
}

void MainMenuManager::CheckSettings() {
    if (engine::Prefs::GetInt("SoundOpened", 1) == 1)
        OpenSound();
    else
        CloseSound();
    if (engine::Prefs::GetInt("VibrationOpened", 1) == 1)
        OpenVibration();
    else
        CloseVibration();
}

void MainMenuManager::OnCreate() {
    Instance = this;
    CheckSettings();
    CheckGameUpdate();
    isWorldsOpen(1);
}

void MainMenuManager::OnFirstFrame() { StartRoutine(HideRewardedLater()); }

engine::Routine MainMenuManager::HideRewardedLater() {
    co_await engine::Wait{2.0};
    for (auto& o : rewardedList)
        if (o) o->SetActive(false);
}

engine::Async MainMenuManager::ClickOnLevelButton(SceneController::Levels level, bool isHard, bool isExtreme) {
    if (auto* s = services::Services::TryCurrent()) s->haptics().Play(services::HapticPreset::Success);
    if (clouds) clouds->SetActive(true);
    co_await engine::Delay{500};
    // Every tap loads its map, the menu gone or not: nothing of the menu is read from here on.
    SceneController::LoadLevel(level, isHard, isExtreme);
    if (SFXManager::instance) SFXManager::instance->UIButtons();
}

void MainMenuManager::CheckGameUpdate() {
    struct Step {
        int (*allClear)();
        void (*open)(int);
    };
    static constexpr Step kSteps[] = {
        {&GameManager::worldsAllClear, &isVillageOpen},
        {&GameManager::villageAllClear, &isCityOpen},
        {&GameManager::cityAllClear, &isApocalypseOpen},
        {&GameManager::apocalypseAllClear, &alphabetOpenedExtreme},
        {&GameManager::alphabetAllClear, &balloonOpenedExtreme},
        {&GameManager::ballonsAllClear, &peopleOpenedExtreme},
        {&GameManager::peopleAllClear, &barrelsOpenedExtreme},
        {&GameManager::barrelsAllClear, &isCityHardOpen},
        {&GameManager::cityHardAllClear, &isVillageHardOpen},
        {&GameManager::villageHardAllClear, &isWorldHardOpen},
        {&GameManager::worldsHardAllClear, &isApocalypseHardOpen},
    };
    for (const Step& step : kSteps)
        if (step.allClear() == 1) step.open(1);
}

void MainMenuManager::OpenNextLevelLock(SceneController::Levels levelType) {
    using L = SceneController::Levels;
    switch (levelType) {
    case L::WORLDS: isVillageOpen(1); break;
    case L::VILLAGE: isCityOpen(1); break;
    case L::CITY: isApocalypseOpen(1); break;
    case L::APOCALYPSE: alphabetOpenedExtreme(1); break;
    case L::CITYHARD:
        if (alphabetOpenedExtreme() == 1) balloonOpenedExtreme(1);
        if (isCityHardOpen() == 1) isVillageHardOpen(1);
        break;
    case L::VILLAGEHARD:
        if (balloonOpenedExtreme() == 1) peopleOpenedExtreme(1);
        if (isVillageHardOpen() == 1) isWorldHardOpen(1);
        break;
    case L::WORLDSHARD:
        if (peopleOpenedExtreme() == 1) barrelsOpenedExtreme(1);
        if (isWorldHardOpen() == 1) isApocalypseHardOpen(1);
        break;
    case L::APOCALYPSEHARD:
        if (barrelsOpenedExtreme() == 1) isCityHardOpen(1);
        break;
    }
}

void MainMenuManager::Reflect(engine::TypeInfo<MainMenuManager>& t) {
    t.Field("levelDatas", &MainMenuManager::levelDatas)
        .Field("clouds", &MainMenuManager::clouds)
        .Field("rewardedList", &MainMenuManager::rewardedList);
}

} // namespace game
