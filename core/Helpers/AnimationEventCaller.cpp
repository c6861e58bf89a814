/*
 * Checks the number an animation event passes, then invokes that entry of `events`: with three
 * entries, 0 to 2 fire, while -1 or 3 only logs a warning.
 */
#include "core/Helpers/AnimationEventCaller.h"

#include <string>

#include "platform/engine/Log.h"

namespace game {

void AnimationEventCaller::InvokeEvents(int eventNumber) {
    if (eventNumber < 0 || static_cast<std::size_t>(eventNumber) >= events.size()) {
        engine::Log::Warning("AnimationEventCaller on \"" + object().name() + "\": no event " +
                             std::to_string(eventNumber) + " (it has " + std::to_string(events.size()) + ")");
        return;
    }
    events[static_cast<std::size_t>(eventNumber)].Invoke();
}

} // namespace game
