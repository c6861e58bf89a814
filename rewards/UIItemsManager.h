#pragma once
// The root of a reward effect: its animation clip starts the icons' flights (DiamondMove),
// and the effect hides itself 3 s after it is shown, rewound (animator and icons) so it can
// play again from the start.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class UIItemsMovement;

class UIItemsManager : public engine::Behaviour {
public:
    // The kind of a reward effect: the counter its icons fly to.
    enum class UIType { DIAMOND = 0, COMPASS = 1, MAGNIFIER = 2 };

    static constexpr double kShowSeconds = 3;
    static constexpr float kSpeedStep = 0.3f;

    std::vector<engine::Ref<UIItemsMovement>> uIItems; // in hierarchy order
    float mainSpeed = 0;                               // the speed given to the last icon started
    engine::Ref<engine::Animator> myAnimm;

    // Clip event: each icon in turn gets a higher speed, turns upright, shrinks and flies.
    void DiamondMove();

    void OnCreate() override;
    void OnEnable() override;

    static void Reflect(engine::TypeInfo<UIItemsManager>& t);

private:
    engine::Routine CloseAfterShow();
};

} // namespace game
