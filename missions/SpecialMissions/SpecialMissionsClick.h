#pragma once
// The tappable story characters. A tap plays the success haptic and the mission sound,
// then the character sends where its reveal starts and its story's key, and hides.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class SpecialMissionsClick : public engine::Behaviour, public engine::PointerDownHandler {
public:
    // True while a house interior is open: every character ignores taps.
    static inline bool specialMissionCanClick = false;

    // The base handler: success haptic, then the mission sound.
    void OnPointerDown(engine::PointerEvent* event) override;

    // The map controller's character click (the older scripts play it too).
    static void ClickSound();

protected:
    // The reveal's start and scale, then the key; always in one step and in this order.
    static void SendReveal(engine::Vec3 position, engine::Vec3 scale, const std::string& key);
};

// Where a character's reveal copy starts.
enum class RevealFrom { Own, Parent, Child2, Field };
// What a character hides once it has sent its reveal.
enum class HideAfter { Nothing, Own, Parent, Grandparent };

// One row of the character family.
struct CharacterRow {
    const char* name; // the class's registered name
    const char* key;
    RevealFrom from;
    engine::Vec3 scale;
    HideAfter hides;
    const char* field = nullptr; // the scene field of a stand-in object, if the class has one
};

// The common tap: gate, base handler, click sound, the character's prelude, reveal, hide.
class StoryCharacter : public SpecialMissionsClick {
public:
    explicit StoryCharacter(const CharacterRow& row) : row_(row) {}

    void OnPointerDown(engine::PointerEvent* event) override;

    const CharacterRow& row() const { return row_; }

protected:
    // False: the tap is not taken (a character that accepts one tap only).
    virtual bool Accepts() { return true; }
    // Runs before the reveal. False: the character finishes later, from its own sequence.
    virtual bool Prelude() { return true; }
    // The object named by the row's field source.
    virtual engine::Transform* FieldSource() { return nullptr; }
    virtual void AfterReveal() {}

    // Sends the reveal and hides what the row names.
    void Finish();
    // Finishes after `ms` real milliseconds, unless the character is gone by then.
    void FinishAfter(int ms);
    // A stand-in object detached from its parent (keeping its world place) and hidden.
    static void DetachAndHide(const engine::Ref<engine::Object>& fake);

private:
    const CharacterRow& row_;
};

// A character that does nothing beyond its row.
template <const CharacterRow& Row>
class PlainCharacter : public StoryCharacter {
public:
    PlainCharacter() : StoryCharacter(Row) {}
};

// A character whose reveal starts at a stand-in object of the scene; with `detach`, the
// stand-in is detached and hidden before its place is read.
class StandInCharacter : public StoryCharacter {
public:
    StandInCharacter(const CharacterRow& row, bool detach) : StoryCharacter(row), detach_(detach) {}
    engine::Ref<engine::Object> fake; // the scene names it after the row's field

protected:
    bool Prelude() override;
    engine::Transform* FieldSource() override { return fake ? &fake->transform() : nullptr; }

private:
    bool detach_;
};

template <const CharacterRow& Row, bool Detach>
class StandIn : public StandInCharacter {
public:
    StandIn() : StandInCharacter(Row, Detach) {}
    static void Reflect(engine::TypeInfo<StandIn>& t) { t.Field(Row.field, &StandIn::fake); }
};

} // namespace game
