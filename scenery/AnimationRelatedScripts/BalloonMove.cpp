/*
 * Finds the shared pop effect by tag, starts an endless drift, and on the first tap replaces the
 * balloon's picture with a copy of that effect. Pop runs on past the tap, first removing the copy
 * and later the balloon.
 */
#include "scenery/AnimationRelatedScripts/BalloonMove.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

void BalloonMove::OnCreate() {
    _spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    engine::Object* pop = object().engine().FindWithTag("BalloonPopEffect");
    if (pop) _balloonPop.Reset(pop->GetComponent<engine::ParticleEffect>());
    if (pop && pop->childCount() > 5) ps.Reset(pop->GetChild(5)->GetComponent<engine::ParticleEffect>());
    if (!_balloonPop || !ps)
        engine::Log::Warning("BalloonMove on \"" + object().name() +
                             "\": no pop effect (tag \"BalloonPopEffect\" with a sixth child); pops without it");
}

void BalloonMove::OnFirstFrame() {
    _index = engine::Random::Range(0, 2);
    engine::Vec3 direction = _index == 0 ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0};
    driftSeconds = static_cast<float>(engine::Random::Range(1, 9));
    engine::Transform& t = transform();
    // The drift spans a fifth of a unit, to the right or upwards, and Yoyo brings it back the same
    // way.
    tween::Move(t, t.position() + direction / 5, driftSeconds)
        .Loops(-1, tween::LoopMode::Yoyo)
        .Ease(tween::Easing::InSine);
    // Turns a tile index into a fraction of the sheet: index 3 of 12 tiles gives 0.25.
    if (ps) stepValue = _textureColorIndex / static_cast<float>(ps->textureSheet.tileCount());
}

void BalloonMove::OnPointerDown(engine::PointerEvent* /*event*/) {
    if (popped_) return;
    popped_ = true;
    if (auto* c = GetComponent<engine::TapArea>()) c->enabled = false;
    Pop();
}

engine::Async BalloonMove::Pop() {
    tween::Kill(transform());
    startFrame += stepValue;
    // Set on the template before it is instantiated, so that the copy starts with this balloon's
    // tile.
    if (ps) ps->textureSheet.startFrame = startFrame;
    engine::Ref<engine::Object> copy;
    if (_balloonPop)
        copy.Reset(engine::Instantiate(_balloonPop->object(), transform().position(), engine::Quat::Identity()));
    if (_spriteRenderer) _spriteRenderer->sprite.clear();
    // The balloon may be destroyed elsewhere during the waits, so after them only local references
    // are used, and each is tested first.
    engine::Ref<engine::Object> self(&object());
    co_await engine::Delay{800};
    if (copy) engine::Destroy(copy.Get());
    co_await engine::Delay{2000};
    if (self) engine::Destroy(self.Get());
}

} // namespace game
