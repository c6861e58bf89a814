#pragma once
// Switches its object off a while after the scene starts.
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace game {

class CloseLater : public engine::Behaviour {
public:
    void OnFirstFrame() override {
        BeforeWait();
        StartRoutine(Close());
    }

protected:
    explicit CloseLater(double seconds) : seconds_(seconds) {}
    virtual void BeforeWait() {}
    virtual void AfterWait() {}

private:
    engine::Routine Close() {
        co_await engine::Wait{seconds_};
        AfterWait();
        object().SetActive(false);
    }
    double seconds_;
};

} // namespace game
