/*
 * Checks the countdown clock of the timed mode, first as plain text formatting and then running in
 * a small scene. The formatting cases pass a time in seconds straight to the formatter. The scene
 * tests build level data, a text and a timer, step frames of a chosen length and read back the
 * time and the text. Load has to come first, as it fills the pointers the tests use.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Managers/LevelDataManager.h"
#include "missions/TimerMode/TimerModeManager.h"
#include "platform/engine/UiText.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::LevelDataManager;
using game::TimerModeManager;
using Mode = LevelDataManager::GameModes;

struct ClockCase {
    const char* name;
    float seconds;
    const char* text;
};

class TimerClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TimerClockText, ShowsMinutesAndSecondsWithTheSignOfTheTime) {
    EXPECT_EQ(TimerModeManager::ClockText(GetParam().seconds), GetParam().text);
}

// Both parts round down: 59.5 shows 00:59, and half a second below zero shows -1 in each part.
// There is no hour part, so 3725 = 62 * 60 + 5 shows 62:05.
INSTANTIATE_TEST_SUITE_P(Cases, TimerClockText,
                         ::testing::Values(ClockCase{"TenMinutes", 600, "10:00"},
                                           ClockCase{"JustUnderAMinute", 59.5f, "00:59"},
                                           ClockCase{"Zero", 0, "00:00"},
                                           ClockCase{"HalfASecondPastZero", -0.5f, "-01:-01"},
                                           ClockCase{"AfterTheFirstStep", 599.98f, "09:59"},
                                           ClockCase{"AfterSixtyOneAndAHalf", 538.5f, "08:58"},
                                           ClockCase{"OverAnHour", 3725, "62:05"}),
                         [](const auto& info) { return std::string(info.param.name); });

class TimerModeTest : public testing_support::EngineTest {
protected:
    // The callback runs inside LoadSceneNow, so clock and timer are set on return. The start time
    // and the text are assigned before any frame steps the timer.
    void Load(Mode mode, float start = 600) {
        e.RegisterScene(1, [this, mode, start](engine::Engine& en) {
            auto* data = en.CreateObject("LevelData")->AddComponent<LevelDataManager>();
            data->_currentGameModeEnum = mode;
            auto* text = en.CreateObject("Clock");
            clock = text->AddComponent<engine::Text>();
            timer = en.CreateObject("Timer")->AddComponent<TimerModeManager>();
            timer->timer = start;
            timer->_timerText = clock;
        });
        e.LoadSceneNow(1);
    }
    engine::Text* clock = nullptr;
    TimerModeManager* timer = nullptr;
};

TEST_F(TimerModeTest, CountsDownByTheFrameTimeAndGoesOnPastZero) {
    Load(Mode::TIMER, 1);
    // 1 - 0.25 leaves 0.75, which already shows as 00:00. Six more frames take off 1.5 and give
    // -0.75: the timer neither stops nor clamps at zero.
    Frames(1, 0.25);
    EXPECT_TRUE(clock->object().activeSelf());
    EXPECT_FLOAT_EQ(timer->timer, 0.75f);
    EXPECT_EQ(clock->text, "00:00");
    Frames(6, 0.25);
    EXPECT_FLOAT_EQ(timer->timer, -0.75f);
    EXPECT_EQ(clock->text, "-01:-01");
}

TEST_F(TimerModeTest, ClockIsHiddenInTheOtherModes) {
    for (Mode mode : {Mode::NORMAL, Mode::PAIR}) {
        // Each pass loads the scene anew, so the pointers and the untouched 600 belong to this
        // mode's own objects.
        Load(mode);
        Frames(3);
        EXPECT_FALSE(clock->object().activeSelf());
        // The time must stand still too; hiding the text alone is not enough.
        EXPECT_EQ(timer->timer, 600);
        EXPECT_EQ(clock->text, "");
    }
}

} // namespace
