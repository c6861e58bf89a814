#include "app/lib/skills/MapTitles.h"

namespace app::skills {

namespace {
using game::SceneController;

// Index = the level record's: normal maps, then extreme, then hard.
constexpr const char* kTitles[] = {
    "WORLDS",    "VILLAGE",      "CITY",        "APOCALYPSE",      // normal
    "ALPHABET",  "BALLOON",      "PEOPLE",      "BARRELS",         // extreme
    "CITY HARD", "VILLAGE HARD", "WORLDS HARD", "APOCALYPSE HARD", // hard
};
constexpr int kFirstHardScene = 5;

int RecordIndex(int scene, bool isHard, bool extreme) {
    if (scene < 1 || scene > 8) return -1;
    if (scene >= kFirstHardScene && !isHard) return -1; // a hard scene is only entered as hard or extreme
    return isHard && !extreme ? scene + 3 : scene - 1;
}

std::string TitleAt(int index, int scene) {
    if (index < 0) return "scene " + std::to_string(scene);
    return kTitles[index];
}
} // namespace

std::string MapTitle(SceneController::Levels level, bool isHard, bool extreme) {
    int scene = SceneController::SceneOf(level, isHard);
    return TitleAt(RecordIndex(scene, isHard, extreme), scene);
}

std::string CurrentMapTitle(int scene) {
    return TitleAt(RecordIndex(scene, SceneController::hardModeActive, SceneController::extremeModeActive), scene);
}

bool PlayingLastMap(int scene) {
    return scene == 8 && SceneController::hardModeActive && !SceneController::extremeModeActive;
}

} // namespace app::skills
