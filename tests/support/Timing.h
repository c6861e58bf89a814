#pragma once
// Timed rules measured frame by frame: run small frames until something holds and compare the
// moment it first held with the rule's time.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

#include "platform/engine/Engine.h"

namespace testing_support {

// Frames of 1/1024 s: exact in binary, so frame times add up without drift.
constexpr double kFineFrame = 1.0 / 1024;

// Runs frames of `dt` until `done` holds (checked before the first and after each frame);
// returns the seconds run, or nothing when it had not held after `limit` seconds.
inline std::optional<double> SecondsUntil(engine::Engine& e, const std::function<bool()>& done, double limit = 10,
                                          double dt = kFineFrame) {
    const double start = e.unscaledTime();
    while (!done()) {
        if (e.unscaledTime() - start > limit) return std::nullopt;
        e.Step(dt);
    }
    return e.unscaledTime() - start;
}

// Whether a rule timed at `at` seconds first held on a frame at or after `at` and no later than
// `frames` frames of `dt` after it (a chain of waits may lose up to a frame at each link).
inline ::testing::AssertionResult FirstHeldAt(std::optional<double> got, double at, int frames = 1,
                                              double dt = kFineFrame) {
    if (!got) return ::testing::AssertionFailure() << "it never held (due at " << at << " s)";
    if (*got < at - 1e-9 || *got > at + frames * dt + 1e-9) {
        std::ostringstream s;
        s << "it first held at " << *got << " s; due at " << at << " s (within " << frames << " frame(s) of "
          << dt << " s)";
        return ::testing::AssertionFailure() << s.str();
    }
    return ::testing::AssertionSuccess();
}

} // namespace testing_support
