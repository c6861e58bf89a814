/*
 * Registers what the game's start and menu use: two enums with their value names, one asset type,
 * and the manager and menu classes.
 */
#include "core/CoreRegistration.h"
#include "core/Managers/AudioManager.h"
#include "core/Managers/CollectableManager.h"
#include "core/Managers/Initialize.h"
#include "core/Managers/InteractiveManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MainMenuManager.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/SceneController.h"
#include "core/Managers/SettingsManager.h"
#include "core/UI/MainMenuItem.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterStartupTypes() {
    using L = SceneController::Levels;
    // Pairs each enumerator with its text. The map chain's rows use the first four values and tell
    // hard maps apart by their variant, but the HARD names are registered too. An enumerator added
    // to Levels needs its own pair here, since the list is written by hand.
    engine::RegisterEnum<L>({{"WORLDS", L::WORLDS},
                             {"VILLAGE", L::VILLAGE},
                             {"CITY", L::CITY},
                             {"APOCALYPSE", L::APOCALYPSE},
                             {"CITYHARD", L::CITYHARD},
                             {"VILLAGEHARD", L::VILLAGEHARD},
                             {"WORLDSHARD", L::WORLDSHARD},
                             {"APOCALYPSEHARD", L::APOCALYPSEHARD}});
    using M = LevelDataManager::GameModes;
    // The game modes follow the same pattern, with each text spelled as its enumerator.
    engine::RegisterEnum<M>({{"NORMAL", M::NORMAL}, {"PAIR", M::PAIR}, {"TIMER", M::TIMER}});
    // Goes through RegisterAssetType, unlike the classes below, which use RegisterType.
    engine::RegisterAssetType<LevelDatasBase>("LevelDatasBase");

    engine::RegisterType<SceneController>("SceneController");
    engine::RegisterType<Initialize>("Initialize");
    engine::RegisterType<SFXManager>("SFXManager");
    engine::RegisterType<AudioManager>("AudioManager");
    engine::RegisterType<SettingsManager>("SettingsManager");
    engine::RegisterType<MainMenuManager>("MainMenuManager");
    engine::RegisterType<MainMenuItem>("MainMenuItem");
    engine::RegisterType<LevelDataManager>("LevelDataManager");
    engine::RegisterType<CollectableManager>("CollectableManager");
    engine::RegisterType<InteractiveManager>("InteractiveManager");
}

} // namespace game
