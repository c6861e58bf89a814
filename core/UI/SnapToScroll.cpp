/*
 * Turns a raised list entry into a short scroll of the content panel, listening only while
 * enabled. The shift is measured in the scroll view's local space, clamped for the current map,
 * then tweened.
 */
#include "core/UI/SnapToScroll.h"

#include "core/Managers/SceneController.h"
#include "platform/engine/UiLayout.h"
#include "platform/engine/UiScrollView.h"
#include "platform/tween/Tweens.h"

namespace game {

void SnapToScroll::OnEnable() {
    // Dropping any earlier subscription first keeps one event from being handled twice.
    subscription_.Unsubscribe();
    subscription_ = SnapToScrollBar.Subscribe(this, [this](engine::RectTransform* target) { SnapTo(target); });
}

void SnapToScroll::OnDisable() { subscription_.Unsubscribe(); }

void SnapToScroll::SnapTo(engine::RectTransform* target) {
    if (!target || !scrollRect || !contentPanel) return;
    // Positions are read below, so pending layout changes must be applied first.
    engine::LayoutGroup::RebuildAllNow();
    scrollRect->elasticity = 0;

    engine::Transform& view = scrollRect->transform();
    // Content at -1000 and a target at 200 give -1000 - 200 + 500 = -700.
    float x = view.InverseTransformPoint(contentPanel->position()).x - view.InverseTransformPoint(target->position()).x +
              500.0f;
    auto level = SceneController::activeLevel();
    bool wide = level == SceneController::Levels::VILLAGE || level == SceneController::Levels::WORLDS;
    x = wide ? engine::Clamp(x, kWideMin, kWideMax) : engine::Clamp(x, kNarrowMin, kNarrowMax);

    // The callback holds a ref to the scroll view instead of `this`, so it does not need this
    // component to outlive the tween.
    engine::Ref<engine::ScrollView> scroll = scrollRect;
    float elasticity = defaultElasticity;
    tween::AnchorPos(*contentPanel, engine::Vec2{x, contentPanel->anchoredPosition().y}, 0.2f).WhenDone([scroll, elasticity] {
        if (scroll) scroll->elasticity = elasticity;
    });
}

void SnapToScroll::Reflect(engine::TypeInfo<SnapToScroll>& t) {
    t.Field("scrollRect", &SnapToScroll::scrollRect)
        .Field("contentPanel", &SnapToScroll::contentPanel)
        .Field("defaultElasticity", &SnapToScroll::defaultElasticity);
}

} // namespace game
