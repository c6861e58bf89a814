#pragma once
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/UiScrollView.h"

namespace game {

// Scrolls `myScrollRect` to the top whenever it is enabled; without one it does nothing.
class ScrollNormalizedPosition : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollView> myScrollRect;

    void OnEnable() override {
        if (myScrollRect) myScrollRect->SetVerticalNormalizedPosition(1);
    }

    static void Reflect(engine::TypeInfo<ScrollNormalizedPosition>& t) {
        t.Field("myScrollRect", &ScrollNormalizedPosition::myScrollRect);
    }
};

} // namespace game
