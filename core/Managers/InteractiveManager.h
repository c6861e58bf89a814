#pragma once
// The map scene's common hook for tap-to-reveal scenery.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class InteractiveManager : public engine::Behaviour {
public:
    static inline engine::Ref<InteractiveManager> instance;

    // Called by every scenery reveal after its found sound; changes nothing.
    void InteractiveCommon() {}

    void OnCreate() override { instance = this; }

    static void Reflect(engine::TypeInfo<InteractiveManager>& t) {
        t.Method("InteractiveCommon", &InteractiveManager::InteractiveCommon);
    }
};

} // namespace game
