/*
 * Brings the game up in a fixed order: types and sorting layers first, then the scene files and
 * the content guard that works on them, then checks of the loaded data assets, and last the start
 * scene. A wrong number of level records or an absent reward table is logged, and start-up goes
 * on.
 */
#include "game/StartGame.h"

#include <string>

#include "core/MapChain.h"
#include "core/Managers/LevelDataManager.h"
#include "game/ContentCheck.h"
#include "game/ContentCheckChain.h"
#include "game/GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/services/Services.h"
#include "rewards/DailyReward/DailyRewardDataBase.h"

namespace game {

std::shared_ptr<engine::SceneFiles> StartGame(engine::Engine& engine, services::Services& services,
                                              const std::filesystem::path& dataDir) {
    RegisterGameTypes();
    engine.SetSortingLayers({"Default", "StoryCanvas"}); // back to front
    auto files = engine::SceneFiles::Install(engine, dataDir);
    auto guard = ContentGuard::Install(engine, files);
    auto records = files->assets().Folder<LevelDatasBase>(LevelDataManager::kRecordFolder);
    if (records.size() != chain::kCount)
        engine::Log::Error("expected " + std::to_string(chain::kCount) + " level records in \"" +
                           std::string(LevelDataManager::kRecordFolder) + "\", found " + std::to_string(records.size()));
    using DailyRewardSystem::DailyRewardDataBase;
    if (files->assets().Folder<DailyRewardDataBase>(DailyRewardDataBase::kFolder).empty())
        engine::Log::Error("no timed reward table in \"" + std::string(DailyRewardDataBase::kFolder) + "\"");
    CheckChain(files->assets(), dataDir);
    if (services.developmentMode()) engine::Log::Info("development mode is on");
    engine.LoadSceneNow(0);
    // The start scene is loaded here, not by a running frame, so its content check is asked for
    // directly before the files are handed back.
    guard->CheckPendingScene(engine);
    return files;
}

} // namespace game
