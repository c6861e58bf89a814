#pragma once
// Shows a cross where a tap on the map background missed every item.
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class PanZoom;

class Cross : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static inline engine::Ref<Cross> Instance;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Object> _cross;
    engine::Ref<engine::Animator> _crossAnimator;
    engine::Ref<PanZoom> _panZoom;
    // Raised by GameManager::FirstTutorial when its first page opens and lowered when that routine
    // ends.
    bool crossCheckTutorial = false; // true: no cross

    void OnCreate() override;
    void OnPointerDown(engine::PointerEvent* event) override;
    void OnPointerUp(engine::PointerEvent* event) override;

    static void Reflect(engine::TypeInfo<Cross>& t);

private:
    engine::Routine ShowCross(engine::Vec2 screen);
};

} // namespace game
