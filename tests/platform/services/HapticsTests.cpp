/*
 * Checks that the simulated haptics play a preset only while enabled, yet record calls made while
 * disabled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/SimulatedHaptics.h"

namespace {

using services::HapticPreset;

TEST(Haptics, PlaysOnlyWhileSwitchedOnAndRecordsEveryCall) {
    services::SimulatedHaptics h;
    EXPECT_TRUE(h.IsEnabled());
    h.Play(HapticPreset::Success);
    h.SetEnabled(false);
    h.Play(HapticPreset::MediumImpact); // silent
    h.Play(HapticPreset::Success);      // silent
    h.SetEnabled(true);
    h.Play(HapticPreset::MediumImpact);
    EXPECT_EQ(h.played(), (std::vector<HapticPreset>{HapticPreset::Success, HapticPreset::MediumImpact}));
    // One audible, two silent and one audible call make four. Index 2 is the first silent one,
    // after the first Play and SetEnabled.
    EXPECT_EQ(h.calls().Count("Play"), 4);
    EXPECT_EQ(h.calls().All()[2], (services::ServiceCall{"Play", {"medium impact"}}));
}

} // namespace
