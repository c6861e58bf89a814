#pragma once
// Main menu manager: the map-open flags, the cards' records and taps, the sound and vibration switches.
#include <vector>

#include "core/Managers/SceneController.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

struct LevelDatasBase;

class MainMenuManager : public engine::Behaviour {
public:
    static inline engine::Ref<MainMenuManager> Instance;

    // The level records in the order of the cards: the card at sibling index i shows record i.
    std::vector<LevelDatasBase*> levelDatas;
    engine::Ref<engine::Object> clouds;                   // shown when a card is tapped
    std::vector<engine::Ref<engine::Object>> rewardedList; // hidden 2 s after the menu starts

    // Map-open flags (1: the map's card is unlocked), over the chain table's keys (core/MapChain.h).
    static int isWorldsOpen();
    static void isWorldsOpen(int value);
    static int isVillageOpen();
    static void isVillageOpen(int value);
    static int isCityOpen();
    static void isCityOpen(int value);
    static int isApocalypseOpen();
    static void isApocalypseOpen(int value);
    static int alphabetOpenedExtreme();
    static void alphabetOpenedExtreme(int value);
    static int balloonOpenedExtreme();
    static void balloonOpenedExtreme(int value);
    static int peopleOpenedExtreme();
    static void peopleOpenedExtreme(int value);
    static int barrelsOpenedExtreme();
    static void barrelsOpenedExtreme(int value);
    static int isCityHardOpen();
    static void isCityHardOpen(int value);
    static int isVillageHardOpen();
    static void isVillageHardOpen(int value);
    static int isWorldHardOpen();
    static void isWorldHardOpen(int value);
    static int isApocalypseHardOpen();
    static void isApocalypseHardOpen(int value);

    // Unlocks the card after the map of this record type (five items before the map's end).
    static void OpenNextLevelLock(SceneController::Levels levelType);
    // Sets the open flag of every map whose predecessor is all-clear.
    static void CheckGameUpdate();

    // A card's tap: the clouds, then the map 500 ms later.
    engine::Async ClickOnLevelButton(SceneController::Levels level, bool isHard, bool isExtreme);

    // Sound on: "SoundOpened" 1, listener volume 1, "EffectSound" 0 (off: the reverse).
    static void OpenSound();
    static void CloseSound();
    static void OpenVibration();
    static void CloseVibration();
    // Applies the stored switches (both default to on).
    static void CheckSettings();

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<MainMenuManager>& t);

private:
    engine::Routine HideRewardedLater();
};

} // namespace game
