/*
 * Holds an on/off flag and two records, one of the calls made and one of the presets let through,
 * so a test can tell a suppressed request from a missing one.
 */
#pragma once
// Haptics stand-in: keeps the patterns it played.
#include <vector>

#include "platform/services/CallLog.h"
#include "platform/services/Haptics.h"

namespace services {

class SimulatedHaptics : public Haptics {
public:
    void Play(HapticPreset preset) override;
    void SetEnabled(bool on) override;
    bool IsEnabled() const override { return enabled_; }

    // ---- for tests ----
    const std::vector<HapticPreset>& played() const { return played_; }
    const CallLog& calls() const { return calls_; }
    void ClearPlayed() { played_.clear(); }

private:
    // Starts on, so presets count as played before any SetEnabled call.
    bool enabled_ = true;
    std::vector<HapticPreset> played_;
    CallLog calls_;
};

} // namespace services
