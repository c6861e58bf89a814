/*
 * Keeps the progress bar and the selected item of the find-case screen. OnCreate publishes the
 * manager through Instance and counts the tappable items, and each item's first tap then comes
 * back through CaseItemFound to raise the bar. The selected item name lives in the preferences,
 * with whichItemName as a copy of the last value read or written.
 */
#include "scenery/FindCase/FindCaseManager.h"

#include "core/Managers/GameManager.h"
#include "core/UI/PanZoom.h"
#include "scenery/FindCase/FindCaseTapAndCollect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiImage.h"

namespace game {

// Refreshes the member from the store on each call, so a direct read of whichItemName can lag
// behind until this or the setter has run.
std::string FindCaseManager::WhichItemName() {
    whichItemName = engine::Prefs::GetString("WhichItem", "Level1/MagnifyingGlass");
    return whichItemName;
}

void FindCaseManager::WhichItemName(const std::string& value) {
    whichItemName = value;
    engine::Prefs::SetString("WhichItem", value);
}

void FindCaseManager::OnCreate() {
    Instance.Reset(this);
    _camera.Reset(object().engine().mainCamera());
    _panZoom.Reset(_camera ? _camera->GetComponent<PanZoom>() : nullptr);
    // Counted once, here; this total stays the divisor for the bar however many items are switched
    // off later.
    items_ = static_cast<int>(object().engine().FindObjectsOfType<FindCaseTapAndCollect>(true).size());
}

void FindCaseManager::CaseItemFound() {
    ++found_;
    // The cast keeps the division fractional: 3 found of 12 gives 0.25, where whole numbers would
    // give 0. The items_ check avoids a division by zero.
    if (_detectiveXpBar && items_ > 0) _detectiveXpBar->SetFillAmount(static_cast<float>(found_) / items_);
}

void FindCaseManager::OnFrame() {
    // Development key H fills the detective bar by a tenth.
    if (!GameManager::DevelopmentMode() || !engine::Input::GetKeyDown(engine::Key::H)) return;
    // Leaves found_ alone, so the next CaseItemFound sets the bar back to found / items.
    if (_detectiveXpBar) _detectiveXpBar->SetFillAmount(_detectiveXpBar->fillAmount() + 0.1f);
}

void FindCaseManager::BackButton() {
    if (_panZoom) _panZoom->isMouseOverUI = false;
    engine::SetActive(_magnifyingGlassButton, true);
    engine::SetActive(_compassButton, true);
    engine::SetActive(_diamondCount, true);
    engine::SetActive(_backButton, false);
    engine::SetActive(_imageBackground, false);
}

// WhichItemName is overloaded, so the cast is needed to pick the setter as the bound method.
void FindCaseManager::Reflect(engine::TypeInfo<FindCaseManager>& t) {
    t.Field("_detectiveXpBar", &FindCaseManager::_detectiveXpBar)
        .Field("_imageBackground", &FindCaseManager::_imageBackground)
        .Field("_backButton", &FindCaseManager::_backButton)
        .Field("_diamondCount", &FindCaseManager::_diamondCount)
        .Field("_magnifyingGlassButton", &FindCaseManager::_magnifyingGlassButton)
        .Field("_compassButton", &FindCaseManager::_compassButton)
        .Method("BackButton", &FindCaseManager::BackButton)
        .Method("OpenFindCaseScreen", &FindCaseManager::OpenFindCaseScreen)
        .Method("WhichItemName",
                static_cast<void (FindCaseManager::*)(const std::string&)>(&FindCaseManager::WhichItemName));
}

} // namespace game
