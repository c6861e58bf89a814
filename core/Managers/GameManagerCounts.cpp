// The map controller's counts and keys: the record and its key suffix, the stored found and area counts.

#include "core/Managers/GameManager.h"

#include "core/Helpers/SaveValues.h"
#include "core/Managers/GameManagerParts.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MagnifierTutorial.h"
#include "core/Managers/MainMenuManager.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"

namespace game {

using engine::Prefs;
using Levels = SceneController::Levels;
using namespace gm_internal;

namespace {

bool StoryScene() {
    int s = SceneNumber();
    return s >= 1 && s <= 3;
}

} // namespace

const LevelDatasBase* GameManager::Record() { return LevelDataManager::currentLevelData; }

// Without a record the suffix is empty, so the counts are read and written under their bare keys,
// such as "TotalItemCount".
std::string GameManager::Suffix() {
    auto* r = Record();
    return r ? r->prefNameForItems : std::string();
}

bool GameManager::DevelopmentMode() {
    auto* s = services::Services::TryCurrent();
    return s && s->developmentMode();
}

// An index outside the list is pulled to its nearest end: with three thresholds, 5 becomes 2 and
// -1 becomes 0. An empty list or a missing record gives 0.
float GameManager::AreaThreshold(int index) const {
    auto* r = Record();
    if (!r || r->areaItemNumbers.empty()) {
        engine::Log::Warning("Level record has no area thresholds");
        return 0;
    }
    if (index < 0) index = 0;
    auto n = static_cast<int>(r->areaItemNumbers.size());
    if (index >= n) {
        engine::Log::Warning("Area threshold " + std::to_string(index) + " is past the level record's " +
                             std::to_string(n) + " entries; using the last one");
        index = n - 1;
    }
    return static_cast<float>(r->areaItemNumbers[static_cast<std::size_t>(index)]);
}

float GameManager::TotalItemCount() {
    _totalItemCount = Prefs::GetFloat("TotalItemCount" + Suffix(), 0.0f);
    return _totalItemCount;
}

// Stores the count and then runs everything that depends on it, so the steps below see the new
// value in the save.
void GameManager::TotalItemCount(float value) {
    float total = static_cast<float>(RecordTotal());
    // Once the cached count has reached the total, later writes are dropped, so the level end is
    // not started again.
    if (_totalItemCount >= total) return;
    _totalItemCount = value;
    Prefs::SetFloat("TotalItemCount" + Suffix(), value);

    int scene = SceneNumber();
    // An exact match: a write that jumps from 2 to 4 does not show the button.
    if (value == 3.0f && StoryScene()) engine::SetObjectActive(storyMenuButton, true);
    if (StoryScene() && storyManager) storyManager->CheckStory(static_cast<int>(value));

    // Read before NextArea can run, so the text and the test below use the threshold of the area
    // being played.
    float t = AreaThreshold(AreaCount());
    WriteProgressText(value, t);

    Levels type = RecordType();
    if (value > 45 && type == Levels::WORLDS) MagnifierTutorial::resetMagnifierTutorial.Raise();
    if (value >= total - 5) MainMenuManager::OpenNextLevelLock(type);
    if (value >= total) EndLevel();
    if (Prefs::GetInt("InteractiveComplete", 0) == 0 && value == 15.0f) InteractiveTutorial(Levels::WORLDS);
    // With thresholds 20 and 50, the 20th item found in area 0 opens the next area. The map's last
    // item is left out because it ends the level instead.
    if (scene >= 1 && scene <= 4 && value != total && value == t) NextArea();
    ProgressCircle();
}

int GameManager::AreaCount() {
    // Areas 0 to the record's last threshold.
    auto* r = Record();
    // Four thresholds allow areas 0 to 3. Without thresholds there is no upper limit.
    int last = r && !r->areaItemNumbers.empty() ? static_cast<int>(r->areaItemNumbers.size()) - 1 : INT_MAX;
    _areaCount = SaveInt("AreaCount" + Suffix(), 0, 0, last);
    // Scenes 5 to 8 ignore the stored count in the result, although _areaCount still receives it.
    switch (SceneNumber()) {
    case 5:
    case 8:
        return 2;
    case 6:
    case 7:
        return 3;
    default:
        return _areaCount;
    }
}

void GameManager::AreaCount(int value) {
    _areaCount = value;
    Prefs::SetInt("AreaCount" + Suffix(), value);
}

} // namespace game
