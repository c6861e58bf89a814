#pragma once
// Haptic feedback: preset patterns and one global switch.
namespace services {

enum class HapticPreset { Success, MediumImpact };
const char* ToString(HapticPreset preset);

class Haptics {
public:
    virtual ~Haptics() = default;
    // Does nothing while switched off.
    virtual void Play(HapticPreset preset) = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual bool IsEnabled() const = 0;
};

} // namespace services
