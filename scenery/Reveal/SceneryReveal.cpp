/*
 * Runs the shared tap-and-restore logic of the scenery pieces, driven by each piece's Steps table.
 * Restore is tried at creation, on the first frame and half a second later, and shows a piece as
 * collected or used according to the item's state and the saved counter. Tap checks the gates and
 * then calls the piece's own Reveal. The remaining helpers reach the item, its parts and its house
 * marker; a missing part is logged once and its step skipped.
 */
#include "scenery/Reveal/SceneryReveal.h"

#include "core/Managers/GameManager.h"
#include "core/Managers/InteractiveManager.h"
#include "core/Managers/SFXManager.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace reveal {

void PlayFoundSound() {
    if (SFXManager::instance) SFXManager::instance->InteractiveFound();
    if (InteractiveManager::instance) InteractiveManager::instance->InteractiveCommon();
}

// Without a GameManager the house counts as closed, so the house gate lets the tap through.
bool HouseOpen() {
    GameManager* gm = GameManager::Instance.Get();
    return gm && (gm->house1Active || gm->house2Active);
}

void MarkerMove(engine::Object* item) {
    if (!item) return;
    auto* script = item->GetComponent<TapAndCollectItems>();
    House2ItemSave* marker = script ? script->myHouseItem.Get() : nullptr;
    if (!marker) return;
    engine::Transform& t = marker->transform();
    t.SetPosition(item->transform().position());
    engine::Vec3 local = t.localPosition();
    // World position first, then local depth: the marker lands on the item but at z 0 within its
    // parent. In the other order the item's depth would come back.
    t.SetLocalPosition({local.x, local.y, 0});
}

void SetActive(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

int ReadCounter(const std::string& key, int& cache) {
    cache = engine::Prefs::GetInt(key, 0);
    return cache;
}

void WriteCounter(const std::string& key, int& cache, int value) {
    cache = value;
    engine::Prefs::SetInt(key, value);
}

void MissingLog::Report(const engine::Behaviour& who, std::string_view what) {
    // emplace reports false for a text already in the set, so a piece tapped ten times without an
    // animator warns once.
    if (!told_.emplace(what).second) return;
    engine::Log::Warning(who.TypeName() + " on \"" + who.object().name() + "\": no " +
                         std::string(what) + "; step skipped");
}

} // namespace reveal

std::string SceneryReveal::CounterKeyName() const {
    // Pieces with the same tag share one saved counter. Every other mode, None included, falls
    // through to the object's name, so callers test for None themselves.
    return steps_->counter == reveal::CounterKey::Tag ? object().tag() : object().name();
}

int SceneryReveal::IsFounded() { return reveal::ReadCounter(CounterKeyName(), _isFounded); }
void SceneryReveal::IsFounded(int value) { reveal::WriteCounter(CounterKeyName(), _isFounded, value); }

void SceneryReveal::OnCreate() {
    // Setup goes first because the restore hooks may use what it caches.
    Setup();
    Restore(reveal::kCreated);
}

void SceneryReveal::OnFirstFrame() {
    Restore(reveal::kStarted);
    // The delayed routine starts only for pieces whose masks include that moment.
    if ((steps_->usedAt | steps_->collectedAt) & reveal::kHalfSecondIn) StartRoutine(RestoreLater());
}

engine::Routine SceneryReveal::RestoreLater() {
    co_await engine::Wait{0.5};
    Restore(reveal::kHalfSecondIn);
}

void SceneryReveal::Restore(unsigned moment) {
    const reveal::Steps& s = *steps_;
    if (!((s.usedAt | s.collectedAt) & moment)) return;
    // The None test comes first, so a piece without a counter never reads the store here.
    bool used = s.counter != reveal::CounterKey::None && IsFounded() != 0;
    if (ItemFound()) {
        // A found item wins over a used piece: ShowUsed is not reached even when this condition
        // fails. For moments in collectedNeedsCounterAt, the saved counter must be non-zero as
        // well.
        if ((s.collectedAt & moment) && (used || !(s.collectedNeedsCounterAt & moment))) ShowCollected(moment);
    } else if (used && (s.usedAt & moment)) {
        ShowUsed();
    }
}

void SceneryReveal::OnPointerDown(engine::PointerEvent* /*event*/) { Tap(); }

// With kSoundFirst and a counter of 0, the first tap plays the sound, reveals and brings
// _tapCountInGame to 1; the second is stopped by the kTapCount gate. A tap stopped by an open
// house still plays the early sound while the counter is 0, and does not add to the tap count.
void SceneryReveal::Tap() {
    const reveal::Steps& s = *steps_;
    bool hasCounter = s.counter != reveal::CounterKey::None;
    if (s.soundBeforeGates && hasCounter && IsFounded() == 0) reveal::PlayFoundSound();
    bool stopped = ((s.gates & reveal::kHouse) && reveal::HouseOpen()) ||
                   ((s.gates & reveal::kItem) && ItemFound()) ||
                   ((s.gates & reveal::kCounter) && IsFounded() != 0) ||
                   ((s.gates & reveal::kTapCount) && _tapCountInGame != 0);
    if (!stopped) {
        Reveal();
        if (s.soundOnReveal) reveal::PlayFoundSound();
        if (s.raiseCounter && !s.raiseOnEveryTap) RaiseCounter();
        if (s.countTap) ++_tapCountInGame;
    }
    // Outside the gate check, so stopped taps raise the counter too.
    if (s.raiseOnEveryTap) RaiseCounter();
}

// A missing item script counts as not found, so the item gate stays open.
bool SceneryReveal::ItemFound() {
    TapAndCollectItems* script = ItemScript();
    return script && script->IsFoundedSelf() != 0;
}

engine::Object* SceneryReveal::Item() {
    // Either reference is enough: the item is reached through its script here, and ItemScript
    // finds the script through the item.
    if (!_item && _tapAndCollectItems) return &_tapAndCollectItems->object();
    return Need(_item, "item");
}

TapAndCollectItems* SceneryReveal::ItemScript() {
    if (!_tapAndCollectItems && _item) _tapAndCollectItems.Reset(_item->GetComponent<TapAndCollectItems>());
    return Need(_tapAndCollectItems, "item script");
}

engine::SpriteRenderer* SceneryReveal::ItemRenderer() {
    engine::Object* item = Item();
    // Looked up afresh on each call; a missing item is passed on as null and logged under both
    // names.
    return missing_.Need(item ? item->GetComponent<engine::SpriteRenderer>() : nullptr, *this, "item sprite renderer");
}

engine::TapArea* SceneryReveal::ItemCollider() {
    engine::Object* item = Item();
    return missing_.Need(item ? item->GetComponent<engine::TapArea>() : nullptr, *this, "item collider");
}

engine::Animator* SceneryReveal::ItemAnimator() {
    engine::Object* item = Item();
    return missing_.Need(item ? item->GetComponent<engine::Animator>() : nullptr, *this, "item animator");
}

engine::Object* SceneryReveal::ItemChild() {
    engine::Object* item = Item();
    return Need(item && item->childCount() > 0 ? item->GetChild(0) : nullptr, "item first child");
}

engine::Animator* SceneryReveal::OwnAnimator() {
    if (!_animator) _animator.Reset(GetComponent<engine::Animator>());
    return Need(_animator, "animator");
}

engine::Object* SceneryReveal::Child(int index) {
    // An index past the last child gives null, and each index is logged as its own missing part.
    // The index must not be negative.
    return Need(index < object().childCount() ? object().GetChild(index) : nullptr,
                "child " + std::to_string(index));
}

// This and the setters below do nothing when their target is missing; the getter has already
// logged it.
void SceneryReveal::ItemSprite(bool on) {
    if (auto* r = ItemRenderer()) r->enabled = on;
}
void SceneryReveal::ItemTappable(bool on) {
    if (auto* c = ItemCollider()) c->enabled = on;
}
void SceneryReveal::ItemActive(bool on) {
    if (auto* item = Item()) item->SetActive(on);
}
void SceneryReveal::ItemFirstChild(bool on) {
    if (auto* c = ItemChild()) c->SetActive(on);
}
void SceneryReveal::ItemBool(std::string_view name, bool value) {
    if (auto* a = ItemAnimator()) a->SetBool(name, value);
}
void SceneryReveal::OwnBool(std::string_view name, bool value) {
    if (auto* a = OwnAnimator()) a->SetBool(name, value);
}
void SceneryReveal::OwnAnimatorEnabled(bool on) {
    if (auto* a = OwnAnimator()) a->SetEnabled(on);
}
void SceneryReveal::OwnCollider(bool on) {
    if (auto* c = missing_.Need(GetComponent<engine::TapArea>(), *this, "collider")) c->enabled = on;
}
void SceneryReveal::FirstChildToItem() {
    // ItemChild returns a child only when Item exists, so the second Item call needs no check.
    if (auto* c = ItemChild()) c->transform().SetPosition(Item()->transform().position());
}

void SceneryReveal::JumpItemOut(engine::Vec3 to, float seconds, bool keepDepth) {
    engine::Object* item = Item();
    if (!item) return;
    // The piece may be gone before the jump ends, so the callback tests this reference. The item
    // becomes tappable only on landing. With keepDepth the marker takes the item's full world
    // position; otherwise MarkerMove flattens its local z to 0.
    engine::Ref<SceneryReveal> self(this);
    tween::LocalJump(item->transform(), to, 0.4f, 1, seconds).WhenDone([self, keepDepth] {
        if (!self) return;
        self->ItemTappable(true);
        if (!keepDepth) return self->MarkerMove();
        TapAndCollectItems* script = self->ItemScript();
        if (House2ItemSave* marker = script ? script->myHouseItem.Get() : nullptr)
            marker->transform().SetPosition(script->transform().position());
    });
}

void SceneryReveal::SlideSecondChild() {
    engine::Object* part = Child(1);
    if (!part) return;
    // Fetched before the slide starts; if it is missing the part still slides, and nothing is made
    // tappable.
    engine::Ref<engine::TapArea> collider(ItemCollider());
    tween::LocalMove(part->transform(), {-0.21f, 0.013f, 0}, 1).WhenDone([collider] {
        if (collider) collider->enabled = true;
    });
}

void SceneryReveal::VillageSetup() {
    FirstChildToItem();
    // Bypasses OwnAnimator so that a piece without an animator logs nothing at setup.
    if (!_animator) _animator.Reset(GetComponent<engine::Animator>());
}

void SceneryReveal::StartAction(std::string_view parameter) {
    OwnBool(parameter, true);
    HideIndicator();
    ItemFirstChild(true);
}

void SceneryReveal::ShowMoving(std::string_view itemParameter) {
    ItemTappable(true);
    ItemSprite(true);
    ItemBool(itemParameter, true);
    // Clears the fixed "Action" flag, which undoes StartAction only where that was called with the
    // same name.
    OwnBool("Action", false);
}

} // namespace game
