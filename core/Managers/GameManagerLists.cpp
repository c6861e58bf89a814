// The map controller's item lists and areas: unfound items, a find, the next area, progress, map buttons.

#include "core/Managers/GameManager.h"

#include <algorithm>

#include "core/Managers/EventManager.h"
#include "core/Managers/GameManagerParts.h"
#include "core/MapChain.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/LevelDataManager.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/PurchasePanel.h"
#include "core/UI/TapAndCollectItems.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/Review.h"

namespace game {

using engine::Prefs;
using Levels = SceneController::Levels;
using namespace gm_internal;

namespace {

bool HardScene() { return chain::HardScene(SceneNumber()); }

// Without an analytics instance the event is dropped and the caller carries on, so unlocking an
// area does not depend on it.
void SendCustomEvent(const std::string& name) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->CustomEvent(name);
}

} // namespace

// LevelDataManager's set-up routine calls this half a second before AreaSettingsOnStart, which
// joins the lists of the open areas into itemListAll. The index in areaParents is the area index:
// parent 0 fills itemList1, parent 1 fills itemList2 and so on. Items are appended without
// clearing, so a second call would list them twice.
void GameManager::FillItemLists(const std::vector<engine::Ref<engine::Transform>>& areaParents) {
    auto fill = [](const engine::Ref<engine::Transform>& parent, std::vector<engine::Ref<TapAndCollectItems>>& list,
                   bool includeInactive) {
        // An unset parent leaves its list empty and does not shift the later areas, because each
        // list is tied to a fixed index.
        if (!parent) return;
        for (auto* item : parent->object().GetComponentsInChildren<TapAndCollectItems>(includeInactive))
            if (item->IsFoundedSelf() != 1) list.emplace_back(item);
    };
    if (areaParents.empty()) return;
    // The first area lists active items only; the later ones pass true, so items under a parent
    // that is still switched off are listed too.
    fill(areaParents[0], itemList1, false);
    // On a hard scene the parents after the first are ignored, so lists 2 to 4 receive nothing
    // here.
    if (HardScene()) return;
    if (areaParents.size() > 1) fill(areaParents[1], itemList2, true);
    if (areaParents.size() > 2) fill(areaParents[2], itemList3, true);
    if (areaParents.size() == 4) fill(areaParents[3], itemList4, true);
}

// Used when an area opens during play. The list was filled at start-up and may have aged, so
// emptied references and items found since are erased first; otherwise itemListAll would offer
// items that can no longer be found.
void GameManager::JoinUnfound(std::vector<engine::Ref<TapAndCollectItems>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const engine::Ref<TapAndCollectItems>& i) { return !i || i->IsFoundedSelf() == 1; }),
               list.end());
    itemListAll.insert(itemListAll.end(), list.begin(), list.end());
}

// Rebuilds the map's state at load from the area index, where NextArea moves one step during play.
// It needs the lists from FillItemLists and should run once per scene, because itemListAll and the
// house run-time lists are only appended to.
void GameManager::AreaSettingsOnStart() {
    Levels type = RecordType();
    // No filter as in JoinUnfound: FillItemLists has just left out the found items.
    auto join = [this](std::vector<engine::Ref<TapAndCollectItems>>& l) {
        itemListAll.insert(itemListAll.end(), l.begin(), l.end());
    };
    auto hideIfActive = [](const engine::Ref<engine::Object>& o) {
        if (o && o->activeSelf()) o->SetActive(false);
    };
    int area = AreaCount();
    switch (area) {
    // The index names the last open area, so lists add up: index 0 joins one list, index 2 joins
    // three. The threshold belongs to that last area alone.
    case 0:
        join(itemList1);
        _numberOfItems = AreaThreshold(0);
        break;
    case 1:
        join(itemList1);
        join(itemList2);
        _numberOfItems = AreaThreshold(1);
        engine::SetActive(_clouds, false);
        break;
    case 2:
        join(itemList1);
        join(itemList2);
        join(itemList3);
        _numberOfItems = AreaThreshold(2);
        engine::SetActive(onTopHouseUI, true);
        engine::SetActive(_cloudsBeach, false);
        engine::SetActive(_cloudsBeach1, false);
        hideIfActive(_clouds);
        // CITY has camera bounds up to index 2, so this is its last area and the bar already
        // points to the next map. VILLAGE and WORLDS go on to index 3 and change the label there.
        if (type == Levels::CITY && _progressBarNextAreaText) _progressBarNextAreaText->text = "Next Map";
        break;
    case 3:
        join(itemList1);
        join(itemList2);
        join(itemList3);
        join(itemList4);
        _numberOfItems = AreaThreshold(3);
        engine::SetActive(_cloudsBeach, false);
        engine::SetActive(_cloudsBeach1, false);
        hideIfActive(_clouds);
        if ((type == Levels::VILLAGE || type == Levels::WORLDS) && _progressBarNextAreaText)
            _progressBarNextAreaText->text = "Next Map";
        break;
    // Any other index joins no list and leaves _numberOfItems as it was.
    default:
        break;
    }

    // The text and the circle both use _numberOfItems, so they must follow the switch that sets
    // it.
    WriteProgressText(TotalItemCount(), _numberOfItems);
    LevelDataManager::CameraClampValue(AreaCount());
    ProgressCircle();
    // The button appears from the third find: hidden at 2, shown at 3.
    engine::SetObjectActive(storyMenuButton, TotalItemCount() >= 3);

    // Collects the markers still to be found; unset entries are skipped.
    for (auto& marker : house2SavedItems)
        if (marker && marker->Found() != 1) houseItemsRunTime.push_back(marker);
    if (type == Levels::VILLAGE)
        for (auto& marker : house3SavedItems)
            if (marker && marker->Found() != 1) houseItems2RunTime.push_back(marker);

    if (NormalScene() && houseUI) houseUI->Initialize();

    // Enabled from 45 finds on, 44 being too few, and only while the stored flag is still 0.
    if (type == Levels::VILLAGE && TotalItemCount() >= 45 && Prefs::GetInt("LadyAlienCompp", 0) == 0 &&
        ufoSpecialMission)
        ufoSpecialMission->enabled = true;

    // Must stay last: on a hard scene it replaces the text written above, measuring the count
    // against the whole record instead of an area threshold.
    if (HardScene()) WriteProgressText(_totalItemCount, static_cast<float>(RecordTotal()));
}

void GameManager::CollectableClicked(const std::string& /*tag*/) {
    // CloseInteractive stores the first flag, so the next find ends that tutorial: it hides the
    // panel and releases the input flags that InteractiveTutorial had set. The second flag keeps
    // this from happening again on later finds.
    if (Prefs::GetInt("InteractiveComplete", 0) == 1 && Prefs::GetInt("justOnceForInterTut", 0) == 0) {
        engine::SetObjectActive(storyMenuButton, true);
        isMouseOverPurchasePanel = false;
        isMouseOverMapWhileMoving = false;
        SetCantClickSkills(false);
        ShowMagnifierCounter();
        engine::SetActive(interactiveTutorial, false);
        Prefs::SetInt("justOnceForInterTut", 1);
    }
    // The count rises whether or not this scene has an analytics sender.
    if (AnalyticsManager::instance) AnalyticsManager::instance->LevelComplete();
    // The rise sits between the two events: with 12 items counted, LevelComplete goes out at 12,
    // and LevelStart after the setter was given 13.
    TotalItemCount(TotalItemCount() + 1);
    if (AnalyticsManager::instance) AnalyticsManager::instance->LevelStart();
}

// Matches by address and touches itemListAll alone. The area lists keep the item, which is why
// JoinUnfound checks the found flag again before it joins one.
void GameManager::RemoveItemFromLists(TapAndCollectItems* item) {
    itemListAll.erase(std::remove_if(itemListAll.begin(), itemListAll.end(),
                                     [item](const engine::Ref<TapAndCollectItems>& i) { return i.Get() == item; }),
                      itemListAll.end());
    // Raised after the erase, so a listener reading itemListAll no longer meets the item. It is
    // raised even when nothing was removed.
    EventManager::UpdateCompassItem.Raise();
}

// Closes the map's controls, raises the area index and prepares that area. The controls stay
// closed while the new-area panel is up; the reveal started afterwards opens them again through
// OpenClickAndButtons.
void GameManager::NextArea() {
    CloseClickAndButtons();
    // A saturating add keeps the index from wrapping to a negative number at the top of the int
    // range.
    AreaCount(engine::SaturatingAdd(AreaCount(), 1));
    CloseCompassAndMGVisual();

    Levels type = RecordType();
    if (type == Levels::WORLDS || type == Levels::VILLAGE) {
        // The suffix in the key keeps a separate counter for each map.
        std::string key = "CloudSave" + Suffix();
        Prefs::IncrementInt(key);
    }

    int area = AreaCount();
    switch (area) {
    case 1:
        SendCustomEvent("Area1_Unlocked");
        Prefs::SetInt("MainMenuOpen", 1);
        if (purchasePanel) purchasePanel->SwitchToTogether();
        engine::SetActive(_newAreaPanel, true);
        // Only the newly opened area is joined, since the lists of the earlier areas are already
        // in itemListAll.
        JoinUnfound(itemList2);
        _numberOfItems = AreaThreshold(1);
        WriteProgressText(TotalItemCount(), _numberOfItems);
        // CloseClickAndButtons hid this button at the top of the method, so it has to be switched
        // on after that call.
        engine::SetActive(diamondHolderButton, true);
        Prefs::SetInt("DiamondHolderButton", 1);
        break;
    case 2:
        SendCustomEvent("Area2_Unlocked");
        engine::SetActive(_newAreaPanelBeach, true);
        JoinUnfound(itemList3);
        _numberOfItems = AreaThreshold(2);
        WriteProgressText(TotalItemCount(), _numberOfItems);
        if (auto* review = object().engine().FindObjectOfType<Review>()) review->Request();
        if (type == Levels::CITY) {
            engine::SetActive(onTopHouseUI, true);
            if (_progressBarNextAreaText) _progressBarNextAreaText->text = "Next Map";
        }
        break;
    case 3:
        SendCustomEvent("Area3_Unlocked");
        engine::SetActive(_newAreaPanelBeach2, true);
        JoinUnfound(itemList4);
        _numberOfItems = AreaThreshold(3);
        WriteProgressText(TotalItemCount(), _numberOfItems);
        if (type == Levels::VILLAGE && _progressBarNextAreaText) _progressBarNextAreaText->text = "Next Map";
        break;
    // An index such as 4 opens no area; CameraClampValue has no row for it and keeps the present
    // bounds.
    default:
        LevelDataManager::CameraClampValue(area);
        return;
    }
    CloseCompassAndMGVisual();
    LevelDataManager::CameraClampValue(AreaCount());
}

// Fills the ring by the share of the current threshold: 15 finds of 30 give 0.5. A threshold of 0
// shows an empty ring and avoids a division by zero.
void GameManager::ProgressCircle() {
    if (!_progressBar) return;
    float count = TotalItemCount();
    if (_numberOfItems == 0)
        _progressBar->SetFillAmount(0);
    else if (count == _numberOfItems)
        _progressBar->SetFillAmount(1);
    else
        _progressBar->SetFillAmount(count / _numberOfItems);
}

// Both values are floats; turning them into ints first gives "12/30", where to_string on a float
// would add six decimals.
void GameManager::WriteProgressText(float count, float threshold) {
    if (!_progressBarText) return;
    _progressBarText->text = std::to_string(engine::ClampToInt(count)) + "/" + std::to_string(engine::ClampToInt(threshold));
}

// Besides hiding the buttons it raises two blocking flags by hand, with no pointer involved. They
// stay up until OpenClickAndButtons, BeachReveal, BeachComplete or CollectableClicked clears them,
// so a new caller needs a way to one of these.
void GameManager::CloseClickAndButtons() {
    engine::SetActive(homeButton, false);
    engine::SetActive(chestRewardedHolder, false);
    engine::SetActive(shopButton, false);
    engine::SetObjectActive(storyMenuButton, false);
    isMouseOverPurchasePanel = true;
    SetCantClickSkills(true);
    engine::SetActive(plusSignDiamondHolder, false);
    engine::SetActive(diamondHolderButton, false);
    engine::SetActive(panelDownUpButton, false);
}

// Not an exact reverse of CloseClickAndButtons: the diamond holder button and its plus sign are
// not switched back on here.
void GameManager::OpenClickAndButtons(bool onlyCloud) {
    isMouseOverMapWhileMoving = false;
    // Only VILLAGE at area index 2 keeps the four controls hidden, and only when onlyCloud is
    // passed; the input flags below are released either way.
    bool keepHidden = onlyCloud && AreaCount() == 2 && RecordType() == Levels::VILLAGE;
    if (!keepHidden) {
        engine::SetActive(shopButton, true);
        engine::SetActive(homeButton, true);
        engine::SetActive(chestRewardedHolder, true);
        engine::SetObjectActive(storyMenuButton, true);
    }
    engine::SetActive(panelDownUpButton, true);
    engine::SetActive(houseShine, true);
    isMouseOverPurchasePanel = false;
    SetCantClickSkills(false);
}

} // namespace game
