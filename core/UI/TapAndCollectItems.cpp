/*
 * Carries a hidden item from set-up through the tap to its arrival at its list entry. Initialize
 * has to run before TargetUISettingsOnStart, which walks the same-tag objects that Initialize
 * gathered. A tap saves the found flag, updates the counters and starts a rise; when the rise
 * ends, the item is either hidden or released through _canJump, and the physics steps then fly it
 * to the entry. The saved flag is also what hides the item and refuses its taps after a later
 * load.
 */
#include "core/UI/TapAndCollectItems.h"
#include "core/Helpers/OptionalReference.h"


#include "core/Helpers/Compass.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/ItemPopUp.h"
#include "core/UI/ItemTrailVFX.h"
#include "core/UI/PanZoom.h"
#include "core/UI/Scaler.h"
#include "core/UI/SnapToScroll.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Sorting.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "rewards/ChestRewardManager.h"

namespace game {

using engine::Prefs;
using Levels = SceneController::Levels;

// ---------------- found flags ----------------

int TapAndCollectItems::IsFoundedSelf() {
    // Each call reads the store and the member only mirrors the last value; an absent key reads as
    // 0, which means not found.
    _isFoundedSelf = Prefs::GetInt(object().name() + uniqueID, 0);
    return _isFoundedSelf;
}

void TapAndCollectItems::IsFoundedSelf(int value) {
    _isFoundedSelf = value;
    Prefs::SetInt(object().name() + uniqueID, value);
}

int TapAndCollectItems::IsFounded() {
    _isFounded = Prefs::GetInt(object().name(), 0);
    return _isFounded;
}

// ---------------- set-up ----------------

void TapAndCollectItems::OnCreate() {
    // These three carry the animator on their own object, other animated people on their first
    // child. Without a child the reference stays empty, so the tap tests it before use.
    const std::string& n = object().name();
    if (n == "Zombie" || n == "Princess" || n == "Thief")
        _animatedPeopleAnimator.Reset(GetComponent<engine::Animator>());
    else if (isAnimatedPeople && object().childCount() > 0)
        _animatedPeopleAnimator.Reset(object().GetChild(0)->GetComponent<engine::Animator>());
}

void TapAndCollectItems::OnEnable() {
    // Listens from the first enable until destroyed, also while disabled.
    if (houseListening_.on) return;
    // Set before subscribing, so that a later enable returns above and does not add each handler a
    // second time.
    houseListening_.on = true;
    IsHouseOn.Subscribe(this, [this] { isHouseOn = true; });
    IsHouseOff.Subscribe(this, [this] { isHouseOn = false; });
}

ItemSetUp::ItemSetUp(const engine::Engine& engine, const std::vector<engine::Ref<engine::Object>>& allTaggedObjects) {
    panZoom.Reset(engine.FindObjectOfType<PanZoom>());
    camera.Reset(engine.mainCamera());
    // Dead references are dropped here, but an object can still die after set-up, which is why
    // TargetUISettingsOnStart tests each one again.
    for (auto& o : allTaggedObjects)
        if (o) byTag[o->tag()].push_back(o);
}

void TapAndCollectItems::Initialize(const std::vector<engine::Ref<engine::Object>>& allTaggedObjects) {
    Initialize(ItemSetUp(object().engine(), allTaggedObjects));
}

void TapAndCollectItems::Initialize(const ItemSetUp& scene) {
    coll.Reset(GetComponent<engine::TapArea>());
    // An animated person gets no sprite renderer or sprite here, so WaitForJump raises its sorting
    // group instead.
    if (!isAnimatedPeople) {
        _spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
        if (_spriteRenderer) _sprite = _spriteRenderer->sprite;
    }
    _panZoom = scene.panZoom;
    _camera = scene.camera;
    // Kept because the rise and the flight move the transform, while PopUp still needs the place
    // where the item was set up.
    _firstPos = transform().position();
    auto it = scene.byTag.find(object().tag());
    if (it != scene.byTag.end())
        myTypeItems = it->second;
    else
        myTypeItems.clear();
}

// Entries and items of one kind share a tag, and the rect transform tells them apart. One entry
// and four items under a tag give totalCount 4 and that entry as targetUI; with several entries
// the last one wins.
void TapAndCollectItems::TargetUISettingsOnStart() {
    totalCount = 0;
    bool hasEntry = false;
    for (auto& o : myTypeItems) {
        if (!o) continue;
        if (o->rectTransform()) {
            targetUI.Reset(o->GetComponent<TargetUI>());
            hasEntry = true;
        } else {
            ++totalCount;
        }
    }
    if (!hasEntry) targetUI.Reset();
    // Each item adds only itself, so the entry's count is complete once the found items of its
    // kind have run this, and a second run for the same item would count it twice.
    if (IsFoundedSelf() == 1 && targetUI) targetUI->MyCount += 1;
    if (targetUI) targetUI->TotalCount(totalCount);
}

void TapAndCollectItems::OnFirstFrame() { StartRoutine(HideIfFound()); }

engine::Routine TapAndCollectItems::HideIfFound() {
    // A found item stays visible for this half second; OnPointerDown reads the saved flag itself,
    // so such an item cannot be collected again meanwhile.
    co_await engine::Wait{0.5};
    if (IsFounded() == 1 || IsFoundedSelf() == 1) object().SetActive(false);
    if (isBalloon)
        if (auto* o = object().engine().FindWithTag("BalloonPopSound"))
            _popSound.Reset(o->GetComponent<engine::AudioSource>());
}

// ---------------- the tap ----------------

bool TapAndCollectItems::HouseGateBlocks() const {
    // The gate matters only while an interior is open. A map item is then blocked if either house
    // is active, an item of one house if the other house is active, and an item with both flags is
    // let through. For example, isHouseItem alone with only house1Active set passes, with
    // house2Active set it is blocked.
    if (!isHouseOn) return false;
    auto* gm = GameManager::Instance.Get();
    if (!gm) return false;
    if (!isHouseItem && !isHouseItem2) return gm->house1Active || gm->house2Active;
    if (isHouseItem && isHouseItem2) return false;
    if (isHouseItem) return gm->house2Active;
    return gm->house1Active;
}

void TapAndCollectItems::LogMissingEntry() {
    // Once per kind and map scene.
    auto* gm = GameManager::Instance.Get();
    // The manager's instance ID is part of the key because the set is static and outlives a scene:
    // the same kind may warn again under another manager.
    std::string key = std::to_string(gm ? gm->GetInstanceID() : 0) + "/" + object().tag();
    if (!warnedMissingEntries_.insert(key).second) return;
    engine::Log::Warning("No list entry for the items tagged \"" + object().tag() + "\"");
}

void TapAndCollectItems::OnPointerDown(engine::PointerEvent* /*event*/) {
    auto* gm = GameManager::Instance.Get();
    // A true canClickItems stops the tap. The found flag is tested as well, so a second tap during
    // the rise cannot count the item twice.
    if (!gm || gm->canClickItems || IsFoundedSelf() == 1) return;
    if (HouseGateBlocks()) return;

    // House bookkeeping, skipped where the map has no live house progress.
    if (isHouseItem || isHouseItem2) {
        if (auto* houses = HouseUI::Instance.Get()) {
            // An item with both flags counts for the first house. The same index tells
            // DeleteFromManagerList which house's list to use.
            int which = isHouseItem ? 0 : 1;
            if (which == 0)
                houses->CurrentHouse1Item(houses->_currentHouseItem + 1);
            else
                houses->CurrentHouse2Item(houses->_currentHouse2Item + 1);
            if (myHouseItem) {
                myHouseItem->Found(1);
                myHouseItem->DeleteFromManagerList(which);
            }
        }
    }

    // Saved before the counters change, so from here on a repeated tap ends at the test at the
    // top.
    IsFoundedSelf(1);
    if (isTutorialItem && object().childCount() > 0) object().GetChild(0)->SetActive(false);

    // The call below may run code that destroys this item or the manager. The references notice
    // that, and the return keeps the rest from touching a dead object.
    engine::Ref<TapAndCollectItems> self(this);
    engine::Ref<GameManager> manager(gm);
    gm->CollectableClicked(object().tag());
    if (!self || !manager) return;

    bool hasEntry = static_cast<bool>(targetUI);
    if (hasEntry)
        targetUI->OnMyObjectCollected();
    else
        LogMissingEntry();

    float count = gm->TotalItemCount();
    // The test is for equality, so the flag is set only by a tap after which the count reads
    // exactly 36.
    if (Prefs::GetInt("ChestRewardReady", 0) == 0 && count == 36.0f) Prefs::SetInt("ChestRewardReady", 1);
    if (auto* chest = gm->chestScript.Get()) {
        const LevelDatasBase* record = GameManager::Record();
        bool worlds = record && record->levelType == Levels::WORLDS;
        // On a WORLDS map the chest moves on only from the 36th item: a count of 35 adds nothing,
        // 36 adds one. On other maps, or without a record, each tap adds one.
        if (!worlds || count > 35) chest->ProgressCount(chest->ProgressCount() + 1);
    }

    if (!isHouseItem && !isHouseItem2) gm->RemoveItemFromLists(this);

    // The item stays active for its rise and flight, so its tap area has to go off separately.
    if (coll) coll->enabled = false;
    if (gm->itemClick) gm->itemClick->Play();
    if (auto* s = services::Services::TryCurrent()) s->haptics().Play(services::HapticPreset::Success);
    gm->canPopupDestroy = true;

    if (hasEntry) {
        // The list may still be scrolling while the item flies; JumpToUI copes because it reads
        // the entry's position anew on each step.
        SnapToScroll::SnapToScrollBar.Raise(targetUI->object().rectTransform());
        if (gm->trailVFX) {
            engine::Object* trail = engine::Instantiate(gm->trailVFX->object(), transform().position(),
                                                        engine::Quat::Identity());
            _itemTrailVFX.Reset(trail->GetComponent<ItemTrailVFX>());
            if (_itemTrailVFX) _itemTrailVFX->target.Reset(&transform());
            if (auto* scaler = Scaler::Instance.Get()) {
                float s = scaler->trailOptimalScale;
                trail->transform().SetLocalScale({s, s, s});
            }
        }
    }

    if (isAnimatedPeople && _animatedPeopleAnimator) _animatedPeopleAnimator->SetEnabled(false);
    if (isBalloon) {
        // HideIfFound looks the sound up half a second after the first frame, so a quicker tap
        // finds none and pops silently.
        if (_popSound) _popSound->Play();
        if (object().childCount() > 0) object().GetChild(0)->SetActive(false);
    }

    WaitForJump();

    if (gm->tutorialNumber == 0 && object().name() == "Level5/Teapot") {
        gm->tutorialNumber += 1;
        Prefs::SetInt("TutorialNumber", gm->tutorialNumber);
    }

    if (auto* compass = Compass::Instance.Get()) compass->isItemActive = false;
    if (gm->_circleCompassInstantiated) engine::Destroy(gm->_circleCompassInstantiated.Get());
}

// ---------------- rise and flight ----------------

void TapAndCollectItems::WaitForJump() {
    engine::Transform& t = transform();
    engine::Vec3 scale = t.localScale();
    // The target is relative to the present scale: an item at 0.5 grows to 0.9 in x and y.
    tween::Scale(t, engine::Vec3{1.8f * scale.x, 1.8f * scale.y, 0}, 0.3f);
    if (!isAnimatedPeople) {
        if (_spriteRenderer) {
            _spriteRenderer->sortingLayerName = "StoryCanvas";
            _spriteRenderer->sortingOrder = 200;
        }
    } else if (auto* group = GetComponent<engine::SortingGroup>()) {
        group->sortingOrder = 500;
    }
    tween::MoveY(t, t.position().y + 0.9f, 0.3f).Ease(tween::Easing::OutQuad);

    engine::Ref<TapAndCollectItems> self(this);
    // The reference is a parameter, not a capture: the coroutine frame keeps a copy of its
    // parameters, while the captures of this temporary lambda would be gone after the first
    // suspension.
    [](engine::Ref<TapAndCollectItems> item) -> engine::Async {
        // Matches the 0.3 seconds of both tweens. With a shorter delay JumpToUI would set the
        // position while the upward tween still writes it.
        co_await engine::Delay{300};
        // A scene change during the rise leaves nothing to do.
        if (!item) co_return;
        if (item->targetUI)
            item->_canJump = true;
        else
            item->object().SetActive(false);
    }(self);
}

void TapAndCollectItems::OnPhysicsStep() {
    if (_canJump) JumpToUI();
}

void TapAndCollectItems::JumpToUI() {
    // The entry can disappear between the tap and the arrival; the item is then hidden where it
    // is.
    if (!targetUI) {
        _canJump = false;
        object().SetActive(false);
        return;
    }
    engine::Vec3 entry = targetUI->transform().position();
    engine::Vec3 pos = transform().position();
    float d = engine::Vec3::Distance(entry, pos);
    // Each step covers a fraction of the remaining way, so the item may never land exactly on the
    // entry; this distance counts as arrival.
    if (d <= 0.25f) {
        targetUI->ScaleAnim();
        if (!isAnimatedPeople && _spriteRenderer) _spriteRenderer->enabled = false;
        if (_itemTrailVFX) engine::Destroy(&_itemTrailVFX->object());
        if (auto* gm = GameManager::Instance.Get())
            if (gm->_confettiItem) {
                gm->_confettiItem->transform().SetPosition(entry);
                gm->_confettiItem->Play();
            }
        _canJump = false;
        object().SetActive(false);
        return;
    }
    float speed = 0;
    if (auto* gm = GameManager::Instance.Get()) speed = gm->speed;
    // The ramp gains 5 per second and so is full after 0.2 seconds. With a speed of 0.2 and a ramp
    // of 0.5 the fraction is 0.1, and an item 4 units away moves 0.4 in that step.
    acce += engine::Time::fixedDeltaTime() * 5;
    float t = engine::Clamp01(speed * engine::Clamp01(acce));
    transform().SetPosition(pos + (entry - pos) * t);
}

// ---------------- bound operations ----------------

void TapAndCollectItems::PopUp() {
    if (!_popUpItems) return;
    engine::Object* popup = ShowItemPopUp(*_popUpItems, _firstPos, _sprite, objectName, targetUI.Get(), _panZoom.Get());
    popUpInstantiate.Reset(popup);
    if (auto* gm = GameManager::Instance.Get()) gm->_popUpItem.Reset(popup);
}

void TapAndCollectItems::DeleteHouseItem() {
    if (!myHouseItem) return;
    // Marks the item found and removes it from its house's list as the tap does, but leaves the
    // house counters alone.
    if (isHouseItem) {
        myHouseItem->Found(1);
        myHouseItem->DeleteFromManagerList(0);
    } else if (isHouseItem2) {
        myHouseItem->Found(1);
        myHouseItem->DeleteFromManagerList(1);
    }
}

void TapAndCollectItems::TheMomentBeforeDestroy() { object().SetActive(false); }

void TapAndCollectItems::Reflect(engine::TypeInfo<TapAndCollectItems>& t) {
    t.Field("_popUpItems", &TapAndCollectItems::_popUpItems)
        .Field("objectName", &TapAndCollectItems::objectName)
        .Field("isHouseItem", &TapAndCollectItems::isHouseItem)
        .Field("isHouseItem2", &TapAndCollectItems::isHouseItem2)
        .Field("isBalloon", &TapAndCollectItems::isBalloon)
        .Field("isAnimatedPeople", &TapAndCollectItems::isAnimatedPeople)
        .Field("myHouseItem", &TapAndCollectItems::myHouseItem)
        .Field("uniqueID", &TapAndCollectItems::uniqueID)
        .Field("isTutorialItem", &TapAndCollectItems::isTutorialItem)
        .Method("PopUp", &TapAndCollectItems::PopUp)
        .Method("DeleteHouseItem", &TapAndCollectItems::DeleteHouseItem)
        .Method("TheMomentBeforeDestroy", &TapAndCollectItems::TheMomentBeforeDestroy);
    // The condition is true for an item with neither house flag. The unary plus turns the lambda
    // into a plain function pointer.
    OptionalReference(t, "myHouseItem", "only a house item has a found marker",
                      +[](const TapAndCollectItems& i) { return !i.isHouseItem && !i.isHouseItem2; });
}

} // namespace game
