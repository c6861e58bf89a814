#pragma once
// Start scene controller: frame rate, the map enumeration, the current map and the
// one entry to every map (LoadLevel).
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

class SceneController : public engine::Behaviour {
public:
    enum class Levels {
        WORLDS = 1,
        VILLAGE = 2,
        CITY = 3,
        APOCALYPSE = 4,
        CITYHARD = 5,
        VILLAGEHARD = 6,
        WORLDSHARD = 7,
        APOCALYPSEHARD = 8,
    };

    engine::Ref<engine::Object> clouds;  // shown while the main menu is locked
    engine::Ref<engine::Object> clouds2; // shown once the main menu is open
    bool isCustom = false;               // development switch: opens everything

    // Written only by LoadLevel; they outlive scene changes.
    static inline bool extremeModeActive = false;
    static inline bool hardModeActive = false;

    // "LevelEnumIndex", default WORLDS: the base map of the map last entered.
    static Levels activeLevel();
    static void activeLevel(Levels level);
    // "AorB", default 0.
    static int AorB();
    static void AorB(int value);

    static void LoadLevel(Levels level, bool isHard, bool extreme);
    // The scene LoadLevel enters for `level` (the chain table's; -1 for a hard one off the
    // chain), and the level's name ("VILLAGE").
    static int SceneOf(Levels level, bool isHard);
    static const char* LevelName(Levels level);
    // True while "MainMenuOpen" is 0 or absent (the main menu is locked).
    static bool CheckIfMainMenuOpened();
    // Awaited routines: return at once and go on after their delays.
    void Init();
    void InitForBackMainMenu();

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<SceneController>& t);
};

} // namespace game
