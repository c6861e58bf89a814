#pragma once
// Relays an animation event, by index, to one of the editor-wired events.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class AnimationEventCaller : public engine::Behaviour {
public:
    std::vector<engine::EventBinding> events;

    // An index outside `events` is logged and ignored.
    void InvokeEvents(int eventNumber);

    static void Reflect(engine::TypeInfo<AnimationEventCaller>& t) {
        t.Field("events", &AnimationEventCaller::events).Method("InvokeEvents", &AnimationEventCaller::InvokeEvents);
    }
};

} // namespace game
