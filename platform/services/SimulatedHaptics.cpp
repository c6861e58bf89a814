/*
 * Records haptic requests instead of vibrating: calls are logged in any state, while presets reach
 * the played list only when haptics are enabled.
 */
#include "platform/services/SimulatedHaptics.h"

namespace services {

const char* ToString(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Success: return "success";
    case HapticPreset::MediumImpact: return "medium impact";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void SimulatedHaptics::Play(HapticPreset preset) {
    calls_.Add("Play", {ToString(preset)});
    if (enabled_) played_.push_back(preset);
}

void SimulatedHaptics::SetEnabled(bool on) {
    calls_.Add("SetEnabled", {on ? "true" : "false"});
    enabled_ = on;
}

} // namespace services
