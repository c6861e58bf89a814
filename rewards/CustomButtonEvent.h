#pragma once
// On interface buttons: reports the press as a "Buttons" event, and around the shop hides
// (shop) or shows again (exit) the back button and top bar of an open house interior.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class AnalyticsManager;

class CustomButtonEvent : public engine::Behaviour {
public:
    engine::Ref<engine::Object> backButton1, onTopHouseUI1; // house interior 1
    engine::Ref<engine::Object> backButton2, onTopHouseUI2; // house interior 2

    // Bound to the button with its type name ("ShopButton", "ExitButton", ...).
    void CustomEventForButtons(const std::string& type);

    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<CustomButtonEvent>& t);

private:
    void ShowHouseBars(bool show);

    // The scene's sender, found when the scene starts.
    engine::Ref<AnalyticsManager> analyticsManager_;
};

} // namespace game
