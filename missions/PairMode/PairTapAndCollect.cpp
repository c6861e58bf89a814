/*
 * Carries one item from tap to collection. A tap starts the mark and, once, a wait that polls the
 * manager's pair signal; the signal leads to Collect, which takes the item off the manager's lists
 * and starts Rise. When the rise ends, _canJump lets OnPhysicsStep call Fly until the item is
 * close enough for Arrive, whose pulse ends in TheMomentBeforeDestroy. That last step stores the
 * found flag, raises the entry's count and, for the last item of a kind, sends off the diamond.
 * OnCreate and OnFirstFrame rebuild the same state from the stored flags at a load.
 */
#include "missions/PairMode/PairTapAndCollect.h"
#include "core/Helpers/OptionalReference.h"

#include "core/Managers/DiamondManager.h"
#include "core/Managers/GameManager.h"
#include "core/UI/ItemPopUp.h"
#include "core/UI/ItemTrailVFX.h"
#include "core/UI/PanZoom.h"
#include "core/UI/Scaler.h"
#include "core/UI/SnapToScroll.h"
#include "core/UI/TargetUI.h"
#include "missions/PairMode/PairManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Prefs;
using engine::Ref;
using engine::Vec3;

namespace {

// The children addressed by index (1 count text, 4 diamond, 5 tick) hang under the parent of the
// TargetUI object, or under that object itself when it has no parent.
engine::Object* EntryRoot(TargetUI& entry) {
    engine::Object& o = entry.object();
    return o.parent() ? o.parent() : &o;
}

void SetChildText(engine::Object& root, int index, const std::string& text) {
    if (root.childCount() <= index) return;
    if (auto* t = root.GetChild(index)->GetComponent<engine::Text>()) t->text = text;
}

} // namespace

// ---------------- found flags ----------------

std::string PairTapAndCollect::FoundKey() const { return object().name() + uniqueID; }

// Read from the store at each call, so items with the same object name see the flag as soon as one
// of them sets it.
int PairTapAndCollect::IsFounded() {
    _isFounded = Prefs::GetInt(object().name(), 0);
    return _isFounded;
}

void PairTapAndCollect::IsFounded(int value) {
    _isFounded = value;
    Prefs::SetInt(object().name(), value);
}

// Kept per item, unlike IsFounded: two items of one name differ here through uniqueID.
int PairTapAndCollect::IsFoundedSelf() {
    _isFoundedSelf = Prefs::GetInt(FoundKey(), 0);
    return _isFoundedSelf;
}

void PairTapAndCollect::IsFoundedSelf(int value) {
    _isFoundedSelf = value;
    Prefs::SetInt(FoundKey(), value);
}

// ---------------- set-up ----------------

void PairTapAndCollect::OnCreate() {
    // Kept because Rise and Fly move the item; the pop-up is given this resting place.
    _firstPos = transform().position();
    _spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    if (_spriteRenderer) _sprite = _spriteRenderer->sprite;
    _boxCollider.Reset(GetComponent<engine::TapArea>());
    // Without its own id the found key would be the kind's key.
    if (uniqueID.empty()) engine::Log::Warning("Pair item \"" + object().name() + "\" has no uniqueID");
    // Each item of a kind writes the same total, and each found one adds itself to MyCount. With
    // four items, two of them found, the entry starts at 2 of 4.
    if (!targetUI) return;
    targetUI->TotalCount(KindSize());
    if (IsFounded() == 1 || IsFoundedSelf() == 1) targetUI->MyCount += 1;
}

void PairTapAndCollect::OnFirstFrame() {
    // Either flag hides the item: its own, or the one its completed kind left under the shared
    // name.
    if (IsFounded() == 1 || IsFoundedSelf() == 1) object().SetActive(false);
}

// ---------------- the tap and the signal ----------------

void PairTapAndCollect::OnPointerDown(engine::PointerEvent* /*event*/) {
    StartRoutine(Mark());
    // One collection per item, however often it is tapped while it waits.
    if (!waiting_) StartRoutine(WaitForPair());
    // The tap lowers the signal before the manager hears of the mark. If this is the second item
    // of the waiting kind, the manager raises it again in the next frame, for both waits.
    if (auto* pm = PairManager::Instance.Get()) {
        pm->isItemPaired = false;
        pm->ItemMarked(*this);
    }
}

// Inactive items are searched too, so the total does not shrink as found ones are hidden. The item
// counts itself, which makes 1 the smallest result.
int PairTapAndCollect::KindSize() const {
    int size = 0;
    for (auto* item : object().engine().FindObjectsOfType<PairTapAndCollect>(true)) size += item->targetUI == targetUI;
    return size;
}

// Stopping the routines cuts WaitForPair off before it can clear waiting_, so the flag is cleared
// here; left up, it would keep the next tap from starting a new wait.
void PairTapAndCollect::LetGo() {
    StopAllRoutines();
    waiting_ = false;
    shake_.Kill(true);
    if (_whiteCircle) _whiteCircle->SetActive(false);
}

void PairTapAndCollect::OnPointerUp(engine::PointerEvent* /*event*/) {
    // Once collected (tap area off) a late release must not stop the flight halfway for good.
    if (!_boxCollider || _boxCollider->enabled) _canJump = false;
}

// The circle goes off for one frame and comes back at the item's current position, so a repeated
// tap shows as a fresh mark.
engine::Routine PairTapAndCollect::Mark() {
    if (_whiteCircle) _whiteCircle->SetActive(false);
    co_await engine::NextFrame{};
    // A new mark shakes from the item's own rotation, not from the middle of the last shake.
    shake_.Kill(true);
    shake_ = tween::ShakeRotation(transform(), 10, 20, 3, 40, true).Handle();
    if (_whiteCircle) {
        _whiteCircle->transform().SetPosition(transform().position());
        _whiteCircle->SetActive(true);
    }
}

// Without a manager the condition stays false and the item goes on waiting. waiting_ drops before
// Collect, so the item no longer reports itself as waiting while the manager handles
// ItemCollected.
engine::Routine PairTapAndCollect::WaitForPair() {
    waiting_ = true;
    engine::WaitUntil paired{[] {
        auto* pm = PairManager::Instance.Get();
        return pm && pm->isItemPaired;
    }};
    co_await paired;
    waiting_ = false;
    Collect();
}

void PairTapAndCollect::OnPhysicsStep() {
    // Development key Q gives the pair signal.
    if (GameManager::DevelopmentMode() && engine::Input::GetKeyDown(engine::Key::Q))
        if (auto* pm = PairManager::Instance.Get()) pm->isItemPaired = true;
    // Movement runs in the physics step, which is why Fly scales by the fixed step time.
    if (_canJump) Fly();
}

// ---------------- collection ----------------

void PairTapAndCollect::Collect() {
    auto* pm = PairManager::Instance.Get();
    if (!pm) return;
    engine::Log::Info("yea");
    // Also tells OnPointerUp that the item is collected: from here on a release leaves _canJump
    // alone.
    if (_boxCollider) _boxCollider->enabled = false;
    // The item must leave the search list before ItemCollected, since an area counts as emptied
    // only when no listed item lies under it.
    pm->RemoveItemFromLists(&transform());
    pm->ItemCollected(*this);
    if (pm->itemClick) pm->itemClick->Play();
    if (auto* s = services::Services::TryCurrent()) s->haptics().Play(services::HapticPreset::Success);
    pm->canPopupDestroy = true;
    if (targetUI) SnapToScroll::SnapToScrollBar.Raise(targetUI->object().rectTransform());
    if (pm->trailVFX) {
        engine::Object* trail =
            engine::Instantiate(pm->trailVFX->object(), transform().position(), engine::Quat::Identity());
        _itemTrailVFX.Reset(trail->GetComponent<ItemTrailVFX>());
        if (_itemTrailVFX) _itemTrailVFX->target.Reset(&transform());
        // Without a Scaler the trail keeps a scale of 1.
        float s = Scaler::Instance ? Scaler::Instance->trailOptimalScale : 1.0f;
        trail->transform().SetLocalScale({s, s, s});
    }
    pm->CollectableClicked(object().tag());
    Rise();
    // Only the step from 0 to 1 is made here, and stored; other tutorial numbers stay as they are.
    if (pm->tutorialNumber == 0) {
        pm->tutorialNumber = 1;
        Prefs::SetInt("TutorialNumber", 1);
    }
}

// Lifts the item by 0.9 while its width and height grow by half, so a scale of 0.4 goes to 0.6.
// The flight waits for the end of the lift, as _canJump is set only there; the reference is
// checked because the item may be gone by then.
void PairTapAndCollect::Rise() {
    engine::Transform& t = transform();
    Vec3 s = t.localScale();
    tween::Scale(t, Vec3{1.5f * s.x, 1.5f * s.y, 0}, 0.3f);
    if (_spriteRenderer) {
        _spriteRenderer->sortingLayerName = "StoryCanvas";
        _spriteRenderer->sortingOrder = 200;
    }
    Ref<PairTapAndCollect> self(this);
    tween::MoveY(t, t.position().y + 0.9f, 0.3f).Ease(tween::Easing::OutQuad).WhenDone([self] {
        if (!self) return;
        self->_canJump = true;
        self->PopUp();
        if (auto* pm = PairManager::Instance.Get()) pm->canPopupDestroy = true;
    });
}

// One step toward the entry, whose position is read anew each time, so a scrolling list is
// followed. At speed 10 and a step of 0.02 the item moves 0.2. Within 0.25 it has arrived. Without
// a manager the speed is 0 and the item stays where it is.
void PairTapAndCollect::Fly() {
    if (!targetUI) {
        _canJump = false;
        return;
    }
    Vec3 entry = targetUI->transform().position();
    Vec3 pos = transform().position();
    Vec3 offset = entry - pos;
    float d = offset.Length();
    if (d <= 0.25f) {
        Arrive();
        return;
    }
    float speed = PairManager::Instance ? PairManager::Instance->speed : 0;
    Vec3 direction = d > 0.00001f ? offset / d : Vec3{};
    transform().SetPosition(pos + direction * (engine::Time::fixedDeltaTime() * speed));
}

// Only the sprite is hidden here. The object stays active until the entry's pulse, out and back,
// is over, because the tag search in TheMomentBeforeDestroy still counts this item.
void PairTapAndCollect::Arrive() {
    if (_spriteRenderer) _spriteRenderer->enabled = false;
    if (_itemTrailVFX) _itemTrailVFX->object().SetActive(false);
    Vec3 s = targetUI->transform().lossyScale();
    Ref<PairTapAndCollect> self(this);
    tween::Scale(targetUI->transform(), Vec3{s.x + 1.35f, s.y + 1.35f, s.z + 1.35f}, 0.15f)
        .Loops(2, tween::LoopMode::Yoyo)
        .WhenDone([self] {
            if (self) self->TheMomentBeforeDestroy();
        });
    if (auto* pm = PairManager::Instance.Get())
        if (pm->_confettiItem) {
            pm->_confettiItem->transform().SetPosition(targetUI->transform().position());
            pm->_confettiItem->Play();
        }
    // Ends the calls to Fly; otherwise the next physics step would arrive again and count the item
    // twice.
    _canJump = false;
}

// ---------------- bound operations ----------------

void PairTapAndCollect::PopUp() {
    if (!_popUpItems) return;
    auto* pm = PairManager::Instance.Get();
    // A pair rises together: the pop-up before this one would never be taken by a press.
    if (pm && pm->_popUpItem) engine::Destroy(pm->_popUpItem.Get());
    engine::Object* popup = ShowItemPopUp(*_popUpItems, _firstPos, _sprite, objectName, targetUI.Get(), _panZoom.Get());
    popped_ = true;
    // The count this item makes: its partner, popped and still on its way, counts before it.
    if (targetUI && popup->childCount() > 2)
        if (auto* count = popup->GetChild(2)->GetComponent<engine::Text>()) {
            // With MyCount at 2 of 4, the first of a pair shows 3/4; the second finds the first
            // popped but not yet stored as found, so it shows 4/4. Once stored, an item is already
            // in MyCount and must not be added again.
            int before = 0;
            for (auto* other : object().engine().FindObjectsOfType<PairTapAndCollect>())
                before += other != this && other->targetUI == targetUI && other->popped_ && other->IsFoundedSelf() != 1;
            count->text = std::to_string(targetUI->MyCount + 1 + before) + "/" + std::to_string(targetUI->TotalCount());
        }
    popUpInstantiate.Reset(popup);
    if (pm) pm->_popUpItem.Reset(popup);
}

void PairTapAndCollect::TheMomentBeforeDestroy() {
    // Stored only on arrival: an item still in flight when a visit ends is there to be found again
    // at the next load.
    IsFoundedSelf(1);
    if (targetUI) {
        engine::Object& e = *EntryRoot(*targetUI);
        targetUI->MyCount += 1;
        SetChildText(e, 1, std::to_string(targetUI->MyCount) + "/" + std::to_string(targetUI->TotalCount()));
        // The last item of its kind: only it and the kind's entry still carry the tag.
        if (object().engine().FindObjectsWithTag(object().tag()).size() == 2) {
            IsFounded(1);
            // The tick is fetched before the diamond is moved to another parent, which would shift
            // the tick from index 5 to 4.
            if (e.childCount() > 5) {
                engine::Object* tick = e.GetChild(5);
                tick->SetActive(true);
                Vec3 s = targetUI->transform().lossyScale();
                Ref<engine::Object> root(&e);
                tween::Scale(tick->transform(), Vec3{s.x + 0.35f, s.y + 0.35f, s.z + 0.35f}, 0.15f)
                    .Loops(2, tween::LoopMode::Yoyo)
                    .WhenDone([root] {
                        // A completed entry moves behind its siblings once the tick's pulse is
                        // over.
                        if (root) root->SetAsLastSibling();
                    });
            }
            auto* wallet = DiamondManager::Instance.Get();
            if (wallet && e.childCount() > 4) {
                engine::Object* diamond = e.GetChild(4);
                wallet->tempDiamond.Reset(diamond);
                auto* trail = diamond->GetComponent<engine::TrailRenderer>();
                if (trail) trail->enabled = true;
                if (wallet->diamondHolder) diamond->SetParent(wallet->diamondHolder.Get());
                if (trail && Scaler::Instance) trail->startWidth = Scaler::Instance->diamondTrailOptimalScale;
                // Without a target image the diamond is tweened to its own place, so AddDiamond
                // still follows after the same 0.5.
                Vec3 to = wallet->diamondImage ? wallet->diamondImage->transform().position() : diamond->transform().position();
                tween::Move(diamond->transform(), to, 0.5f).Ease(tween::Easing::OutQuad).WhenDone([] {
                    if (auto* w = DiamondManager::Instance.Get()) w->AddDiamond();
                });
            }
        }
    }
    // Comes last, after the tag search that has to include this item.
    object().SetActive(false);
}

void PairTapAndCollect::Reflect(engine::TypeInfo<PairTapAndCollect>& t) {
    t.Field("targetUI", &PairTapAndCollect::targetUI)
        .Field("objectName", &PairTapAndCollect::objectName)
        .Field("uniqueID", &PairTapAndCollect::uniqueID)
        .Field("_popUpItems", &PairTapAndCollect::_popUpItems)
        .Field("_whiteCircle", &PairTapAndCollect::_whiteCircle)
        .Field("_panZoom", &PairTapAndCollect::_panZoom)
        .Method("PopUp", &PairTapAndCollect::PopUp)
        .Method("TheMomentBeforeDestroy", &PairTapAndCollect::TheMomentBeforeDestroy);
    OptionalReference(t, "_popUpItems", "a pair map without a pop-up template shows no name pop-up (the tap returns early)");
}

} // namespace game
