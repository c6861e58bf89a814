#pragma once
// Holds its animation for its first second, then closes.
#include "platform/engine/Animator.h"
#include "scenery/AnimationRelatedScripts/CloseLater.h"

namespace game {

class CasesClose : public CloseLater {
public:
    CasesClose() : CloseLater(1) {}

protected:
    void BeforeWait() override { Animate(false); }
    void AfterWait() override { Animate(true); }

private:
    void Animate(bool on) {
        if (auto* a = GetComponent<engine::Animator>()) a->SetEnabled(on);
    }
};

} // namespace game
