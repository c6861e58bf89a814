#pragma once
// The older story scripts of the city map: no gate and no haptic; the thief and the
// prisoners fly their own object to the story picture through the story controller.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Animator;
class SpriteRenderer;
} // namespace engine

namespace game {

class Scaler;

class ThiefStory : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Animator> treeAnim;
    void OnPointerDown(engine::PointerEvent* event) override;
    static void Reflect(engine::TypeInfo<ThiefStory>& t);
};

// Completes the thief-on-tree story (index 6).
class ClickThief : public engine::Behaviour, public engine::PointerDownHandler {
public:
    void OnPointerDown(engine::PointerEvent* event) override;
};

// Completes the prisoner story (index 15).
class ClickPrisoners : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Animator> thiefAnim;
    void OnPointerDown(engine::PointerEvent* event) override;
    static void Reflect(engine::TypeInfo<ClickPrisoners>& t);
};

// The dragon story (index 8): the princess fades with the zoom until she falls.
class Princess : public engine::Behaviour, public engine::PointerDownHandler {
public:
    engine::Ref<engine::Animator> dragon;
    engine::Ref<engine::Object> princessIdle;
    std::vector<engine::Ref<engine::SpriteRenderer>> princessSprites;
    engine::Ref<Scaler> scaler;
    bool princessFall = false;
    engine::Ref<engine::Object> fakePrincess;

    void OnEnable() override;
    void OnFrame() override;
    void OnPointerDown(engine::PointerEvent* event) override;
    // Called by an animation event: the stand-in flies to the story picture.
    void PrincessMoveUI();

    static void Reflect(engine::TypeInfo<Princess>& t);

private:
    void SetAlpha(float alpha);
};

// A marker with no behaviour of its own.
class ThiefBack : public engine::Behaviour {};

} // namespace game
