/*
 * Runs a pair map: it matches marked items, keeps the saved item, compass and magnifier counts,
 * serves the two hints, shows the tutorial and opens further areas. ItemMarked decides when a pair
 * is complete, and the next OnFrame raises isItemPaired. Hints, the last-of-its-kind test and the
 * area check all read itemListAll, so a collected item must leave it through RemoveItemFromLists,
 * or its reference be null, before ItemCollected can find an area cleared. Counts are read from
 * Prefs again on each use, as other code changes them too.
 */
#include "missions/PairMode/PairManager.h"
#include "core/Helpers/OptionalReference.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "core/Helpers/Compass.h"
#include "core/Helpers/Cross.h"
#include "core/UI/ItemTrailVFX.h"
#include "core/UI/PanZoom.h"
#include "core/UI/PurchasePanel.h"
#include "core/UI/TapAndCollectItems.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "rewards/AnalyticsManager.h"

namespace game {

using engine::Prefs;
using engine::Ref;
using engine::Transform;

namespace {

// Switches the parent, not the number itself. ShowCounts sets the number's own state every frame,
// so hiding the number alone would be undone at once.
void ShowParent(const Ref<engine::Object>& child, bool on) {
    if (child && child->parent()) child->parent()->SetActive(on);
}

// Gives the shortest text that reads back as the same float: 3 becomes "3" and 2.5 becomes "2.5",
// where std::to_string would write "3.000000". to_chars adds no terminator, so the string ends at
// r.ptr.
std::string ShortNumber(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The unfound normal-mode items among the active objects under `parent`.
void Gather(const Ref<Transform>& parent, std::vector<Ref<Transform>>& list) {
    if (!parent) return;
    std::vector<TapAndCollectItems*> items;
    for (auto* item : parent->object().GetComponentsInChildren<TapAndCollectItems>(false)) {
        // The area's parent may carry the component itself; it is not one of the area's items.
        if (&item->object() == &parent->object() || item->IsFoundedSelf() == 1) continue;
        list.emplace_back(&item->transform());
        items.push_back(item);
    }
    // A second pass, so each item receives the complete list and not just the part gathered before
    // its turn.
    for (auto* item : items) item->parentList = list;
}

} // namespace

// ---------------- persisted counts ----------------

float PairManager::TotalItemCount() {
    _totalItemCount = Prefs::GetFloat("TotalItemCount", 0);
    return _totalItemCount;
}

// The field must be set before WriteProgressText, which prints the field and does not read Prefs.
void PairManager::TotalItemCount(float value) {
    _totalItemCount = value;
    Prefs::SetFloat("TotalItemCount", value);
    WriteProgressText();
}

int PairManager::MagnifyingGlassCount() {
    magnifyingGlassCount = Prefs::GetInt("MagnifyingGlassCount", 0);
    return magnifyingGlassCount;
}

void PairManager::MagnifyingGlassCount(int value) {
    magnifyingGlassCount = value;
    Prefs::SetInt("MagnifyingGlassCount", value);
}

// Reads the store each time because the count also changes outside this class:
// GrantLastCaseReward, for one, adds 2 under the same key.
int PairManager::CompassCount() {
    compassCount = Prefs::GetInt("CompassCount", 0);
    return compassCount;
}

void PairManager::CompassCount(int value) {
    compassCount = value;
    Prefs::SetInt("CompassCount", value);
}

std::string PairManager::ProgressText(float count, float total) { return ShortNumber(count) + "/" + ShortNumber(total); }

void PairManager::WriteProgressText() {
    if (_progressBarText) _progressBarText->text = ProgressText(_totalItemCount, _numberOfItems);
}

// ---------------- lifecycle ----------------

void PairManager::OnCreate() {
    engine::Engine& e = object().engine();
    Instance.Reset(this);
    purchasePanel.Reset(e.FindObjectOfType<PurchasePanel>());
    if (auto* cam = e.FindWithTag("MainCamera")) {
        _camera.Reset(cam->GetComponent<engine::Camera>());
        _panZoom.Reset(cam->GetComponent<PanZoom>());
    }
    // Items already found are left out, so these lists hold what was still open when the scene was
    // created.
    Gather(firstAreaParent, itemList1);
    Gather(secondAreaParent, itemList2);
    Gather(thirdAreaParent, itemList3);
    FillSearchList();
    tutorialNumber = Prefs::GetInt("TutorialNumber", 0);
}

// Starts from an empty list, so a second call adds no duplicates. An item carrying either found
// flag stays out.
void PairManager::FillSearchList() {
    itemListAll.clear();
    for (auto* item : object().engine().FindObjectsOfType<PairTapAndCollect>(false))
        if (item->IsFounded() != 1 && item->IsFoundedSelf() != 1) itemListAll.emplace_back(&item->transform());
}

void PairManager::OnFirstFrame() {
    if (auto* analytics = AnalyticsManager::instance.Get()) analytics->LevelStart();
    if (Prefs::GetInt("TutorialNumber", 0) == 0) StartTutorial();
    // Called for its side effect: it loads the saved count into the field that WriteProgressText
    // prints. Without it the text would show the field's old value.
    TotalItemCount();
    WriteProgressText();
    // Areas cleared in an earlier session lose their clouds here, with no panel and no reveal.
    OfferNextAreas(true);
}

void PairManager::StartTutorial() {
    // Stays set through both tutorial pages; FirstTutorial lowers it at its end.
    if (_panZoom) _panZoom->isMouseOverUITutorial = true;
    // The gift never lowers what the player holds.
    CompassCount(std::max(CompassCount(), 1));
    // A player with 0 or 1 magnifiers gets 2, one with 5 keeps 5.
    MagnifyingGlassCount(std::max(MagnifyingGlassCount(), 2));
    ShowParent(_mGlassNumbers, false);
    ShowParent(_compassNumbers, false);
    StartRoutine(FirstTutorial());
}

void PairManager::OnFrame() {
    // ItemMarked only notes the pair; the flag is raised here, in the manager's own frame step.
    // The exchange clears the note, so one pair raises the flag once.
    if (std::exchange(pairDue_, false)) isItemPaired = true;
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press moves the number on by one from 1 up to 5, where it stops; 0 is left alone. From
        // 1, the first press gives 2 and ends the first page, the second gives 3 and ends the
        // second. The number is saved, so OnFirstFrame does not start the tutorial again once it
        // has left 0.
        if (tutorialNumber > 0 && tutorialNumber <= 4) {
            ++tutorialNumber;
            Prefs::SetInt("TutorialNumber", tutorialNumber);
        }
        engine::SetActive(_circleInstantiated, false);
        engine::SetActive(_circleCompassInstantiated, false);
        // The flag is lowered together with the destroy, so one popup is destroyed by one press,
        // and only after it has been allowed.
        if (canPopupDestroy && _popUpItem) {
            canPopupDestroy = false;
            engine::Destroy(_popUpItem.Get());
        }
    }
    // 3 of 12 items fills a quarter of the bar; a map set up with no items shows an empty bar
    // instead of dividing by zero.
    if (_progressBar) _progressBar->SetFillAmount(_numberOfItems > 0 ? TotalItemCount() / _numberOfItems : 0);
    ShowCounts();
}

// For each hint either the number or the plus sign shows, never both; a count of 0 or below shows
// the plus sign.
void PairManager::ShowCounts() {
    int compasses = CompassCount();
    int magnifiers = MagnifyingGlassCount();
    if (_compassPurchaseText) _compassPurchaseText->text = std::to_string(compasses);
    if (_mGPurchaseText) _mGPurchaseText->text = std::to_string(magnifiers);
    engine::SetActive(_compassNumbers, compasses > 0);
    engine::SetActive(_plusSignCompass, compasses <= 0);
    engine::SetActive(_mGlassNumbers, magnifiers > 0);
    engine::SetActive(_plusSignMG, magnifiers <= 0);
}

// The pages do not react to input themselves: they wait on tutorialNumber, which OnFrame raises on
// each press. The magnifier's parent, hidden by StartTutorial, returns after the second page.
engine::Routine PairManager::FirstTutorial() {
    co_await engine::Wait{2.5};
    engine::SetActive(_firstTutorial, true);
    if (Cross::Instance) Cross::Instance->crossCheckTutorial = true;
    engine::WaitUntil firstPage{[this] { return tutorialNumber > 1; }};
    co_await firstPage;
    engine::SetActive(_firstTutorial, false);
    engine::SetActive(_secondTutorial, true);
    engine::WaitUntil secondPage{[this] { return tutorialNumber > 2; }};
    co_await secondPage;
    engine::SetActive(_secondTutorial, false);
    ShowParent(_mGlassNumbers, true);
    // Both tutorial flags are lowered at this point, so a routine stopped earlier would leave them
    // set.
    if (_panZoom) _panZoom->isMouseOverUITutorial = false;
    if (Cross::Instance) Cross::Instance->crossCheckTutorial = false;
}

// ---------------- counting and the hint search ----------------

void PairManager::CollectableClicked(const std::string& /*tag*/) {
    // Each counted item closes one analytics level and opens the next. The saved count still has
    // its old value during LevelComplete and its new one during LevelStart, so the order of these
    // three steps matters.
    if (auto* analytics = AnalyticsManager::instance.Get()) analytics->LevelComplete();
    TotalItemCount(TotalItemCount() + 1);
    if (auto* analytics = AnalyticsManager::instance.Get()) analytics->LevelStart();
}

void PairManager::ItemMarked(PairTapAndCollect& item) {
    // Clears out items that no longer exist, since the lines below use the references without a
    // null test.
    std::erase_if(marked_, [](const Ref<PairTapAndCollect>& m) { return !m; });
    // All marked items share one target, so comparing with the first is enough. Marking a cup
    // after a lamp lets the lamp go and starts over with the cup.
    if (!marked_.empty() && marked_.front()->targetUI.Get() != item.targetUI.Get()) {
        for (auto& m : marked_) m->LetGo();
        marked_.clear();
    }
    // Marking the same item twice must not count as a pair.
    if (std::none_of(marked_.begin(), marked_.end(), [&](const auto& m) { return m.Get() == &item; }))
        marked_.emplace_back(&item);
    // Two different items with one target make a pair: lamp A alone returns here, lamp B then
    // passes. An item with no partner left passes on its own, or an odd one could never be
    // collected.
    if (marked_.size() < 2 && !LastOfItsKind(item)) return;
    marked_.clear();
    pairDue_ = true;
}

// The item must still be in itemListAll, because the single match counted is the item itself. In a
// kind of 3, once two are gone the third gives 1 and completes alone. A kind of size 1 gives
// false, so such an item is not treated as the rest of a pair.
bool PairManager::LastOfItsKind(const PairTapAndCollect& item) const {
    int unfound = 0;
    for (const auto& t : itemListAll)
        if (auto* other = t ? t->GetComponent<PairTapAndCollect>() : nullptr) unfound += other->targetUI == item.targetUI;
    return unfound == 1 && item.KindSize() > 1;
}

// Also forgets the item as a mark, so it cannot serve as half of a later pair.
void PairManager::ItemCollected(PairTapAndCollect& item) {
    std::erase_if(marked_, [&](const Ref<PairTapAndCollect>& m) { return !m || m.Get() == &item; });
    OfferNextAreas(false);
}

// An absent parent counts as collected, and null references in the list do not hold an area back.
bool PairManager::AreaCollected(const Ref<Transform>& parent) const {
    if (!parent) return true;
    return std::none_of(itemListAll.begin(), itemListAll.end(), [&](const Ref<Transform>& t) {
        return t && t->object().IsChildOf(&parent->object());
    });
}

// Looks at both steps, first to second area and second to third. Clouds that are still active mean
// the next area is covered, so opened areas are passed over. At load a cleared area simply loses
// its clouds; during play the panel is shown and the clouds stay until the reveal routine removes
// them.
void PairManager::OfferNextAreas(bool atLoad) {
    struct Step {
        const Ref<Transform>& before;
        const Ref<Transform>& next;
        const Ref<engine::Object>& panel;
        const Ref<engine::Object>& clouds;
        const Ref<engine::Object>& moreClouds;
    };
    // Step holds references, so this empty one needs to live as long as the loop; the first step
    // has no second set of clouds.
    Ref<engine::Object> none;
    for (const Step& s : {Step{firstAreaParent, secondAreaParent, _newAreaPanel, _clouds, none},
                          Step{secondAreaParent, thirdAreaParent, _newAreaPanelBeach, _cloudsBeach, _cloudsBeach1}}) {
        if (!s.next || !s.clouds || !s.clouds->activeSelf() || !AreaCollected(s.before)) continue;
        if (atLoad) {
            engine::SetActive(s.clouds, false);
            engine::SetActive(s.moreClouds, false);
        } else if (s.panel && !s.panel->activeSelf()) {
            engine::SetActive(s.panel, true);
        }
    }
}

// Measures from refPos, or from the origin if it is not set. Null references are skipped, the
// earlier item wins a tie, and an empty list gives null.
Transform* PairManager::GetClosestItem(const std::vector<Ref<Transform>>& list) const {
    engine::Vec3 from = refPos ? refPos->position() : engine::Vec3{};
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : list) {
        Transform* t = ref.Get();
        if (!t) continue;
        float d = engine::Vec3::Distance(from, t->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

// Takes the item out of itemListAll only; the three area lists keep it. An open compass is then
// pointed at the next closest item, or at nothing after the last one.
void PairManager::RemoveItemFromLists(Transform* item) {
    itemListAll.erase(std::remove_if(itemListAll.begin(), itemListAll.end(),
                                     [item](const Ref<Transform>& t) { return t.Get() == item; }),
                      itemListAll.end());
    if (auto* compass = Compass::Instance.Get())
        if (Prefs::GetInt("CompassOpened", 0) == 1) compass->target.Reset(GetClosestItem(itemListAll));
}

// ---------------- buttons ----------------

void PairManager::SetOrthoSize(float size) {
    if (_camera) _camera->orthographicSize = size;
}

void PairManager::TweenOrthoSize(float to, float duration) {
    if (_camera) tween::OrthographicSize(*_camera, to, duration);
}

void PairManager::MagnifyingGlassButton() {
    // Checked before the count, so with nothing left to find no hint is spent and no purchase is
    // offered.
    if (itemListAll.empty()) return;
    if (MagnifyingGlassCount() <= 0) {
        if (purchasePanel) purchasePanel->OpenPurchasePanel();
        return;
    }
    MagnifyingGlassCount(MagnifyingGlassCount() - 1);
    if (auto* s = services::Services::TryCurrent()) s->eventAnalytics().SendEvent("MagnifyingGlassButton");
    Transform* target = GetClosestItem(itemListAll);
    if (!target) return;
    engine::Vec3 p = target->position();
    // Centres the item and stops 2 short of it in z, so an item at (3, 1, 0) brings the camera to
    // (3, 1, -2) and does not lie on the camera's own plane.
    if (_camera) tween::Move(_camera->transform(), {p.x, p.y, p.z - 2}, 0.5f);
    TweenOrthoSize(2, 0.5f);
    // The circle is kept in a member so that the next press can hide it in OnFrame.
    if (_magnifyingGlassCirclePrefab)
        _circleInstantiated = engine::Instantiate(*_magnifyingGlassCirclePrefab, p, engine::Quat::Identity());
}

void PairManager::CompassButton() {
    if (itemListAll.empty()) return;
    if (CompassCount() <= 0) {
        if (purchasePanel) purchasePanel->OpenPurchasePanel();
        return;
    }
    CompassCount(CompassCount() - 1);
    if (auto* analytics = AnalyticsManager::instance.Get()) analytics->CustomEvent("CompassButton");
    // Switched on before Compass::Instance is read, so a compass that registers itself on waking
    // is there to take the target.
    engine::SetActive(_compass, true);
    engine::SetActive(innerCompass, true);
    Transform* target = GetClosestItem(itemListAll);
    if (auto* compass = Compass::Instance.Get()) {
        compass->timerCheck = true;
        compass->target.Reset(target);
    }
    if (target && _circleCompass)
        _circleCompassInstantiated = engine::Instantiate(*_circleCompass, target->position(), engine::Quat::Identity());
}

void PairManager::ExitPurchasePanel() {
    if (purchasePanel) purchasePanel->ClosePurchasePanel();
}

void PairManager::CloseCompassPopup() { engine::SetActive(compassPopup, false); }

// Undoes the magnifier's zoom to 2; 5 is also the size both reveals set.
void PairManager::ZoomOut() { SetOrthoSize(5); }

// ---------------- cloud reveals ----------------

void PairManager::CloudsAndCameraMove() { StartRoutine(CloudsReveal()); }
void PairManager::CloudsAndCameraMoveBeach() { StartRoutine(BeachReveal()); }

// Counted from the start, the camera travels until 2 s, the clouds begin to open at 1.5 s while it
// is still moving, the compass popup shows at 3.5 s and the clouds are switched off at 4.8 s.
// Changing a wait shifts all steps after it.
engine::Routine PairManager::CloudsReveal() {
    engine::SetActive(_newAreaPanel, false);
    SetOrthoSize(5);
    if (_camera && _cameraCloudPos) tween::Move(_camera->transform(), _cameraCloudPos->position(), 2);
    co_await engine::Wait{1.5};
    if (_cloudsAnimator) _cloudsAnimator->SetBool("CloudsOpen", true);
    co_await engine::Wait{2};
    engine::SetActive(compassPopup, true);
    co_await engine::Wait{1.3};
    // Once inactive, these clouds make OfferNextAreas pass over this step, so the panel is not
    // offered again.
    engine::SetActive(_clouds, false);
}

// The same 4.8 s in all as CloudsReveal, but with no popup, so its last two waits are joined into
// one of 3.3 s. Both cloud objects go together.
engine::Routine PairManager::BeachReveal() {
    engine::SetActive(_newAreaPanelBeach, false);
    SetOrthoSize(5);
    if (_camera && _beachPos) tween::Move(_camera->transform(), _beachPos->position(), 2);
    co_await engine::Wait{1.5};
    if (_cloudsAnimatorBeach) _cloudsAnimatorBeach->SetBool("CloudsOpenBeach", true);
    co_await engine::Wait{3.3};
    engine::SetActive(_cloudsBeach, false);
    engine::SetActive(_cloudsBeach1, false);
}

// The registry knows members by these strings, so a renamed member must keep its string for
// existing data to match.
void PairManager::Reflect(engine::TypeInfo<PairManager>& t) {
    t.Field("speed", &PairManager::speed)
        .Field("_numberOfItems", &PairManager::_numberOfItems)
        .Field("itemClick", &PairManager::itemClick)
        .Field("trailVFX", &PairManager::trailVFX)
        .Field("_confettiItem", &PairManager::_confettiItem)
        .Field("_progressBar", &PairManager::_progressBar)
        .Field("_progressBarText", &PairManager::_progressBarText)
        .Field("_compassPurchaseText", &PairManager::_compassPurchaseText)
        .Field("_mGPurchaseText", &PairManager::_mGPurchaseText)
        .Field("_compassNumbers", &PairManager::_compassNumbers)
        .Field("_plusSignCompass", &PairManager::_plusSignCompass)
        .Field("_mGlassNumbers", &PairManager::_mGlassNumbers)
        .Field("_plusSignMG", &PairManager::_plusSignMG)
        .Field("_compass", &PairManager::_compass)
        .Field("innerCompass", &PairManager::innerCompass)
        .Field("_magnifyingGlassCirclePrefab", &PairManager::_magnifyingGlassCirclePrefab)
        .Field("_circleCompass", &PairManager::_circleCompass)
        .Field("refPos", &PairManager::refPos)
        .Field("firstAreaParent", &PairManager::firstAreaParent)
        .Field("secondAreaParent", &PairManager::secondAreaParent)
        .Field("thirdAreaParent", &PairManager::thirdAreaParent)
        .Field("_firstTutorial", &PairManager::_firstTutorial)
        .Field("_secondTutorial", &PairManager::_secondTutorial)
        .Field("compassPopup", &PairManager::compassPopup)
        .Field("_newAreaPanel", &PairManager::_newAreaPanel)
        .Field("_clouds", &PairManager::_clouds)
        .Field("_cloudsAnimator", &PairManager::_cloudsAnimator)
        .Field("_cameraCloudPos", &PairManager::_cameraCloudPos)
        .Field("_newAreaPanelBeach", &PairManager::_newAreaPanelBeach)
        .Field("_cloudsBeach", &PairManager::_cloudsBeach)
        .Field("_cloudsBeach1", &PairManager::_cloudsBeach1)
        .Field("_cloudsAnimatorBeach", &PairManager::_cloudsAnimatorBeach)
        .Field("_beachPos", &PairManager::_beachPos)
        .Method("MagnifyingGlassButton", &PairManager::MagnifyingGlassButton)
        .Method("CompassButton", &PairManager::CompassButton)
        .Method("ExitPurchasePanel", &PairManager::ExitPurchasePanel)
        .Method("CloseCompassPopup", &PairManager::CloseCompassPopup)
        .Method("ZoomOut", &PairManager::ZoomOut)
        .Method("CloudsAndCameraMove", &PairManager::CloudsAndCameraMove)
        .Method("CloudsAndCameraMoveBeach", &PairManager::CloudsAndCameraMoveBeach);
    // A pair map with one area leaves that whole group empty.
    using PM = PairManager;
    // Both parents must be empty; a map with a second area but no third does not meet this
    // condition. The lambda captures nothing, which lets the unary plus below turn it into a plain
    // function pointer.
    auto oneArea = [](const PM& p) { return !p.secondAreaParent && !p.thirdAreaParent; };
    for (const char* f : {"secondAreaParent", "thirdAreaParent", "_newAreaPanel", "_clouds", "_cloudsAnimator",
                          "_cameraCloudPos", "_newAreaPanelBeach", "_cloudsBeach", "_cloudsBeach1",
                          "_cloudsAnimatorBeach", "_beachPos"})
        OptionalReference(t, f, "a pair map of one area has no other areas, clouds nor reveal panels", +oneArea);
    OptionalReference(t, "innerCompass", "a second compass part; the compass alone shows the way");
    // Ignores the manager and asks about the scene, since these parts depend on the purchase panel
    // being there.
    auto noPurchase = [](const PM&) { return !scene_has::Purchases(); };
    for (const char* f : {"_mGPurchaseText", "_plusSignMG", "_compassPurchaseText", "_plusSignCompass", "compassPopup"})
        OptionalReference(t, f, "purchase and claim parts: a pair map without the purchase panel has none", +noPurchase);
}

} // namespace game
