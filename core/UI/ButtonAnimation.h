#pragma once
// Presses shrink a button's picture to `percentage` per cent of its current size; releases
// bring it back to the size it had when created.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

namespace game {

class ButtonAnimation : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    float percentage = 20;
    engine::Ref<engine::Transform> item;
    engine::Vec3 firstScale;

    void OnCreate() override;
    void OnPointerDown(engine::PointerEvent* event) override;
    void OnPointerUp(engine::PointerEvent* event) override;

    static void Reflect(engine::TypeInfo<ButtonAnimation>& t) {
        t.Field("percentage", &ButtonAnimation::percentage).Field("item", &ButtonAnimation::item);
    }

private:
    void ScaleTo(engine::Vec3 to);
    tween::TweenHandle running_;
};

} // namespace game
