/*
 * Turns the arrow towards `target` on each physics step, asks the shop for a circle around an
 * active target, and hides the arrow when its countdown ends.
 */
#include "core/Helpers/Compass.h"

#include <algorithm>
#include <cmath>

#include "core/Managers/GameManager.h"
#include "core/Managers/ShopManager.h"
#include "platform/engine/Engine.h"

namespace game {

void Compass::OnCreate() {
    Instance = this;
    _animator = GetComponent<engine::Animator>();
}

float Compass::AngleTo(float dx, float dy) {
    double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    if (length < 1e-15) return 0;
    // Rounding can push the ratio just past 1, where acos gives NaN. acos covers only 0 to 180, so
    // the sign of dy picks the half: (0, -2) gives -90.
    double c = std::clamp(double(dx) / length, -1.0, 1.0);
    double degrees = std::acos(c) * 180.0 / 3.14159265358979323846;
    return static_cast<float>(dy < 0 ? -degrees : degrees);
}

void Compass::OnPhysicsStep() {
    if (auto* t = target.Get()) {
        engine::Vec3 d = t->position() - transform().position();
        engine::Vec3 euler = transform().eulerAngles();
        transform().SetEulerAngles({euler.x, euler.y, AngleTo(d.x, d.y)});
        // `isItemActive` lets the circle be requested once, until the countdown removes it.
        if (t->object().activeInHierarchy() && !isItemActive) {
            if (auto* shop = ShopManager::Instance.Get()) shop->ActivateCompassCircle(t);
            isItemActive = true;
        }
    }
    if (timerCheck) {
        _count -= engine::Time::deltaTime();
        if (_count <= 0) {
            timerCheck = false;
            // Refilled now, so the next start has its full time.
            _count = 7;
            object().SetActive(false);
            auto* gm = GameManager::Instance.Get();
            if (gm && gm->_circleCompassInstantiated) {
                engine::Destroy(gm->_circleCompassInstantiated.Get());
                isItemActive = false;
            }
        }
    }
}

void Compass::Reflect(engine::TypeInfo<Compass>&) {}

} // namespace game
