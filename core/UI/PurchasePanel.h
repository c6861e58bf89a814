/*
 * Declares the behaviour behind the panel, with operations to open and close it and to buy either
 * tool, and keeps both prices as compile-time constants beside the grey and green objects they
 * belong with.
 */
#pragma once
// The in-map panel that trades diamonds for hint tools: a magnifier for 5, a compass for 10.
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
// Only references to buttons appear in this header, so a forward declaration is enough; code that
// works on a button has to include its header.
class Button;
}

namespace game {

class PurchasePanel : public engine::Behaviour {
public:
    engine::Ref<engine::Object> MgOnly, together;
    engine::Ref<engine::Animator> purchasePanelAnim;
    engine::Ref<engine::Object> MgGreyButton1, MgGreyButton2, compassGreyButton;
    engine::Ref<engine::Object> MgGreenButton1, MgGreenButton2, compassGreenButton;
    engine::Ref<engine::Button> MgPurchaseButton1, MgPurchaseButton2, compassPurchaseButton;

    static constexpr int kMagnifierPrice = 5;
    static constexpr int kCompassPrice = 10;

    void OpenPurchasePanel();
    void ClosePurchasePanel();
    void CheckIfDiamondEnoughtToGreen();
    void SwitchToTogether();
    void MagnifyingGlassPurchaseButtont();
    void CompassPurchaseButtont();

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<PurchasePanel>& t);
};

} // namespace game
