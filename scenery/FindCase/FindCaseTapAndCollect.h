#pragma once
// An item of the find-case screen: a tap makes it pop, vanish in a confetti burst and switch off.
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class FindCaseTapAndCollect : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Object> _confetti; // template
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::TapArea> _boxCollider;

    engine::Routine ScaleAndDestroy();

    void OnCreate() override;
    void OnPointerDown(engine::PointerEvent* event) override;

    static void Reflect(engine::TypeInfo<FindCaseTapAndCollect>& t);
    engine::Routine RoutineByName(std::string_view name) override;
};

} // namespace game
