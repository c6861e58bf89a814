#pragma once
// A balloon that drifts to and fro and pops, in its colour, when tapped.
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BalloonMove : public engine::Behaviour, public engine::PointerDownHandler {
public:
    int _index = 0;
    float _textureColorIndex = 0;
    engine::Ref<engine::ParticleEffect> _balloonPop; // template
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::ParticleEffect> ps;
    float stepValue = 0;
    float startFrame = 0;
    float driftSeconds = 0;

    void OnCreate() override;
    void OnFirstFrame() override;
    // Pops once: the tap area is off from the first pop on.
    void OnPointerDown(engine::PointerEvent* event) override;

    static void Reflect(engine::TypeInfo<BalloonMove>& t) {
        t.Field("_textureColorIndex", &BalloonMove::_textureColorIndex);
    }

private:
    engine::Async Pop();
    bool popped_ = false;
};

} // namespace game
