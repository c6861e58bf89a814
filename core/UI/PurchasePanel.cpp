/*
 * Sells magnifiers and compasses for diamonds and keeps the panel's buttons in step with the
 * balance. A purchase reads the balance, stops if it is below the price, grants the tool, stores
 * the reduced balance and refreshes the buttons. The balance lives in DiamondManager when there is
 * one and in the stored preference otherwise, so the panel also works without the manager. The
 * CompassOpened preference decides between the magnifier-only layout and the one with both tools.
 */
#include "core/UI/PurchasePanel.h"

#include "core/Helpers/UIHandler.h"
#include "core/Managers/DiamondManager.h"
#include "core/Managers/EventManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/ShopManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"

namespace game {

using engine::Prefs;

namespace {

int Balance() {
    auto* wallet = DiamondManager::Instance.Get();
    return wallet ? wallet->Diamond() : Prefs::GetInt("Diamond", 0);
}

// Has to pick the same source as Balance, or the next check would not see what was just spent.
void SetBalance(int value) {
    if (auto* wallet = DiamondManager::Instance.Get())
        wallet->Diamond(value);
    else
        Prefs::SetInt("Diamond", value);
}

// Adds one tool through the shop; when no shop is listening (it clears the events when
// disabled) the tool goes straight into its stored count, so a purchase never pays for nothing.
void AddTool(engine::Event<>& increase, const char* key) {
    // The stored count before and after the event shows whether a listener did the work, so a
    // listener must store its count before Raise returns. From 3, a listener leaves 4 and the
    // function ends; without one the count is still 3 and 4 is written below.
    int before = Prefs::GetInt(key, 0);
    increase.Raise();
    if (Prefs::GetInt(key, 0) > before) return;
    Prefs::SetInt(key, engine::SaturatingAdd(before, 1));
    // No listener has reacted at this point, so both displays of the counts are refreshed from
    // here.
    if (auto* shop = ShopManager::Instance.Get()) shop->UpdateSpecialSkillTexts();
    if (auto* e = engine::Engine::TryCurrent())
        if (auto* handler = e->FindObjectOfType<UIHandler>()) handler->UpdateText();
}

void ShowCompassButton(bool show) {
    auto* gm = GameManager::Instance.Get();
    // The button is the parent of the count label, so the parent is switched; if any link is
    // missing, nothing happens.
    if (gm && gm->_compassNumbers && gm->_compassNumbers->parent()) gm->_compassNumbers->parent()->SetActive(show);
}

} // namespace

void PurchasePanel::OnCreate() { purchasePanelAnim = GetComponent<engine::Animator>(); }

void PurchasePanel::OnFirstFrame() {
    // A missing preference reads as 0 and gives the magnifier-only layout. Waiting for the first
    // frame matters because ShowCompassButton silently does nothing while GameManager::Instance is
    // still empty.
    bool open = Prefs::GetInt("CompassOpened", 0) == 1;
    ShowCompassButton(open);
    engine::SetActive(together, open);
    engine::SetActive(MgOnly, !open);
}

void PurchasePanel::OpenPurchasePanel() {
    // The balance may have changed while the panel was closed, so the buttons are refreshed before
    // it comes into view.
    CheckIfDiamondEnoughtToGreen();
    if (purchasePanelAnim) purchasePanelAnim->Play("OpenPurchasePanel");
}

void PurchasePanel::ClosePurchasePanel() {
    if (purchasePanelAnim) purchasePanelAnim->Play("ClosePurchasePanel");
}

void PurchasePanel::CheckIfDiamondEnoughtToGreen() {
    int balance = Balance();
    // A balance equal to the price is enough, matching the purchase methods, which refuse only a
    // smaller one.
    bool magnifier = balance >= kMagnifierPrice;
    for (auto* b : {MgPurchaseButton1.Get(), MgPurchaseButton2.Get()})
        if (b) b->interactable = magnifier;
    engine::SetActive(MgGreyButton1, !magnifier);
    engine::SetActive(MgGreyButton2, !magnifier);
    engine::SetActive(MgGreenButton1, magnifier);
    engine::SetActive(MgGreenButton2, magnifier);

    bool compass = balance >= kCompassPrice;
    if (compassPurchaseButton) compassPurchaseButton->interactable = compass;
    engine::SetActive(compassGreyButton, !compass);
    engine::SetActive(compassGreenButton, compass);
}

void PurchasePanel::SwitchToTogether() {
    ShowCompassButton(true);
    // Stored so that OnFirstFrame picks the layout with both tools from the next start on.
    Prefs::SetInt("CompassOpened", 1);
    engine::SetActive(together, true);
    engine::SetActive(MgOnly, false);
}

void PurchasePanel::MagnifyingGlassPurchaseButtont() {
    int balance = Balance();
    // Checked again here because the method can be called by name, without regard to the button's
    // state.
    if (balance < kMagnifierPrice) return;
    AddTool(EventManager::IncreaseMGCount, "MagnifyingGlassCount");
    // Calculated from the balance read at the top, so a listener of the increase event must not
    // change the balance itself; its change would be overwritten.
    SetBalance(balance - kMagnifierPrice);
    CheckIfDiamondEnoughtToGreen();
}

void PurchasePanel::CompassPurchaseButtont() {
    int balance = Balance();
    if (balance < kCompassPrice) return;
    AddTool(EventManager::IncreaseCompassCount, "CompassCount");
    SetBalance(balance - kCompassPrice);
    // Refreshes both tools, since paying for a compass can also drop the balance below the
    // magnifier's price.
    CheckIfDiamondEnoughtToGreen();
}

void PurchasePanel::Reflect(engine::TypeInfo<PurchasePanel>& t) {
    // The strings are the names under which fields and methods are looked up, odd spellings
    // included, so changing one breaks whatever refers to it. The animator is absent because
    // OnCreate finds it on the object.
    t.Field("MgOnly", &PurchasePanel::MgOnly)
        .Field("together", &PurchasePanel::together)
        .Field("MgGreyButton1", &PurchasePanel::MgGreyButton1)
        .Field("MgGreyButton2", &PurchasePanel::MgGreyButton2)
        .Field("compassGreyButton", &PurchasePanel::compassGreyButton)
        .Field("MgGreenButton1", &PurchasePanel::MgGreenButton1)
        .Field("MgGreenButton2", &PurchasePanel::MgGreenButton2)
        .Field("compassGreenButton", &PurchasePanel::compassGreenButton)
        .Field("MgPurchaseButton1", &PurchasePanel::MgPurchaseButton1)
        .Field("MgPurchaseButton2", &PurchasePanel::MgPurchaseButton2)
        .Field("compassPurchaseButton", &PurchasePanel::compassPurchaseButton)
        .Method("OpenPurchasePanel", &PurchasePanel::OpenPurchasePanel)
        .Method("ClosePurchasePanel", &PurchasePanel::ClosePurchasePanel)
        .Method("CheckIfDiamondEnoughtToGreen", &PurchasePanel::CheckIfDiamondEnoughtToGreen)
        .Method("SwitchToTogether", &PurchasePanel::SwitchToTogether)
        .Method("MagnifyingGlassPurchaseButtont", &PurchasePanel::MagnifyingGlassPurchaseButtont)
        .Method("CompassPurchaseButtont", &PurchasePanel::CompassPurchaseButtont);
}

} // namespace game
