/*
 * Forwards a button's type name to the analytics sender looked up on the first frame, then lets
 * two of those names switch interface objects according to the game manager's house flags.
 */
#include "rewards/CustomButtonEvent.h"
#include "core/Helpers/OptionalReference.h"

#include "core/Managers/GameManager.h"
#include "platform/engine/Engine.h"
#include "rewards/AnalyticsManager.h"

namespace game {

void CustomButtonEvent::OnFirstFrame() { analyticsManager_ = object().engine().FindObjectOfType<AnalyticsManager>(); }

void CustomButtonEvent::CustomEventForButtons(const std::string& type) {
    // The sender may be absent from the scene; the house bars still switch without it.
    if (auto* sender = analyticsManager_.Get()) sender->CustomEventWithoutItemNumber(type);
    if (type == "ShopButton") ShowHouseBars(false);
    else if (type == "ExitButton") ShowHouseBars(true);
}

// The two flags are tested independently; with neither set, or without a game manager, nothing
// changes. Showing again therefore reaches only a house whose flag is set at that moment.
void CustomButtonEvent::ShowHouseBars(bool show) {
    auto* gm = GameManager::Instance.Get();
    if (!gm) return;
    if (gm->house1Active) {
        engine::SetActive(backButton1, show);
        engine::SetActive(onTopHouseUI1, show);
    }
    if (gm->house2Active) {
        engine::SetActive(backButton2, show);
        engine::SetActive(onTopHouseUI2, show);
    }
}

void CustomButtonEvent::Reflect(engine::TypeInfo<CustomButtonEvent>& t) {
    t.Field("backButton1", &CustomButtonEvent::backButton1)
        .Field("onTopHouseUI1", &CustomButtonEvent::onTopHouseUI1)
        .Field("backButton2", &CustomButtonEvent::backButton2)
        .Field("onTopHouseUI2", &CustomButtonEvent::onTopHouseUI2)
        .Method("CustomEventForButtons", &CustomButtonEvent::CustomEventForButtons);
    // The predicates capture nothing, which is what lets the unary plus turn them into plain
    // function pointers.
    for (const char* f : {"backButton1", "onTopHouseUI1"})
        OptionalReference(t, f, "a map without houses", +[](const CustomButtonEvent&) { return !scene_has::House(1); });
    for (const char* f : {"backButton2", "onTopHouseUI2"})
        OptionalReference(t, f, "a map with one house", +[](const CustomButtonEvent&) { return !scene_has::House(2); });
}

} // namespace game
