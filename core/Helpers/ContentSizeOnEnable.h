#pragma once
// Scrolls the scroll view on its own object to the top whenever it is enabled.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/UiScrollView.h"

namespace game {

class ContentSizeOnEnable : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollView> rect;

    void ResetScrollPos();
    void OnCreate() override { rect.Reset(GetComponent<engine::ScrollView>()); }
    void OnEnable() override { ResetScrollPos(); }

    static void Reflect(engine::TypeInfo<ContentSizeOnEnable>& t) {
        t.Method("ResetScrollPos", &ContentSizeOnEnable::ResetScrollPos);
    }
};

} // namespace game
