/*
 * Keeps the menu's lasting state in Prefs: which maps are open, and whether sound and vibration
 * are on. On creation the menu publishes itself, applies the stored switches to the audio listener
 * and the haptics, and brings the open flags up to date from the cleared maps. The flag and switch
 * methods are static and work without a menu object, which is how SettingsManager uses the
 * vibration pair. A card tap ends in SceneController::LoadLevel.
 */
#include "core/Managers/MainMenuManager.h"

#include "core/MapChain.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/SFXManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"

namespace game {

namespace {

// Without running services the call does nothing, but the callers still store the choice, and
// CheckSettings applies it at the next menu start.
void SetHaptics(bool on) {
    if (auto* s = services::Services::TryCurrent()) s->haptics().SetEnabled(on);
}

} // namespace

// Defines the getter and setter overloads that the header declares for one map. The second
// argument must be a chain::Id enumerator, so a wrong map name fails to compile.
#define GAME_MAP_OPEN_FLAG(property, map)                                                     \
    int MainMenuManager::property() { return chain::OpenFlag(chain::Of(chain::Id::map)); }            \
    void MainMenuManager::property(int value) { chain::SetOpenFlag(chain::Of(chain::Id::map), value); }

GAME_MAP_OPEN_FLAG(isWorldsOpen, Worlds)
GAME_MAP_OPEN_FLAG(isVillageOpen, Village)
GAME_MAP_OPEN_FLAG(isCityOpen, City)
GAME_MAP_OPEN_FLAG(isApocalypseOpen, Apocalypse)
GAME_MAP_OPEN_FLAG(alphabetOpenedExtreme, Alphabet)
GAME_MAP_OPEN_FLAG(balloonOpenedExtreme, Balloon)
GAME_MAP_OPEN_FLAG(peopleOpenedExtreme, People)
GAME_MAP_OPEN_FLAG(barrelsOpenedExtreme, Barrels)
GAME_MAP_OPEN_FLAG(isCityHardOpen, CityHard)
GAME_MAP_OPEN_FLAG(isVillageHardOpen, VillageHard)
GAME_MAP_OPEN_FLAG(isWorldHardOpen, WorldsHard)
GAME_MAP_OPEN_FLAG(isApocalypseHardOpen, ApocalypseHard)

#undef GAME_MAP_OPEN_FLAG

void MainMenuManager::OpenSound() {
    // "EffectSound" is inverted, 0 meaning on. CheckSettings reads "SoundOpened" and the settings
    // panel reads "EffectSound", so both keys have to change together.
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
    // Applying a switch also writes it back, so the default of 1 becomes a stored value on the
    // first run. A stored value other than 1 counts as off.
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
    // The first map is opened whatever the save holds, so there is always a card to play.
    isWorldsOpen(1);
}

void MainMenuManager::OnFirstFrame() { StartRoutine(HideRewardedLater()); }

engine::Routine MainMenuManager::HideRewardedLater() {
    co_await engine::Wait{2.0};
    // Objects may have gone during the wait, so each reference is tested.
    for (auto& o : rewardedList)
        if (o) o->SetActive(false);
}

// The arguments are copied into the coroutine, so they remain usable after the delay even if the
// menu has been destroyed.
engine::Async MainMenuManager::ClickOnLevelButton(SceneController::Levels level, bool isHard, bool isExtreme) {
    if (auto* s = services::Services::TryCurrent()) s->haptics().Play(services::HapticPreset::Success);
    if (clouds) clouds->SetActive(true);
    co_await engine::Delay{500};
    // Every tap loads its map, the menu gone or not: nothing of the menu is read from here on.
    SceneController::LoadLevel(level, isHard, isExtreme);
    if (SFXManager::instance) SFXManager::instance->UIButtons();
}

void MainMenuManager::CheckGameUpdate() {
    // Only the all-clear state of the predecessor counts, not its own open flag, so one pass is
    // enough in any table order. Flags are set here and never cleared.
    for (const chain::Map& map : chain::kMaps)
        if (const chain::Map* next = chain::Next(map); next && chain::AllClear(map) == 1) chain::SetOpenFlag(*next, 1);
}

void MainMenuManager::OpenNextLevelLock(SceneController::Levels levelType) {
    // A record's type is its scene; on a hard scene the extreme and the hard map each open their
    // successor once they are open themselves.
    for (const chain::Map& map : chain::kMaps) {
        if (map.scene != static_cast<int>(levelType)) continue;
        const chain::Map* next = chain::Next(map);
        // A normal map opens its successor unconditionally. A hard or extreme map whose flag is
        // still 0 opens nothing, even though its scene number matches.
        if (next && (!map.isHard() || chain::OpenFlag(map) == 1)) chain::SetOpenFlag(*next, 1);
    }
}

void MainMenuManager::Reflect(engine::TypeInfo<MainMenuManager>& t) {
    t.Field("levelDatas", &MainMenuManager::levelDatas)
        .Field("clouds", &MainMenuManager::clouds)
        .Field("rewardedList", &MainMenuManager::rewardedList);
}

} // namespace game
