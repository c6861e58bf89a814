#pragma once
// A pasta machine that runs on every tap; its clip ends by freeing its first child's tap area.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class PastaMachine : public FindCaseClick {
public:
    void OnCreate() override { OwnAnimator(); }
    void OnPointerDown(engine::PointerEvent* /*event*/) override { OwnBool("Pasta", true); }

    // Animation event.
    void DisableAnimator() {
        OwnAnimatorEnabled(false);
        engine::Object* first = Child(0);
        if (auto* c = first ? Need(first->GetComponent<engine::TapArea>(), "first child's collider") : nullptr)
            c->enabled = true;
    }

    static void Reflect(engine::TypeInfo<PastaMachine>& t) {
        t.Method("DisableAnimator", &PastaMachine::DisableAnimator);
    }
};

} // namespace game
