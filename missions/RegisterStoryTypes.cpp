/*
 * Registers the story components with the engine's type registry. Panels, buttons and managers get
 * a literal name, while most characters go through RegisterCharacters, which takes the name from
 * the character's own row.
 */
#include "missions/MissionsRegistration.h"
#include "missions/CasesMenu.h"
#include "missions/MoveStoryItems.h"
#include "missions/SpecialMissions/CityCharacters.h"
#include "missions/SpecialMissions/OlderCharacters.h"
#include "missions/SpecialMissions/VillageCharacters.h"
#include "missions/SpecialMissions/WorldsCases/WorldsCharacters.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

namespace {
// A character is registered under its row's name.
template <class... T>
void RegisterCharacters() {
    (engine::RegisterType<T>(T().row().name), ...);
}
} // namespace

// A type given to RegisterCharacters must be default-constructible: a temporary is made just to
// read row().name. That name may differ from the class name, so look in the row when a character
// is not found under its class.
void RegisterStoryTypes() {
    engine::RegisterType<StoryManager>("StoryManager");
    engine::RegisterType<StoryMenuButtonSmall>("StoryMenuButtonSmall");
    engine::RegisterType<StoryBase>("StoryBase");
    engine::RegisterType<StoryMenuPanel>("StoryMenuPanel");
    engine::RegisterType<StoryCanvasManager>("StoryCanvasManager");
    engine::RegisterType<TakeMissionButton>("TakeMissionButton");
    engine::RegisterType<ClaimButton>("ClaimButton");
    engine::RegisterType<ProgressCase>("ProgressCase");
    engine::RegisterType<StoryTextDiamond>("StoryTextDiamond");
    engine::RegisterType<MoveStoryItems>("MoveStoryItems");
    engine::RegisterType<StoryUiIndexes>("StoryUiIndexes");
    engine::RegisterType<PositionCaller>("PositionCaller");
    // The pack expands with the comma operator, so the types are registered from left to right,
    // one call each.
    RegisterCharacters<Ufo, Bomb, CrocodileClick, HistoricalArt, BirdStory, GiraffeClick, Zombie, WantedGuy,
                       CrocodileGlassClick, CatClick, ThreeKidClick, CarThief, SharkClick, ClickSandman>();
    RegisterCharacters<BaleMan, BlindManTrain, CarSaboteur, CatDrinksMilk, ChickenBoat, DragonBaby, Fiddlestick,
                       FuelThief, HorseCowboy, LightHouseDisco, OctopusDivers, PigGhost, SheepMan>();
    RegisterCharacters<Korvanel, ColorfulRooster, DancingCactus, DragonMan, NoodleBirds, PyramidAlien, StolenStatue,
                       TacoBus, MexicianMusicians, MonalisaCase, PinyataGirl, ThiefWithGiantHat>();
    // These five are registered under literal names and do not ask a row for one.
    engine::RegisterType<ThiefStory>("ThiefStory");
    engine::RegisterType<ClickThief>("ClickThief");
    engine::RegisterType<ClickPrisoners>("ClickPrisoners");
    engine::RegisterType<Princess>("Princess");
    engine::RegisterType<ThiefBack>("ThiefBack");
}

} // namespace game
