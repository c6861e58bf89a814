/*
 * Slides the listed panels by 225 over half a second, skipping empty entries. Each slide is
 * relative to the current position, so callers should alternate the two directions and let one
 * finish before the next.
 */
#include "core/UI/PanelsDownWithScroll.h"

#include "platform/tween/Tweens.h"

namespace game {

namespace {
void MoveAll(std::vector<engine::Ref<engine::RectTransform>>& panels, float dy) {
    for (auto& p : panels)
        if (p) tween::AnchorPosY(*p, p->anchoredPosition().y + dy, 0.5f);
}
} // namespace

void PanelsDownWithScroll::PanelsDown() { MoveAll(panels, -225.0f); }
void PanelsDownWithScroll::PanelsUp() { MoveAll(panels, 225.0f); }

void PanelsDownWithScroll::Reflect(engine::TypeInfo<PanelsDownWithScroll>& t) {
    t.Field("panels", &PanelsDownWithScroll::panels)
        .Method("PanelsDown", &PanelsDownWithScroll::PanelsDown)
        .Method("PanelsUp", &PanelsDownWithScroll::PanelsUp);
}

} // namespace game
