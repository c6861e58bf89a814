#pragma once
// Scrolls the bottom list to an entry when an item of its kind is tapped.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class ScrollView;
}

namespace game {

class SnapToScroll : public engine::Behaviour {
public:
    // The argument is the rectangle of a list entry.
    static inline engine::Event<engine::RectTransform*> SnapToScrollBar;

    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel;
    float defaultElasticity = 0;

    void SnapTo(engine::RectTransform* target);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeInfo<SnapToScroll>& t);

    // Content x limits of the list per base map.
    static constexpr float kWideMin = -7077.0f, kWideMax = 7833.422f;
    static constexpr float kNarrowMin = -3852.0f, kNarrowMax = 4652.339f;

private:
    engine::Subscription subscription_;
};

} // namespace game
