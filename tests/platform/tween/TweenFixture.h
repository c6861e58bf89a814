/*
 * Builds a fresh scene for each test and advances it in fixed steps, so expected values can be
 * worked out by hand. The parent stands at x 10 and the child at local (1, 2, 3), so the child's
 * world position starts at (11, 2, 3) and mixing up the two spaces shows in the numbers. Tests
 * start tweens on these objects, call Steps() and then read the values back, often flattened by
 * V() for ExpectNear().
 */
#pragma once
// A small world for tween tests: a parent with a child, an interface rectangle, a sprite.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace tween_tests {

using engine::Vec2;
using engine::Vec3;

constexpr double kStep = 0.1;

class TweenTest : public testing_support::EngineTest {
public:
    TweenTest() {
        parent = e.CreateObject("parent");
        parent->transform().SetPosition({10, 0, 0});
        child = e.CreateObject("child", parent);
        child->transform().SetLocalPosition({1, 2, 3});
        panel = e.CreateObject("panel");
        rect = &panel->MakeRect();
        sprite = e.CreateObject("sprite")->AddComponent<engine::SpriteRenderer>();
    }

    engine::Transform& t() { return child->transform(); }
    // A camera, made on first use (the world has none).
    engine::Camera& camera() {
        if (!camera_) camera_ = e.CreateObject("camera")->AddComponent<engine::Camera>();
        return *camera_;
    }
    void Steps(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }

    engine::Object* parent = nullptr;
    engine::Object* child = nullptr;
    engine::Object* panel = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    float value = 5;

private:
    engine::Camera* camera_ = nullptr;
};

inline void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, float eps = 1e-3f) {
    // Stops before the loop would index past the shorter list. A fatal assertion leaves only this
    // function, so the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], eps) << "component " << i;
}

inline std::vector<float> V(Vec3 v) { return {v.x, v.y, v.z}; }
inline std::vector<float> V(Vec2 v) { return {v.x, v.y}; }

} // namespace tween_tests
