/*
 * Tweens a picture's scale on press and release, with one running tween at a time. Without an item
 * it only warns at creation, and later events do nothing.
 */
#include "core/UI/ButtonAnimation.h"

#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

namespace game {

void ButtonAnimation::OnCreate() {
    if (!item) {
        engine::Log::Warning("ButtonAnimation on \"" + object().name() + "\" has no item");
        return;
    }
    firstScale = item->localScale();
}

void ButtonAnimation::ScaleTo(engine::Vec3 to) {
    if (!item) return;
    // The newer tween takes over from one still running.
    running_.Kill();
    running_ = tween::Scale(*item, to, 0.1f).Handle();
}

void ButtonAnimation::OnPointerDown(engine::PointerEvent* /*event*/) {
    if (!item) return;
    // With 20 the factor is 0.2: a scale of 1 goes to 0.2, but a press at 0.5, midway through a
    // release, goes to 0.1.
    float f = percentage / 100;
    engine::Vec3 s = item->localScale();
    ScaleTo({s.x * f, s.y * f, s.z * f});
}

void ButtonAnimation::OnPointerUp(engine::PointerEvent* /*event*/) { ScaleTo(firstScale); }

} // namespace game
