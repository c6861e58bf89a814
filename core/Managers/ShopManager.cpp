/*
 * Runs the two hint tools, magnifier and compass, from their saved counts to the effect of a
 * button press. A press with no count left asks the RewardManager for one; otherwise it picks a
 * target among the unfound items and spends one use through the count setter. The preferences hold
 * the counts, the getters copy them into the fields, and the setters also bring the number texts
 * up to date. Item lists, house state and the current circle live in GameManager, so both buttons
 * do nothing without it.
 */
#include "core/Managers/ShopManager.h"
#include "core/Helpers/OptionalReference.h"
#include "core/Helpers/SaveValues.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Managers/EventManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/MagnifierTutorial.h"
#include "core/Managers/SceneController.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/Helpers/Compass.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UiText.h"
#include "platform/tween/Tweens.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/RewardManager.h"

namespace game {

using engine::Prefs;
using engine::Ref;
using engine::Transform;
using engine::Vec3;

namespace {

// Switches the parent of the number, not the number itself. ShowCount switches the number, so a
// text refresh while the parent is hidden does not bring it back on screen.
void ShowParent(const Ref<engine::Object>& child, bool show) {
    if (child && child->parent()) child->parent()->SetActive(show);
}

// A tool button's number: the counters write only the texts that show, so a number that
// shows again is written here with the held count.
void WriteCount(const Ref<engine::Object>& numbers, int count) {
    if (!numbers) return;
    if (auto* text = numbers->GetComponent<engine::Text>()) text->text = std::to_string(count);
}

// A count of 0 or less hides the number, while 3 shows it and writes "3". The text is written in
// both cases.
void ShowCount(const Ref<engine::Object>& numbers, int count) {
    if (!numbers) return;
    numbers->SetActive(count > 0);
    WriteCount(numbers, count);
}

void SendToolEvent(const char* name) {
    if (auto* analytics = AnalyticsManager::instance.Get()) analytics->CustomEvent(name);
}

// Takes the Ref by value because the coroutine outlives the call that starts it, and tests it
// again after the wait, since the shop can be gone 1500 ms later.
engine::Async RefreshAfter(Ref<ShopManager> shop) {
    co_await engine::Delay{1500};
    if (shop) shop->UpdateSpecialSkillTexts();
}

} // namespace

// ---- counts ----

int ShopManager::MagnifyingGlassCount() {
    magnifyingGlassCount = SaveCount("MagnifyingGlassCount");
    return magnifyingGlassCount;
}

// The old value is read before the write, as the comparison below needs it. Going from 3 to 2
// refreshes the texts at once; going from 2 to 3, or writing 2 over 2, refreshes them after the
// delay.
void ShopManager::MagnifyingGlassCount(int value) {
    int old = Prefs::GetInt("MagnifyingGlassCount", 0);
    Prefs::SetInt("MagnifyingGlassCount", value);
    magnifyingGlassCount = value;
    if (value < old)
        UpdateSpecialSkillTexts();
    else
        RefreshTextsLater();
}

int ShopManager::CompassCount() {
    compassCount = SaveCount("CompassCount");
    return compassCount;
}

// Follows the magnifier's setter: spending a compass shows at once, while a gain or an unchanged
// value shows 1500 ms later.
void ShopManager::CompassCount(int value) {
    int old = Prefs::GetInt("CompassCount", 0);
    Prefs::SetInt("CompassCount", value);
    compassCount = value;
    if (value < old)
        UpdateSpecialSkillTexts();
    else
        RefreshTextsLater();
}

void ShopManager::RefreshTextsLater() { RefreshAfter(Ref<ShopManager>(this)); }

// ---- lifecycle ----

void ShopManager::OnCreate() {
    // The camera is looked up here because Reflect does not list _camera among the fields.
    Instance = this;
    _camera = engine::Camera::main();
    UpdateSpecialSkillTexts();
}

// The first three handles go into subscriptions_ for OnDisable to release. The two count events
// are emptied there with Clear instead, so their handles are not kept.
void ShopManager::OnEnable() {
    subscriptions_.push_back(EventManager::SpecialSkillsSetup.Subscribe(this, [this] { OnFirstTutorial(); }));
    subscriptions_.push_back(
        EventManager::UpdateSpecialSkillTexts.Subscribe(this, [this] { UpdateSpecialSkillTexts(); }));
    subscriptions_.push_back(EventManager::UpdateCompassItem.Subscribe(this, [this] { UpdateCompassItem(); }));
    // Adds through the setter, so a gain from 2 to 3 is saved now and its number appears with the
    // delayed refresh.
    EventManager::IncreaseCompassCount.Subscribe(this, [this] { CompassCount(engine::SaturatingAdd(CompassCount(), 1)); });
    EventManager::IncreaseMGCount.Subscribe(this, [this] { MagnifyingGlassCount(engine::SaturatingAdd(MagnifyingGlassCount(), 1)); });
}

// Takes the handlers off again, because OnEnable adds them on each enable and a second round would
// otherwise handle one event twice.
void ShopManager::OnDisable() {
    for (auto& s : subscriptions_) s.Unsubscribe();
    subscriptions_.clear();
    EventManager::IncreaseCompassCount.Clear();
    EventManager::IncreaseMGCount.Clear();
}

void ShopManager::OnFirstFrame() {
    // Covers a player still at tutorial 0 on scene 1. OnFirstTutorial also runs whenever
    // SpecialSkillsSetup is raised.
    if (Prefs::GetInt("TutorialNumber", 0) == 0 && object().engine().activeSceneNumber() == 1) OnFirstTutorial();
}

// ---- closest item ----

Transform* ShopManager::GetClosestItem(const std::vector<Ref<TapAndCollectItems>>& items) {
    // Distances are measured from refPos when it is set, else from the camera, else from the
    // origin.
    Vec3 r = refPos ? refPos->position() : (_camera ? _camera->transform().position() : Vec3{});
    auto* gm = GameManager::Instance.Get();
    // On WORLDS with a total below 15, the items in interactableItems are passed over: a total of
    // 14 skips them, 15 does not.
    bool early = gm && SceneController::activeLevel() == SceneController::Levels::WORLDS && gm->TotalItemCount() < 15;
    TapAndCollectItems* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : items) {
        auto* item = ref.Get();
        // Empty references and found items never become the target, so a list holding nothing else
        // gives null.
        if (!item || item->IsFoundedSelf() == 1) continue;
        if (early && std::any_of(gm->interactableItems.begin(), gm->interactableItems.end(),
                                 [&](const Ref<TapAndCollectItems>& i) { return i.Get() == item; }))
            continue;
        float d = Vec3::Distance(r, item->transform().position());
        // Starting from infinity lets the first eligible item win, and the strict comparison keeps
        // the earlier one on a tie: distances 5, 3, 3 pick the second item.
        if (d < bestDistance) {
            bestDistance = d;
            best = item;
        }
    }
    return best ? &best->transform() : nullptr;
}

// The same search over house markers, without the rule for the early WORLDS items. Null means no
// unfound marker is left in the list.
Transform* ShopManager::GetClosestItemHouse(const std::vector<Ref<House2ItemSave>>& items) {
    Vec3 r = refPos ? refPos->position() : (_camera ? _camera->transform().position() : Vec3{});
    House2ItemSave* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : items) {
        auto* marker = ref.Get();
        if (!marker || marker->Found() == 1) continue;
        float d = Vec3::Distance(r, marker->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = marker;
        }
    }
    return best ? &best->transform() : nullptr;
}

// House 1 comes before house 2 when both still hold items. The result can be null even then, if
// the house's position reference is unset, so callers test it.
Transform* ShopManager::Target() {
    auto* gm = GameManager::Instance.Get();
    if (!gm) return nullptr;
    if (auto* t = GetClosestItem(gm->itemListAll)) return t;
    if (!gm->houseItemsRunTime.empty()) return house1Pos.Get();
    if (!gm->houseItems2RunTime.empty()) return house2Pos.Get();
    return nullptr;
}

// ---- magnifier ----

void ShopManager::MagnifyingGlassButton() {
    auto* gm = GameManager::Instance.Get();
    if (!gm) return;
    // The magnifier is refused while the compass is on screen, which keeps the two hints from
    // running together.
    if ((_compass && _compass->activeInHierarchy()) || cantClickSkills) return;

    // On scenes up to 4, stops before spending a use when the map list is empty and both houses
    // are complete, or when the active house is complete. Without a HouseUI both flags stay false
    // and this check lets the press through.
    if (MagnifyingGlassCount() > 0 && object().engine().activeSceneNumber() <= 4) {
        auto* houses = HouseUI::Instance.Get();
        bool h1 = houses && houses->House1Completed() == 1;
        bool h2 = houses && houses->House2Completed() == 1;
        if ((gm->itemListAll.empty() && h1 && h2) || (gm->house1Active && h1) || (gm->house2Active && h2)) return;
    }

    // With no use left the press turns into a reward offer, and it ends here whether or not a
    // RewardManager exists.
    if (MagnifyingGlassCount() <= 0) {
        if (auto* rewards = RewardManager::instance.Get()) rewards->GiveOneMagnifierReward();
        return;
    }

    // Inside a house the interior is moved instead of the camera, so the map path below must not
    // run as well.
    if (gm->houseOn) {
        MagnifyInHouse();
        return;
    }

    if (!_camera) return;
    if (Transform* target = Target()) {
        Vec3 p = target->position();
        // The camera stops 2 units short of the target on z: a target at (3, 4, 0) sends it to (3,
        // 4, -2).
        tween::Move(_camera->transform(), {p.x, p.y, p.z - 2}, 0.5f);
        // GameManager holds one reference for the circle, shared with InstantiateCircle, so the
        // old circle is destroyed before the reference is overwritten.
        if (gm->_circleInstantiated) engine::Destroy(gm->_circleInstantiated.Get());
        if (_magnifyingGlassCirclePrefab)
            gm->_circleInstantiated = engine::Instantiate(*_magnifyingGlassCirclePrefab, p, engine::Quat::Identity());
    }
    // Zooms in and uses a magnifier even with nothing left to aim at.
    tween::OrthographicSize(*_camera, 2, 0.5f);
    UseMagnifier();
}

// Waits as long as the 0.3 s zoom that MagnifyInHouse starts, then moves the interior. If the
// shop, interior or target is gone by then, nothing moves and no magnifier is spent.
engine::Async ShopManager::MoveInteriorLater(Ref<ShopManager> shop, Ref<MoveMap> interior, Ref<Transform> target) {
    co_await engine::Delay{300};
    if (!shop || !interior || !target) co_return;
    interior->MoveToMagnifyGlass(target.Get());
    shop->UseMagnifier();
}

// Expects a GameManager, which MagnifyingGlassButton has already tested. Each early return leaves
// the count as it was.
void ShopManager::MagnifyInHouse() {
    auto* gm = GameManager::Instance.Get();
    // Anything but an active house 1 is treated as house 2, both for the item list and for the
    // interior below.
    bool house1 = gm->house1Active;
    Transform* target = GetClosestItemHouse(house1 ? gm->houseItemsRunTime : gm->houseItems2RunTime);
    if (!target) return;
    // The reveals can enter a house without naming its interior: fall back on the camera's.
    MoveMap* interior = gm->activeMoveMap.Get();
    if (!interior) {
        PanZoom* pan = gm->_panZoom ? gm->_panZoom.Get() : PanZoom::Instance.Get();
        if (pan) interior = house1 ? pan->moveMap.Get() : pan->moveMap2.Get();
    }
    if (!interior || !_camera) return;

    // Read before the tween starts changing the size. At 2.1 the view is near enough to the final
    // 2 to move the interior at once; at 5 the move waits for the zoom.
    bool close = _camera->orthographicSize < 2.2f;
    tween::OrthographicSize(*_camera, 2, 0.3f);
    if (close) {
        interior->MoveToMagnifyGlass(target);
        UseMagnifier();
    } else {
        MoveInteriorLater(Ref<ShopManager>(this), Ref<MoveMap>(interior), Ref<Transform>(target));
    }
}

// Callers have already found the count above zero. The setter sees a lower value, so the number on
// the button drops at once.
void ShopManager::UseMagnifier() {
    MagnifyingGlassCount(MagnifyingGlassCount() - 1);
    MagnifierTutorial::resetMagnifierTutorial.Raise();
    SendToolEvent("MagnifyingGlassButton");
}

// Replaces the current circle with a house circle 5 units further along z than the item: an item
// at (1, 2, 0) gets its circle at (1, 2, 5).
void ShopManager::InstantiateCircle(Transform* item) {
    auto* gm = GameManager::Instance.Get();
    if (!gm || !item || !circleHouse) return;
    if (gm->_circleInstantiated) engine::Destroy(gm->_circleInstantiated.Get());
    gm->_circleInstantiated =
        engine::Instantiate(*circleHouse, item->position() + Vec3{0, 0, 5}, engine::Quat::Identity(), &item->object());
}

// ---- compass ----

void ShopManager::CompassButton() {
    auto* gm = GameManager::Instance.Get();
    if (!gm || cantClickSkills) return;
    // With compasses in hand but an empty map list the press does nothing and keeps the count,
    // even if a house still holds items.
    if (CompassCount() > 0 && gm->itemListAll.empty()) return;
    if (CompassCount() <= 0) {
        if (auto* rewards = RewardManager::instance.Get()) rewards->GiveOneCompassReward();
        return;
    }
    Transform* target = Target();
    // Tested before anything is switched on or paid for, so a press without a target costs
    // nothing.
    if (!target || !_compass) return;
    // Restarts the tally that UpdateCompassItem uses to close the compass.
    tempItemCount = 0;
    _compass->SetActive(true);
    if (auto* compass = Compass::Instance.Get()) {
        compass->timerCheck = true;
        compass->_count = 7;
        compass->target = target;
    }
    CompassCount(CompassCount() - 1);
    SendToolEvent("CompassButton");
}

// Points an open compass at the next target and counts the updates since the button press. The
// first two retarget it and the third closes it; running out of targets closes it sooner.
void ShopManager::UpdateCompassItem() {
    auto* compass = Compass::Instance.Get();
    if (!compass || Prefs::GetInt("CompassOpened", 0) != 1) return;
    Transform* target = Target();
    if (!target) {
        CloseCompass();
        return;
    }
    compass->target = target;
    ++tempItemCount;
    if (tempItemCount >= 3) CloseCompass();
}

void ShopManager::ActivateCompassCircle(Transform* closestItem) {
    if (!closestItem || !_circleCompass) return;
    auto* circle = engine::Instantiate(*_circleCompass, closestItem->position(), engine::Quat::Identity());
    if (auto* gm = GameManager::Instance.Get()) gm->_circleCompassInstantiated = circle;
}

// Hides the compass object and leaves the count and tempItemCount alone; the next press resets the
// tally.
void ShopManager::CloseCompass() {
    if (_compass) _compass->SetActive(false);
}

// ---- buttons and texts ----

void ShopManager::UpdateSpecialSkillTexts() {
    int compasses = CompassCount();
    int magnifiers = MagnifyingGlassCount();
    if (_compassPurchaseText) _compassPurchaseText->text = std::to_string(compasses);
    if (_mGPurchaseText) _mGPurchaseText->text = std::to_string(magnifiers);
    if (_plusSignCompass) _plusSignCompass->SetActive(compasses <= 0);
    ShowCount(_compassNumbers, compasses);
    if (_plusSignMG) _plusSignMG->SetActive(magnifiers <= 0);
    ShowCount(_mGlassNumbers, magnifiers);
}

void ShopManager::OnFirstTutorial() {
    if (auto* gm = GameManager::Instance.Get())
        if (gm->_panZoom) gm->_panZoom->isMouseOverUITutorial = true;
    // Writing the counts through the setters stores them in the preferences. A delayed refresh
    // that follows switches the numbers, not their parents, so the tools hidden below stay hidden.
    CompassCount(SaveCount("CompassCount", 1));
    MagnifyingGlassCount(SaveCount("MagnifyingGlassCount", 1));
    CloseCompassAndMGVisual();
}

void ShopManager::CloseCompassAndMGVisual() {
    ShowParent(_compassNumbers, false);
    ShowParent(_mGlassNumbers, false);
}

// Shows both parents, then writes the numbers so that they match the saved counts.
void ShopManager::OpenCompassAndMGVisual() {
    ShowParent(_compassNumbers, true);
    ShowParent(_mGlassNumbers, true);
    WriteCount(_compassNumbers, CompassCount());
    WriteCount(_mGlassNumbers, MagnifyingGlassCount());
}

void ShopManager::DisableCompass() { ShowParent(_compassNumbers, false); }
void ShopManager::EnableCompass() {
    ShowParent(_compassNumbers, true);
    WriteCount(_compassNumbers, CompassCount());
}

void ShopManager::Reflect(engine::TypeInfo<ShopManager>& t) {
    t.Field("_magnifyingGlassCirclePrefab", &ShopManager::_magnifyingGlassCirclePrefab)
        .Field("_circleCompass", &ShopManager::_circleCompass)
        .Field("_compass", &ShopManager::_compass)
        .Field("_plusSignCompass", &ShopManager::_plusSignCompass)
        .Field("_compassNumbers", &ShopManager::_compassNumbers)
        .Field("_plusSignMG", &ShopManager::_plusSignMG)
        .Field("_mGlassNumbers", &ShopManager::_mGlassNumbers)
        .Field("_compassPurchaseText", &ShopManager::_compassPurchaseText)
        .Field("_mGPurchaseText", &ShopManager::_mGPurchaseText)
        .Field("refPos", &ShopManager::refPos)
        .Field("circleHouse", &ShopManager::circleHouse)
        .Field("house1Pos", &ShopManager::house1Pos)
        .Field("house2Pos", &ShopManager::house2Pos)
        .Method("MagnifyingGlassButton", &ShopManager::MagnifyingGlassButton)
        .Method("CompassButton", &ShopManager::CompassButton)
        .Method("UpdateSpecialSkillTexts", &ShopManager::UpdateSpecialSkillTexts)
        .Method("CloseCompass", &ShopManager::CloseCompass)
        .Method("CloseCompassAndMGVisual", &ShopManager::CloseCompassAndMGVisual)
        .Method("OpenCompassAndMGVisual", &ShopManager::OpenCompassAndMGVisual)
        .Method("DisableCompass", &ShopManager::DisableCompass)
        .Method("EnableCompass", &ShopManager::EnableCompass);
    // The unary plus turns each captureless lambda into a plain function pointer. circleHouse and
    // house1Pos depend on house 1, house2Pos on house 2.
    OptionalReference(t, "circleHouse", "a map without houses", +[](const ShopManager&) { return !scene_has::House(1); });
    OptionalReference(t, "house1Pos", "a map without houses", +[](const ShopManager&) { return !scene_has::House(1); });
    OptionalReference(t, "house2Pos", "a map with one house", +[](const ShopManager&) { return !scene_has::House(2); });
}

} // namespace game
