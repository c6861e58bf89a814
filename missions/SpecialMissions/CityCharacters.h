/*
 * Builds the city's tap targets on the shared StoryCharacter tap: each class passes its row up,
 * and overrides Accepts, Prelude, FieldSource or AfterReveal only where the row is not enough.
 * Accepts runs first, then Prelude, then the reveal, which asks FieldSource for its start if the
 * row says so, and last AfterReveal. A Prelude that returns false takes over the duty of calling
 * Finish later. CrocodileGlassClick and PositionCaller replace OnPointerDown itself, so the shared
 * steps run for them only where their own handlers call them.
 */
#pragma once
// The story characters of the city map.
#include <vector>

#include "missions/SpecialMissions/CharacterRows.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class ParticleEffect;
class SpriteRenderer;
} // namespace engine

namespace game {

using Bomb = PlainCharacter<rows::kBomb>;
using ThreeKidClick = PlainCharacter<rows::kThreeKidClick>;
using CrocodileClick = StandIn<rows::kCrocodileClick, true>;
using BirdStory = StandIn<rows::kBirdStory, true>;
using WantedGuy = StandIn<rows::kWantedGuy, true>;
using CarThief = StandIn<rows::kCarThief, true>;
using GiraffeClick = StandIn<rows::kGiraffeClick, false>;

// A character that takes one tap only.
class OneTapCharacter : public StoryCharacter {
public:
    using StoryCharacter::StoryCharacter;

protected:
    // Asking uses up the tap: the first call sets the flag, so it must be called once per tap.
    // StoryCharacter tests the interior gate before this, so a tap ignored by the gate does not
    // spend the single one allowed.
    bool Accepts() override {
        if (accepted_) return false;
        accepted_ = true;
        return true;
    }

private:
    // Nothing sets this back to false, so the character stays spent for as long as the object
    // lives; it is not saved.
    bool accepted_ = false;
};

// The ufo flies off with the girl; the reveal starts where the ufo was.
class Ufo : public OneTapCharacter {
public:
    // StoryCharacter keeps a reference to the row, not a copy, so the row must outlive the
    // character.
    Ufo() : OneTapCharacter(rows::kUfo) {}
    engine::Ref<engine::Animator> girlAnim, ufoAnim;
    engine::Ref<engine::Object> fakeGirl;

    void UfoCall();
    static void Reflect(engine::TypeInfo<Ufo>& t);

protected:
    bool Prelude() override;
    // Asked only when the row's source is RevealFrom::Field; a null result makes the reveal start
    // at the character's own position.
    engine::Transform* FieldSource() override;
};

class HistoricalArt : public StandIn<rows::kHistoricalArt, true> {
public:
    engine::Ref<engine::Animator> truckAnim;
    static void Reflect(engine::TypeInfo<HistoricalArt>& t);

protected:
    // Replaces the StandInCharacter prelude, so the `true` given to StandIn has an effect only if
    // this override detaches `fake` or calls the base.
    bool Prelude() override;
};

class Zombie : public StoryCharacter {
public:
    Zombie() : StoryCharacter(rows::kZombie) {}
    engine::Ref<engine::Animator> zombieAnim;
    engine::Ref<engine::Object> zombieMidAnim;
    static void Reflect(engine::TypeInfo<Zombie>& t);

protected:
    engine::Transform* FieldSource() override;
    // Runs after the row's object has been hidden, so the zombie's own object may already be
    // inactive here.
    void AfterReveal() override;
};

// Three taps break the glass; the third frees the crocodile.
class CrocodileGlassClick : public StoryCharacter {
public:
    CrocodileGlassClick() : StoryCharacter(rows::kCrocodileGlassClick) {}
    int clickCount = 0;
    std::vector<engine::Ref<engine::Object>> glasses;
    engine::Ref<engine::Animator> crocodileAnim, crocodileParent;
    engine::Ref<engine::ParticleEffect> glassExplosion;
    engine::Ref<engine::Object> fakeCroc;

    // Overrides the whole tap, so the interior gate, Accepts and Finish do not run by themselves
    // as they do for the other characters.
    void OnPointerDown(engine::PointerEvent* event) override;
    engine::Routine CrocStory();
    static void Reflect(engine::TypeInfo<CrocodileGlassClick>& t);

protected:
    engine::Transform* FieldSource() override;
};

class CatClick : public StoryCharacter {
public:
    CatClick() : StoryCharacter(rows::kCatClick) {}
    engine::Ref<engine::Animator> catAnim;
    engine::Ref<engine::Object> dog, dog2, cat, cat2;
    // Accepts only reads this flag, unlike OneTapCharacter's, so taps are taken until other code
    // sets it.
    bool justOnce = false;

    engine::Routine CatchCat();
    static void Reflect(engine::TypeInfo<CatClick>& t);

protected:
    bool Accepts() override { return !justOnce; }
    bool Prelude() override;
    engine::Transform* FieldSource() override;
};

class SharkClick : public StoryCharacter {
public:
    SharkClick() : StoryCharacter(rows::kSharkClick) {}
    std::vector<engine::Ref<engine::SpriteRenderer>> sharkMenParts;
    engine::Ref<engine::SpriteRenderer> otherPart;
    static void Reflect(engine::TypeInfo<SharkClick>& t);

protected:
    bool Prelude() override;
};

class ClickSandman : public OneTapCharacter {
public:
    ClickSandman() : OneTapCharacter(rows::kClickSandman) {}
    engine::Ref<engine::Animator> prisonerAnim;
    engine::Ref<engine::Object> fakeThief;

    engine::Routine Thief();
    static void Reflect(engine::TypeInfo<ClickSandman>& t);

protected:
    bool Prelude() override;
    engine::Transform* FieldSource() override;
};

// Sends only a reveal's start and scale; the scene starts the reveal with a key.
class PositionCaller : public SpecialMissionsClick {
public:
    // The class derives from SpecialMissionsClick directly: it has no row and inherits no gate,
    // Accepts or hide step.
    engine::Ref<engine::Transform> childPos;
    engine::Vec3 optimalScale{1, 1, 1};
    float deltaX = 0, deltaY = 0;

    void OnPointerDown(engine::PointerEvent* event) override;
    void SendPos();
    static void Reflect(engine::TypeInfo<PositionCaller>& t);
};

} // namespace game
