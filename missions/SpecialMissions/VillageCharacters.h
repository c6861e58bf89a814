#pragma once
// The story characters of the village map.
#include <vector>

#include "missions/SpecialMissions/CharacterRows.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

using BaleMan = PlainCharacter<rows::kBaleMan>;
using BlindManTrain = PlainCharacter<rows::kBlindManTrain>;
using CarSaboteur = PlainCharacter<rows::kCarSaboteur>;
using CatDrinksMilk = PlainCharacter<rows::kCatDrinksMilk>;
using ChickenBoat = PlainCharacter<rows::kChickenBoat>;
using DragonBaby = PlainCharacter<rows::kDragonBaby>;
using Fiddlestick = PlainCharacter<rows::kFiddlestick>;
using FuelThief = PlainCharacter<rows::kFuelThief>;
using HorseCowboy = PlainCharacter<rows::kHorseCowboy>;
using PigGhost = PlainCharacter<rows::kPigGhost>;
using SheepMan = PlainCharacter<rows::kSheepMan>;

// Stays in view after its tap, idling, and takes no more taps.
class LightHouseDisco : public StoryCharacter {
public:
    LightHouseDisco() : StoryCharacter(rows::kLightHouseDisco) {}

protected:
    void AfterReveal() override;
};

// The divers fade in; the reveal follows two seconds later.
class OctopusDivers : public StoryCharacter {
public:
    OctopusDivers() : StoryCharacter(rows::kOctopusDivers) {}
    std::vector<engine::Ref<engine::SpriteRenderer>> diversParts;

    static void Reflect(engine::TypeInfo<OctopusDivers>& t);

protected:
    bool Prelude() override;
};

} // namespace game
