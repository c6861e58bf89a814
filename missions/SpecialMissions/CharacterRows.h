#pragma once
// The character family: per class, its story key, where its reveal starts, the scale the
// reveal grows to and what it hides. Characters with a prelude of their own add it in code.
#include "missions/SpecialMissions/SpecialMissionsClick.h"

namespace game::rows {

// The same scale on all three axes: Even(90) is {90, 90, 90}.
constexpr engine::Vec3 Even(float s) { return {s, s, s}; }
using F = RevealFrom;
using H = HideAfter;

// CITY
inline constexpr CharacterRow kUfo{"Ufo", "Space", F::Field, Even(90), H::Nothing};
// Starting from Own needs no extra object, so such a row has no sixth string.
inline constexpr CharacterRow kBomb{"Bomb", "Bomb", F::Own, Even(95), H::Own};
// The negative x mirrors the figure while keeping its size; changing the sign turns it to face the
// other way.
inline constexpr CharacterRow kCrocodileClick{"CrocodileClick", "Croc", F::Field, {-145, 145, 145}, H::Own, "fakeCroc"};
// The sixth string has to match the name used in HistoricalArt::Reflect, "fakeArt".
inline constexpr CharacterRow kHistoricalArt{"HistoricalArt", "Art", F::Field, Even(145), H::Nothing, "fakeArt"};
inline constexpr CharacterRow kBirdStory{"BirdStory", "Bird", F::Field, Even(914), H::Own, "fakeBird"};
// The story key is a string of its own and may differ from the class name. Keep its spelling,
// since changing it makes a different key.
inline constexpr CharacterRow kGiraffeClick{"GiraffeClick", "FakeGriffe", F::Field, Even(475), H::Parent, "fakeGriffe"};
// Scales are not comparable between rows: 6.47 here, 1064 for WantedGuy. A value copied from
// another character will not give the same size on screen.
inline constexpr CharacterRow kZombie{"Zombie", "Zombie", F::Field, Even(6.47f), H::Nothing};
inline constexpr CharacterRow kWantedGuy{"WantedGuy", "Guilty", F::Field, Even(1064), H::Own, "fakeWanted"};
inline constexpr CharacterRow kCrocodileGlassClick{"CrocodileGlassClick", "CrocGlass", F::Field, {-95, 95, 95},
                                                   H::Nothing};
inline constexpr CharacterRow kCatClick{"CatClick", "Cat", F::Field, Even(5.13f), H::Nothing};
// An uneven target: x is about 1.92 times y, so Even cannot express it.
inline constexpr CharacterRow kThreeKidClick{"ThreeKidClick", "Kids", F::Own, {475.67572f, 247.62907f, 40.695f},
                                             H::Own};
inline constexpr CharacterRow kCarThief{"CarThief", "CarThief", F::Field, {-92, 92, 92}, H::Own, "fakeThief"};
// The one row that hides two levels up; putting the object deeper or higher in the scene changes
// what disappears.
inline constexpr CharacterRow kSharkClick{"SharkClick", "SharkMen", F::Own, Even(2.259847f), H::Grandparent};
inline constexpr CharacterRow kClickSandman{"ClickSandman", "Prisoner", F::Field, Even(4.3f), H::Nothing};

// VILLAGE
inline constexpr CharacterRow kBaleMan{"BaleMan", "BaleMan", F::Own, Even(100), H::Parent};
// Child2 takes the start from a child object, so this row and ChickenBoat rely on the child order
// in the scene.
inline constexpr CharacterRow kBlindManTrain{"BlindManTrain", "BlindManTrain", F::Child2, Even(750), H::Parent};
inline constexpr CharacterRow kCarSaboteur{"CarSaboteur", "CarSaboteur", F::Own, {-92, 92, 92}, H::Parent};
inline constexpr CharacterRow kCatDrinksMilk{"CatDrinksMilk", "CatDrinksMilk", F::Own, Even(90), H::Parent};
inline constexpr CharacterRow kChickenBoat{"ChickenBoat", "ChickenBoat", F::Child2, Even(165), H::Parent};
inline constexpr CharacterRow kDragonBaby{"DragonBaby", "DragonBaby", F::Own, Even(90), H::Parent};
// The key has a capital S that the class name lacks; the two strings are not interchangeable.
inline constexpr CharacterRow kFiddlestick{"Fiddlestick", "FiddleStick", F::Own, Even(300), H::Parent};
inline constexpr CharacterRow kFuelThief{"FuelThief", "FuelThief", F::Own, Even(150), H::Parent};
inline constexpr CharacterRow kHorseCowboy{"HorseCowboy", "HorseCowboy", F::Own, Even(90), H::Parent};
// Stretched to nearly twice the width, and the one village row that leaves everything visible
// afterwards.
inline constexpr CharacterRow kLightHouseDisco{"LightHouseDisco", "LightHouseDisco", F::Own, {515, 260, 260},
                                               H::Nothing};
// The reveal starts from the parent, which is also what gets hidden.
inline constexpr CharacterRow kOctopusDivers{"OctopusDivers", "OctopusDivers", F::Parent, Even(60), H::Parent};
inline constexpr CharacterRow kPigGhost{"PigGhost", "PigGhost", F::Own, Even(175), H::Parent};
inline constexpr CharacterRow kSheepMan{"SheepMan", "SheepMan", F::Own, Even(92), H::Parent};

// WORLDS
inline constexpr CharacterRow kKorvanel{"Korvanel", "Korvanel", F::Own, Even(125), H::Parent};
inline constexpr CharacterRow kColorfulRooster{"ColorfulRooster", "ColorfulRooster", F::Own, Even(100), H::Parent};
inline constexpr CharacterRow kDancingCactus{"DancingCactus", "DancingCactus", F::Own, Even(125), H::Parent};
inline constexpr CharacterRow kDragonMan{"DragonMan", "DragonMan", F::Own, Even(125), H::Parent};
inline constexpr CharacterRow kNoodleBirds{"NoodleBirds", "NoodleBirds", F::Own, Even(400), H::Parent};
inline constexpr CharacterRow kPyramidAlien{"PyramidAlien", "PyramidAlien", F::Own, Even(150), H::Parent};
inline constexpr CharacterRow kStolenStatue{"StolenStatue", "StolenStatue", F::Own, Even(100), H::Parent};
inline constexpr CharacterRow kTacoBus{"TacoBus", "TacoBus", F::Own, Even(75), H::Parent};
// This row and the next hide just the object itself, unlike the Parent rows above, so siblings
// under the same parent stay visible.
inline constexpr CharacterRow kMexicianMusicians{"MexicianMusicians", "MexicianMusicians", F::Own, Even(91), H::Own};
inline constexpr CharacterRow kMonalisaCase{"MonalisaCase", "MonalisaHolder", F::Own, Even(67), H::Own};
// Field without a sixth string, as for Ufo: the class has to provide the source itself.
inline constexpr CharacterRow kPinyataGirl{"PinyataGirl", "PinyataGirl", F::Field, Even(150), H::Nothing};
inline constexpr CharacterRow kThiefWithGiantHat{"ThiefWithGiantHat", "ThiefWithGiantHat", F::Field, Even(450),
                                                 H::Parent};

} // namespace game::rows
