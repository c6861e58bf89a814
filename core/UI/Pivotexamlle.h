#pragma once
// On every press, tweens `_image`'s pivot to (x, y + 0.5) of its world position.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class Pivotexamlle : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _image;

    void OnFrame() override;

    static void Reflect(engine::TypeInfo<Pivotexamlle>& t) { t.Field("_image", &Pivotexamlle::_image); }
};

} // namespace game
