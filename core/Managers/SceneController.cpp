/*
 * Enters maps and decides what the start scene does. LoadLevel stores the level, sets the mode
 * flags, requests the scene and then chooses the music. In the start scene, OnCreate shows one of
 * two cloud objects and, once "AorB" is stored, starts a delayed routine that goes to WORLDS if
 * the main menu is still locked. The routines are free functions that use only static state, so
 * they do not depend on the controller staying alive.
 */
#include "core/Managers/SceneController.h"
#include "core/Helpers/SaveValues.h"

#include <string>

#include "core/MapChain.h"
#include "core/Managers/SFXManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"

namespace game {

const char* SceneController::LevelName(Levels level) {
    switch (level) {
    case SceneController::Levels::WORLDS: return "WORLDS";
    case SceneController::Levels::VILLAGE: return "VILLAGE";
    case SceneController::Levels::CITY: return "CITY";
    case SceneController::Levels::APOCALYPSE: return "APOCALYPSE";
    case SceneController::Levels::CITYHARD: return "CITYHARD";
    case SceneController::Levels::VILLAGEHARD: return "VILLAGEHARD";
    case SceneController::Levels::WORLDSHARD: return "WORLDSHARD";
    case SceneController::Levels::APOCALYPSEHARD: return "APOCALYPSEHARD";
    }
    // Reached by numbers outside the enumeration, such as 0 for the start scene.
    return "the start scene";
}

int SceneController::SceneOf(Levels level, bool isHard) {
    // The lookup asks for the non-extreme map even when an extreme one is being entered, so both
    // load the same scene.
    if (const chain::Map* map = chain::Entered(level, isHard, false)) return map->scene;
    // Off the chain a normal level's number is its scene (0: the start scene); a hard one has none.
    return isHard ? -1 : static_cast<int>(level);
}

namespace {

bool DevelopmentMode() {
    auto* s = services::Services::TryCurrent();
    return s && s->developmentMode();
}

// While the main menu is locked the player goes straight to the first map.
void HandOverWhileLocked() {
    // The lock is read after the caller's delay, so a menu opened during the wait keeps the player
    // in the start scene.
    if (!SceneController::CheckIfMainMenuOpened()) return;
    engine::Log::Info("main menu locked: handing over to WORLDS");
    SceneController::LoadLevel(SceneController::Levels::WORLDS, false, false);
}

engine::Async InitRoutine() {
    // Without a stored "AorB" the wait adds up to 3 s (2000 + 1000 ms); with one it is 1 s.
    // Storing the key here is also what makes OnCreate start the shorter routine on later visits.
    if (!engine::Prefs::HasKey("AorB")) {
        co_await engine::Delay{2000};
        SceneController::AorB(0);
    }
    co_await engine::Delay{1000};
    HandOverWhileLocked();
}

engine::Async BackMainMenuRoutine() {
    co_await engine::Delay{1000};
    HandOverWhileLocked();
}

} // namespace

SceneController::Levels SceneController::activeLevel() {
    return static_cast<Levels>(SaveInt("LevelEnumIndex", 1, static_cast<int>(Levels::WORLDS), static_cast<int>(Levels::APOCALYPSEHARD)));
}

void SceneController::activeLevel(Levels level) { engine::Prefs::SetInt("LevelEnumIndex", static_cast<int>(level)); }

int SceneController::AorB() { return SaveInt("AorB", 0, 0, 0); } // only ever written 0

void SceneController::AorB(int value) { engine::Prefs::SetInt("AorB", value); }

bool SceneController::CheckIfMainMenuOpened() { return engine::Prefs::GetInt("MainMenuOpen", 0) == 0; }

void SceneController::LoadLevel(Levels level, bool isHard, bool extreme) {
    activeLevel(level);
    int scene = SceneOf(level, isHard);
    // Extreme counts only together with hard: a call with isHard false and extreme true leaves
    // both flags false. They are set before the scene is requested, so objects of the new scene
    // find the right mode.
    extremeModeActive = isHard && extreme;
    hardModeActive = isHard;
    engine::Log::Info("entering " + std::string(LevelName(level)) + (isHard ? (extreme ? " (extreme)" : " (hard)") : "") +
                      ": scene " + std::to_string(scene));
    engine::Engine::Current().LoadScene(scene);

    SFXManager* sfx = SFXManager::instance.Get();
    if (!sfx) return;
    // This lookup does pass the extreme flag, so an extreme map can have other music than the hard
    // map of the same scene. A level off the chain falls back to Kept.
    const chain::Map* map = chain::Entered(level, isHard, extreme);
    chain::Music music = map ? map->music : chain::Music::Kept;
    if (music == chain::Music::CityBG)
        sfx->CityBG();
    else if (music == chain::Music::FarmBG)
        sfx->FarmBG();
    else if (static_cast<int>(level) == 0 && !isHard)
        sfx->StopBGMusic();
}

void SceneController::Init() { InitRoutine(); }

void SceneController::InitForBackMainMenu() { BackMainMenuRoutine(); }

void SceneController::OnCreate() {
    engine::Engine::Current().targetFrameRate = 60;
    // Both the scene's switch and the services' development mode are needed, so isCustom alone
    // opens nothing. The block runs before the lock is tested below, so the clouds already match
    // the opened menu.
    if (isCustom && DevelopmentMode()) {
        engine::Prefs::SetInt("MainMenuOpen", 1);
        engine::Prefs::SetInt("CompassOpened", 1);
        for (const chain::Map& map : chain::kMaps) chain::SetOpenFlag(map, 1);
        engine::Prefs::SetInt("PinchTutorial", 1);
        engine::Prefs::SetInt("InteractiveComplete", 1);
    }
    if (CheckIfMainMenuOpened()) {
        if (auto* c = clouds.Get()) c->SetActive(true);
    } else {
        if (auto* c = clouds2.Get()) c->SetActive(true);
    }
    // With no stored "AorB" nothing is started from here; that case belongs to Init, which writes
    // the key.
    if (engine::Prefs::HasKey("AorB")) InitForBackMainMenu();
}

void SceneController::Reflect(engine::TypeInfo<SceneController>& t) {
    t.Field("clouds", &SceneController::clouds)
        .Field("clouds2", &SceneController::clouds2)
        .Field("isCustom", &SceneController::isCustom);
}

} // namespace game
