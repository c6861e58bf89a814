/*
 * Plays the short scenes that follow a tap on the city characters. Most classes put their scene in
 * Prelude: Ufo, CatClick, SharkClick and ClickSandman return false there and bring on Finish
 * themselves when the scene is over, while HistoricalArt returns true and leaves the rest to its
 * base. CrocodileGlassClick replaces the tap handler instead, as it needs three taps.
 * PositionCaller plays no scene but sends a position to MoveStoryItems.
 */
#include "missions/SpecialMissions/CityCharacters.h"

#include "missions/MoveStoryItems.h"
#include "missions/StoryIndexing.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Ref;

namespace {
// Both forms turn an empty reference into null, so a FieldSource may return null.
engine::Transform* TransformOf(const Ref<engine::Object>& o) { return o ? &o->transform() : nullptr; }
engine::Transform* TransformOf(engine::Component* c) { return c ? &c->object().transform() : nullptr; }
} // namespace

// ---------------- Ufo ----------------

bool Ufo::Prelude() {
    if (ufoAnim) ufoAnim->SetBool("UfoGone", true);
    if (girlAnim) girlAnim->SetBool("Fall", true);
    UfoCall();
    return false;
}

void Ufo::UfoCall() {
    // The reference is a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, but captures would die with the temporary lambda at the end of this statement. It is
    // checked after the delay because the object may be gone by then.
    [](Ref<Ufo> self) -> engine::Async {
        co_await engine::Delay{300};
        if (!self) co_return;
        engine::SetActive(self->fakeGirl, true);
        engine::SetObjectActive(self->girlAnim.Get(), false);
        engine::SetObjectActive(self->ufoAnim.Get(), false);
        self->Finish();
    }(Ref<Ufo>(this));
}

engine::Transform* Ufo::FieldSource() { return TransformOf(ufoAnim.Get()); }

void Ufo::Reflect(engine::TypeInfo<Ufo>& t) {
    t.Field("girlAnim", &Ufo::girlAnim).Field("ufoAnim", &Ufo::ufoAnim).Field("fakeGirl", &Ufo::fakeGirl).Method(
        "UfoCall", &Ufo::UfoCall);
}

// ---------------- HistoricalArt ----------------

bool HistoricalArt::Prelude() {
    // The base step runs first, while the object is still active; its result is not used.
    StandIn::Prelude();
    if (truckAnim) truckAnim->speed = 25;
    object().SetActive(false);
    return true;
}

void HistoricalArt::Reflect(engine::TypeInfo<HistoricalArt>& t) {
    // The member belongs to the base and is called fake; "fakeArt" is the name it is bound under
    // here.
    t.Field("truckAnim", &HistoricalArt::truckAnim).Field("fakeArt", &HistoricalArt::fake);
}

// ---------------- Zombie ----------------

engine::Transform* Zombie::FieldSource() { return TransformOf(zombieMidAnim); }

// Hides up to two leading children, then removes the animator component while its object stays.
// The body is taken from the animator beforehand, as it is reached through it.
void Zombie::AfterReveal() {
    engine::Animator* anim = zombieAnim.Get();
    if (!anim) return;
    engine::Object& body = anim->object();
    for (int i = 0; i < 2 && i < body.childCount(); ++i) body.GetChild(i)->SetActive(false);
    object().engine().Destroy(anim);
}

void Zombie::Reflect(engine::TypeInfo<Zombie>& t) {
    t.Field("zombieAnim", &Zombie::zombieAnim).Field("zombieMidAnim", &Zombie::zombieMidAnim);
}

// ---------------- CrocodileGlassClick ----------------

void CrocodileGlassClick::OnPointerDown(engine::PointerEvent* event) {
    // Taps one and two only change the glass, 0 to 1 and 1 to 2. The third reaches the base
    // handler, shows glass 3 and starts the run, so the base learns nothing of the first two.
    if (specialMissionCanClick) return;
    ++clickCount;
    if (glassExplosion) glassExplosion->Play();
    auto swap = [this](int from, int to) {
        if (auto* o = StoryAt(glasses, from)) o->SetActive(false);
        if (auto* o = StoryAt(glasses, to)) o->SetActive(true);
    };
    if (clickCount == 1) swap(0, 1);
    if (clickCount == 2) swap(1, 2);
    if (clickCount != 3) return;
    SpecialMissionsClick::OnPointerDown(event);
    ClickSound();
    swap(2, 3);
    if (crocodileAnim) crocodileAnim->SetBool("Run", true);
    if (crocodileParent) crocodileParent->Play("CrocodileRun");
    StartRoutine(CrocStory());
}

// Gives the run animation its time before the running crocodile is switched off and the mission
// finishes.
engine::Routine CrocodileGlassClick::CrocStory() {
    co_await engine::Wait{1};
    DetachAndHide(fakeCroc);
    engine::SetObjectActive(crocodileParent.Get(), false);
    Finish();
}

engine::Transform* CrocodileGlassClick::FieldSource() { return TransformOf(fakeCroc); }

void CrocodileGlassClick::Reflect(engine::TypeInfo<CrocodileGlassClick>& t) {
    t.Field("glasses", &CrocodileGlassClick::glasses)
        .Field("crocodileAnim", &CrocodileGlassClick::crocodileAnim)
        .Field("crocodileParent", &CrocodileGlassClick::crocodileParent)
        .Field("glassExplosion", &CrocodileGlassClick::glassExplosion)
        .Field("fakeCroc", &CrocodileGlassClick::fakeCroc);
}

// ---------------- CatClick ----------------

bool CatClick::Prelude() {
    justOnce = true;
    StartRoutine(CatchCat());
    return false;
}

// Counted from the tap, the cats swap at 1, the dogs at 1.5, and cat2 goes at 2.5, just before
// Finish.
engine::Routine CatClick::CatchCat() {
    if (catAnim) catAnim->SetTrigger("Catch");
    co_await engine::Wait{1};
    engine::SetActive(cat, false);
    engine::SetActive(cat2, true);
    co_await engine::Wait{0.5};
    engine::SetActive(dog, false);
    engine::SetActive(dog2, true);
    co_await engine::Wait{1};
    engine::SetActive(cat2, false);
    Finish();
}

engine::Transform* CatClick::FieldSource() { return TransformOf(cat2); }

void CatClick::Reflect(engine::TypeInfo<CatClick>& t) {
    t.Field("catAnim", &CatClick::catAnim)
        .Field("dog", &CatClick::dog)
        .Field("dog2", &CatClick::dog2)
        .Field("cat", &CatClick::cat)
        .Field("cat2", &CatClick::cat2);
}

// ---------------- SharkClick ----------------

bool SharkClick::Prelude() {
    // Switched off before the fades, so a tap on the vanishing sprite cannot start them again.
    if (auto* area = GetComponent<engine::TapArea>()) area->enabled = false;
    if (auto* own = GetComponent<engine::SpriteRenderer>()) tween::Fade(*own, 0, 1);
    if (otherPart) tween::Fade(*otherPart, 0, 1);
    for (auto& part : sharkMenParts)
        if (part) tween::Fade(*part, 1, 1);
    FinishAfter(2000);
    return false;
}

void SharkClick::Reflect(engine::TypeInfo<SharkClick>& t) {
    t.Field("sharkMenParts", &SharkClick::sharkMenParts).Field("otherPart", &SharkClick::otherPart);
}

// ---------------- ClickSandman ----------------

bool ClickSandman::Prelude() {
    if (prisonerAnim) prisonerAnim->Play("PrisonerSand");
    StartRoutine(Thief());
    return false;
}

engine::Routine ClickSandman::Thief() {
    co_await engine::Wait{2};
    if (prisonerAnim) prisonerAnim->SetEnabled(false);
    engine::SetActive(fakeThief, false);
    // Climbs three levels, to the parent of the grandparent; with fewer ancestors it ends at null
    // and nothing is hidden. That ancestor contains this object too, so Finish follows at once,
    // with no wait in between.
    engine::Object* up = &object();
    for (int i = 0; i < 3 && up; ++i) up = up->parent();
    if (up) up->SetActive(false);
    Finish();
}

engine::Transform* ClickSandman::FieldSource() { return TransformOf(fakeThief); }

void ClickSandman::Reflect(engine::TypeInfo<ClickSandman>& t) {
    t.Field("prisonerAnim", &ClickSandman::prisonerAnim).Field("fakeThief", &ClickSandman::fakeThief);
}

// ---------------- PositionCaller ----------------

void PositionCaller::OnPointerDown(engine::PointerEvent* event) {
    // Once the flag is up, further taps do nothing.
    if (!specialMissionCanClick) SpecialMissionsClick::OnPointerDown(event);
}

// Acts as a tap first, which counts only while the flag is down, but raises the position at each
// call. With childPos at (2, 3, 0), deltaX 0.5 and deltaY -1, listeners get (2.5, 2, 0).
void PositionCaller::SendPos() {
    engine::PointerEvent event;
    OnPointerDown(&event);
    engine::Vec3 at = childPos ? childPos->position() : object().transform().position();
    MoveStoryItems::getPositions.Raise(at + engine::Vec3{deltaX, deltaY, 0}, optimalScale);
}

void PositionCaller::Reflect(engine::TypeInfo<PositionCaller>& t) {
    t.Field("childPos", &PositionCaller::childPos)
        .Field("optimalScale", &PositionCaller::optimalScale)
        .Field("deltaX", &PositionCaller::deltaX)
        .Field("deltaY", &PositionCaller::deltaY)
        .Method("SendPos", &PositionCaller::SendPos);
}

} // namespace game
