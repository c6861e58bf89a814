/*
 * Tracks how many hidden items of each house are found and shows it on the map and in the
 * interior. Parts gathers the fields of one house by index, so that Count, Refresh and Complete
 * serve both houses. A new count is stored, drawn, and, when it equals the total, leads to the
 * completed look and possibly a delayed press of the back button. Initialize has to run first: it
 * sets the totals and replays the items already found through the same setters.
 */
#include "core/Managers/HouseUI.h"
#include "core/Helpers/OptionalReference.h"

#include <algorithm>
#include <string>

#include "core/Managers/GameManager.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

namespace game {

using engine::Ref;

// The fields of one house, house 1 or house 2.
struct HouseUI::House {
    int index; // 0: house 1, 1: house 2
    // The pointers lead to the HouseUI's own fields, so a write through current changes the real
    // count and a House must not outlive its HouseUI. The total is a copy taken when Parts runs.
    int* current;
    int total;
    Ref<engine::Image>*fill, *fillOnTop;
    Ref<engine::Text>*text, *textOnTop;
    Ref<engine::Animator>* anim;
    Ref<engine::Object>*tickOnTop, *tickInHouse, *green, *shine;
    Ref<engine::Button>* back;
    // Global: the first completion of a house of this number closes it, on any map.
    const char* closedOnceKey;
};

// Index 0 selects house 1 and any other value house 2. The stored keys run crosswise,
// "backButtonControl2" for house 1 and "backButtonControl1" for house 2; devices already hold
// them, so changing a string would repeat the automatic close there.
HouseUI::House HouseUI::Parts(int house) {
    if (house == 0)
        return {0,           &_currentHouseItem, totalHouseItem,   &fillSlider,     &fillSliderOnTopHouse,
                &countText,  &countTextOnTopHouse, &onTopHouseAnim, &onTopHouseTick, &inHouseTick,
                &greenBottom, &houseShine,       &house1BackButton, "backButtonControl2"};
    return {1,            &_currentHouse2Item, totalHouse2Item,   &fillSlider2,     &fillSliderOnTopHouse2,
            &countText2,  &countTextOnTopHouse2, &onTopHouseAnim2, &onTopHouseTick2, &inHouseTick2,
            &greenBottom2, &houseShine2,       &house2BackButton, "backButtonControl1"};
}

namespace {
// Takes a Ref because the HouseUI may be destroyed during the delay. The pending pointer leads
// into that object, so it may be written only after self has been checked.
engine::Async PressBackButtonLater(Ref<HouseUI> self, int house, const char* closedOnceKey, bool* pending) {
    co_await engine::Delay{HouseUI::kAutoCloseMs};
    // Gone with its scene: no press and the close stays owed.
    if (!self) co_return;
    *pending = false;
    auto& button = house == 0 ? self->house1BackButton : self->house2BackButton;
    if (button) button->onClick.Invoke();
    // Stored after the wait, not at completion, so leaving the scene within the 1.5 seconds keeps
    // the flag at 0 and the next completion tries again.
    engine::Prefs::SetInt(closedOnceKey, 1);
}
} // namespace

void HouseUI::Refresh(const House& h) {
    int found = *h.current;
    // The casts matter: 3 of 4 gives 0.75, where int division would give 0. A total of 0 means an
    // empty bar instead of a division by zero, and the clamp holds the bar at full if the count
    // passes the total.
    float fill = h.total == 0 ? 0.0f : std::clamp(static_cast<float>(found) / static_cast<float>(h.total), 0.0f, 1.0f);
    std::string count = std::to_string(found) + "/" + std::to_string(h.total);
    // The entries are addresses of Refs, so the inner test is what skips a display that is not
    // assigned.
    for (auto* image : {h.fill, h.fillOnTop})
        if (*image) (*image)->SetFillAmount(fill);
    for (auto* text : {h.text, h.textOnTop})
        if (*text) (*text)->text = count;
}

// Also runs at load for a finished house, since Initialize replays the counts, so whatever is
// added here must bear repetition.
void HouseUI::Complete(int house) {
    House h = Parts(house);
    if (SFXManager::instance) SFXManager::instance->RoomCompleted();
    if (house == 0)
        House1Completed(1);
    else
        House2Completed(1);
    engine::SetActive(*h.tickOnTop, true);
    engine::SetActive(*h.tickInHouse, true);
    // The counts give way to the ticks switched on above.
    engine::SetObjectActive(*h.text, false);
    engine::SetObjectActive(*h.textOnTop, false);
    if (*h.anim) (*h.anim)->SetEnabled(false);
    engine::SetActive(*h.green, true);
    engine::SetActive(*h.shine, false);
    bool& pending = closePending_[house];
    // The stored key alone is not enough, as it is written only after the delay. With 4 of 4 items
    // found, Initialize reaches this point twice in a row, and pending stops the second press.
    if (engine::Prefs::GetInt(h.closedOnceKey, 0) == 0 && !pending) {
        pending = true;
        PressBackButtonLater(Ref<HouseUI>(this), house, h.closedOnceKey, &pending);
    }
}

void HouseUI::Count(int house, int value) {
    House h = Parts(house);
    *h.current = value;
    // Parts was called before the write, but Refresh reads the count through the pointer and so
    // draws the new value.
    Refresh(h);
    // An exact match, so a count that goes past a nonzero total does not complete the house again.
    if (value == h.total) Complete(house);
}

void HouseUI::CurrentHouse1Item(int value) { Count(0, value); }
void HouseUI::CurrentHouse2Item(int value) { Count(1, value); }
void HouseUI::UpdateHouseItemUI() { Refresh(Parts(0)); }
void HouseUI::UpdateHouseItemUI2() { Refresh(Parts(1)); }

int HouseUI::House1Completed() const {
    return engine::Prefs::GetInt(object().name() + GameManager::Suffix() + "1", 0);
}
void HouseUI::House1Completed(int value) {
    engine::Prefs::SetInt(object().name() + GameManager::Suffix() + "1", value);
}
int HouseUI::House2Completed() const {
    return engine::Prefs::GetInt(object().name() + GameManager::Suffix() + "2", 0);
}
void HouseUI::House2Completed(int value) {
    engine::Prefs::SetInt(object().name() + GameManager::Suffix() + "2", value);
}

// Expects counts of 0, because the loops add to the present values; a second run on the same
// object would count the found items twice.
void HouseUI::Initialize() {
    Instance.Reset(this);
    auto* gm = GameManager::Instance.Get();
    if (!gm) return;
    // The total comes before the counts, since Count draws and compares against it.
    totalHouseItem = static_cast<int>(gm->houseItems.size());
    for (auto& item : gm->houseItems)
        if (item && item->IsFoundedSelf() == 1) CurrentHouse1Item(CurrentHouse1Item() + 1);
    // Sets the count to itself to force a redraw, so a house with nothing found shows "0/4"
    // instead of the scene's placeholder text.
    CurrentHouse1Item(CurrentHouse1Item());
    if (SceneController::activeLevel() == SceneController::Levels::VILLAGE) {
        totalHouse2Item = static_cast<int>(gm->houseItems2.size());
        for (auto& item : gm->houseItems2)
            if (item && item->IsFoundedSelf() == 1) CurrentHouse2Item(CurrentHouse2Item() + 1);
        CurrentHouse2Item(CurrentHouse2Item());
    }
}

void HouseUI::Reflect(engine::TypeInfo<HouseUI>& t) {
    t.Field("fillSlider", &HouseUI::fillSlider)
        .Field("fillSlider2", &HouseUI::fillSlider2)
        .Field("countText", &HouseUI::countText)
        .Field("countText2", &HouseUI::countText2)
        .Field("fillSliderOnTopHouse", &HouseUI::fillSliderOnTopHouse)
        .Field("fillSliderOnTopHouse2", &HouseUI::fillSliderOnTopHouse2)
        .Field("countTextOnTopHouse", &HouseUI::countTextOnTopHouse)
        .Field("countTextOnTopHouse2", &HouseUI::countTextOnTopHouse2)
        .Field("onTopHouseAnim", &HouseUI::onTopHouseAnim)
        .Field("onTopHouseAnim2", &HouseUI::onTopHouseAnim2)
        .Field("onTopHouseTick", &HouseUI::onTopHouseTick)
        .Field("onTopHouseTick2", &HouseUI::onTopHouseTick2)
        .Field("inHouseTick", &HouseUI::inHouseTick)
        .Field("inHouseTick2", &HouseUI::inHouseTick2)
        .Field("greenBottom", &HouseUI::greenBottom)
        .Field("greenBottom2", &HouseUI::greenBottom2)
        .Field("houseShine", &HouseUI::houseShine)
        .Field("houseShine2", &HouseUI::houseShine2)
        .Field("house1BackButton", &HouseUI::house1BackButton)
        .Field("house2BackButton", &HouseUI::house2BackButton)
        .Method("UpdateHouseItemUI", &HouseUI::UpdateHouseItemUI)
        .Method("UpdateHouseItemUI2", &HouseUI::UpdateHouseItemUI2);
    // Lets the house 2 fields stay unassigned when the scene has no second house. The unary plus
    // turns the lambda, which captures nothing, into a plain function pointer.
    for (const char* f : {"fillSlider2", "countText2", "fillSliderOnTopHouse2", "countTextOnTopHouse2", "onTopHouseAnim2",
                          "onTopHouseTick2", "inHouseTick2", "greenBottom2", "houseShine2", "house2BackButton"})
        OptionalReference(t, f, "a map with one house", +[](const HouseUI&) { return !scene_has::House(2); });
}

} // namespace game
