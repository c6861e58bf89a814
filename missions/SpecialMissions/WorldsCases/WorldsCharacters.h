/*
 * Ties the worlds map's characters to their rows; most need nothing more. Two of them start their
 * reveal at a transform set in the scene, through a shared base that answers FieldSource.
 */
#pragma once
// The story characters of the worlds map.
#include "missions/SpecialMissions/CharacterRows.h"

namespace game {

using Korvanel = PlainCharacter<rows::kKorvanel>;
using ColorfulRooster = PlainCharacter<rows::kColorfulRooster>;
using DancingCactus = PlainCharacter<rows::kDancingCactus>;
using DragonMan = PlainCharacter<rows::kDragonMan>;
using NoodleBirds = PlainCharacter<rows::kNoodleBirds>;
using PyramidAlien = PlainCharacter<rows::kPyramidAlien>;
using StolenStatue = PlainCharacter<rows::kStolenStatue>;
using TacoBus = PlainCharacter<rows::kTacoBus>;
using MexicianMusicians = PlainCharacter<rows::kMexicianMusicians>;
using MonalisaCase = PlainCharacter<rows::kMonalisaCase>;

// Its reveal starts at `targetPos`.
class TargetPosCharacter : public StoryCharacter {
public:
    using StoryCharacter::StoryCharacter;
    engine::Ref<engine::Transform> targetPos;

protected:
    // Used only when the row's source is RevealFrom::Field; if unset, the reveal starts at the
    // character itself.
    engine::Transform* FieldSource() override { return targetPos.Get(); }
};

class PinyataGirl : public TargetPosCharacter {
public:
    PinyataGirl() : TargetPosCharacter(rows::kPinyataGirl) {}
    // The shared base has no Reflect, so each subclass registers `targetPos` for its own type.
    static void Reflect(engine::TypeInfo<PinyataGirl>& t) { t.Field("targetPos", &PinyataGirl::targetPos); }

protected:
    // The target can be hidden only here, after Finish has read its position and sent the reveal.
    void AfterReveal() override {
        if (targetPos) targetPos->object().SetActive(false);
    }
};

// Unlike PinyataGirl, it leaves the target's object as it is.
class ThiefWithGiantHat : public TargetPosCharacter {
public:
    ThiefWithGiantHat() : TargetPosCharacter(rows::kThiefWithGiantHat) {}
    static void Reflect(engine::TypeInfo<ThiefWithGiantHat>& t) {
        t.Field("targetPos", &ThiefWithGiantHat::targetPos);
    }
};

} // namespace game
