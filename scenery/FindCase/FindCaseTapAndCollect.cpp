/*
 * Handles the tap on one hidden item: it reports the find to FindCaseManager once, then runs a
 * timed routine that pops the item, swaps it for confetti and switches it off.
 */
#include "scenery/FindCase/FindCaseTapAndCollect.h"

#include "platform/engine/Engine.h"
#include "scenery/FindCase/FindCaseManager.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

void FindCaseTapAndCollect::OnCreate() {
    _spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    _boxCollider.Reset(GetComponent<engine::TapArea>());
}

void FindCaseTapAndCollect::OnPointerDown(engine::PointerEvent* /*event*/) {
    // Counted once: the first tap switches the collider off.
    bool first = _boxCollider && _boxCollider->enabled;
    // Read into first before this line; reversed, no tap would count. An item without a tap area
    // still animates but is not counted.
    if (_boxCollider) _boxCollider->enabled = false;
    if (auto* manager = FindCaseManager::Instance.Get(); manager && first) manager->CaseItemFound();
    StartRoutine(ScaleAndDestroy());
}

// The tween and the waits run side by side. For a scale of 1 the item shrinks to 0.5 by 0.1 s,
// then grows towards 0.5 + 0.5 * 50 / 80 = 0.8125 until 0.3 s. The sprite is cleared at 0.2 s,
// midway through that growth, and the object goes off about 2.21 s after the tap.
engine::Routine FindCaseTapAndCollect::ScaleAndDestroy() {
    engine::Transform& t = transform();
    engine::Vec3 s = t.localScale();
    // Checked again when the shrink ends, as the transform may be gone by then.
    engine::Ref<engine::Transform> self(&t);
    // Half size, then from there up by five eighths.
    tween::Scale(t, engine::Vec3{s.x - s.x * 50 / 100, s.y - s.y * 50 / 100, 0}, 0.1f).WhenDone([self] {
        if (!self) return;
        engine::Vec3 h = self->localScale();
        tween::Scale(*self, engine::Vec3{h.x + h.x * 50 / 80, h.y + h.y * 50 / 80, 0}, 0.2f);
    });
    co_await engine::Wait{0.2};
    if (_spriteRenderer) _spriteRenderer->sprite.clear();
    co_await engine::Wait{0.01};
    if (_confetti) engine::Instantiate(*_confetti, t.position(), engine::Quat::Identity());
    co_await engine::Wait{2};
    object().SetActive(false);
}

// Unknown names give an empty routine.
engine::Routine FindCaseTapAndCollect::RoutineByName(std::string_view name) {
    if (name == "ScaleAndDestroy") return ScaleAndDestroy();
    return {};
}

void FindCaseTapAndCollect::Reflect(engine::TypeInfo<FindCaseTapAndCollect>& t) {
    t.Field("_confetti", &FindCaseTapAndCollect::_confetti);
}

} // namespace game
