/*
 * Checks a replaceable clock, the conversion between calendar fields and time values, the two date
 * parsers and the countdown texts. Parsing and formatting are table driven: a struct row feeds one
 * parameterized test body, and its name becomes the test's name. The clock is state shared by the
 * whole process, so the test that sets it runs in a fixture that puts the system clock back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/DeviceClock.h"

using namespace engine;

namespace {

struct ClockFixture : ::testing::Test {
    // Runs even after a failed assertion, so a fixed time can't leak into later tests.
    void TearDown() override { DeviceClock::UseSystem(); }
};

TEST_F(ClockFixture, ASetClockStandsStillAndAdvancesOnRequest) {
    // Thirty seconds before the month ends: adding 45 must carry through minute, hour, day and
    // month, giving April 1, 00:00:15.
    DeviceClock::Set(LocalDateTime{2026, 3, 31, 23, 59, 30});
    EXPECT_EQ(DeviceClock::Now().dayOfMonth(), 31);
    DeviceClock::Advance(45);
    LocalDateTime d = DeviceClock::Now().Parts();
    EXPECT_EQ(d, (LocalDateTime{2026, 4, 1, 0, 0, 15}));
    // The sign follows argument order: second minus first, so swapping them gives -45.
    EXPECT_DOUBLE_EQ(SecondsBetween(LocalTime::From({2026, 3, 31, 23, 59, 30}), DeviceClock::Now()), 45.0);
    EXPECT_DOUBLE_EQ(SecondsBetween(DeviceClock::Now(), LocalTime::From({2026, 3, 31, 23, 59, 30})), -45.0);
}

TEST(LocalTimeTest, CalendarPartsRoundTripAcrossLeapDaysAndBeforeTheEpoch) {
    // 2000 is a leap year and 2100 is not, which tests the century rule; the 1969 value lies
    // before 1970, where a count from the epoch is negative. The seventh field is milliseconds.
    for (LocalDateTime d : {LocalDateTime{2024, 2, 29, 12, 0, 0, 5}, LocalDateTime{2000, 12, 31, 23, 59, 59, 999},
                            LocalDateTime{1969, 12, 31, 23, 0, 0}, LocalDateTime{2100, 3, 1, 0, 0, 0}})
        EXPECT_EQ(LocalTime::From(d).Parts(), d);
}

struct ParseCase {
    const char* name;
    const char* text;
    bool iso;
    // nullopt means the parser must refuse the text.
    std::optional<LocalDateTime> expected;
};

class ClaimTimeText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ClaimTimeText, ParsesOnlyWellFormedTimes) {
    const auto& c = GetParam();
    auto t = c.iso ? ParseIso8601(c.text) : ParseCultureDateTime(c.text);
    // Stops the test on a mismatch, so a parsed t guarantees that expected can be dereferenced
    // below.
    ASSERT_EQ(t.has_value(), c.expected.has_value()) << c.text;
    if (t) {
        EXPECT_EQ(t->Parts(), *c.expected);
    }
}

// Twelve AM becomes hour 0 and 1 PM hour 13, while 13 with PM is refused; without a marker the
// hour is read as 24-hour. A fraction of .25 becomes 250 milliseconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTimeText,
    ::testing::Values(
        ParseCase{"IsoPlain", "2026-12-26T13:05:09", true, LocalDateTime{2026, 12, 26, 13, 5, 9}},
        ParseCase{"IsoFraction", "2026-12-26T13:05:09.25", true, LocalDateTime{2026, 12, 26, 13, 5, 9, 250}},
        ParseCase{"IsoBadDay", "2026-02-30T13:05:09", true, std::nullopt},
        ParseCase{"IsoTrailing", "2026-12-26T13:05:09Z", true, std::nullopt},
        ParseCase{"IsoCultureText", "12/26/2026 1:05:09 PM", true, std::nullopt},
        ParseCase{"IsoEmpty", "", true, std::nullopt},
        ParseCase{"CulturePm", "12/26/2026 1:05:09 PM", false, LocalDateTime{2026, 12, 26, 13, 5, 9}},
        ParseCase{"CultureMidnight", "1/2/2027 12:00:00 AM", false, LocalDateTime{2027, 1, 2, 0, 0, 0}},
        ParseCase{"Culture24Hour", "1/2/2027 18:30:00", false, LocalDateTime{2027, 1, 2, 18, 30, 0}},
        ParseCase{"CultureHour13Pm", "1/2/2027 13:30:00 PM", false, std::nullopt},
        ParseCase{"CultureGarbage", "yesterday", false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CultureDateOrder, ComesFromTheLibrarysDateFormat) {
    EXPECT_EQ(DateOrderOf("%m/%d/%Y"), DateOrder::MonthFirst);
    EXPECT_EQ(DateOrderOf("%d/%m/%y"), DateOrder::DayFirst);
    EXPECT_EQ(DateOrderOf("%d.%m.%Y"), DateOrder::DayFirst);
    EXPECT_EQ(DateOrderOf("%e %b %Y"), DateOrder::DayFirst);
    EXPECT_EQ(DateOrderOf("%Y-%m-%d"), DateOrder::YearFirst);
    EXPECT_EQ(DateOrderOf("%H:%M"), DateOrder::Unknown);
    // With no known order, 01/03 could be January 3 or March 1, so the parser must refuse instead
    // of guessing.
    EXPECT_EQ(ParseCultureDateTime("01/03/2026 09:59:48", DateOrder::Unknown), std::nullopt);
    EXPECT_EQ(ParseCultureDateTime("01/03/2026 09:59:48", DateOrder::DayFirst)->Parts(),
              (LocalDateTime{2026, 3, 1, 9, 59, 48}));
    EXPECT_EQ(ParseCultureDateTime("01/03-2026 09:59:48", DateOrder::DayFirst), std::nullopt); // mixed separators
    // Each text has one zero too many in a single field; the value stays in range, so only a check
    // on digit count can refuse it.
    for (const char* longer : {"001/03/2026 09:59:48", "01/003/2026 09:59:48", "01/03/2026 009:59:48",
                               "01/03/2026 09:059:48", "01/03/2026 09:59:048"})
        EXPECT_EQ(ParseCultureDateTime(longer, DateOrder::DayFirst), std::nullopt) << longer;
}

TEST(CultureDateOrder, IsUnknownWithoutARealCulture) {
    // The C locale does have a date format, month first, yet it must not count as a culture's
    // choice.
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"})
        EXPECT_EQ(DateOrderOfLocale(name), DateOrder::Unknown) << name;
}

TEST(LocalTimeTest, IsoTextRoundTrips) {
    LocalTime t = LocalTime::From({2027, 7, 4, 8, 9, 10});
    EXPECT_EQ(ToIso8601(t), "2027-07-04T08:09:10");
    EXPECT_EQ(ParseIso8601(ToIso8601(t)), t);
}

struct FormatCase {
    const char* name;
    double seconds;
    const char* hms;
    const char* minutesSeconds; // whole minutes and seconds as a countdown shows them
};

class CountdownText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CountdownText, SplitsAndPads) {
    const auto& c = GetParam();
    DurationParts p = SplitDuration(c.seconds);
    EXPECT_EQ(FormatHoursMinutesSeconds(p.hours, p.minutes, p.seconds), c.hms);
    // Floor, not truncation: -61 / 60 is about -1.02 and becomes -2, while the remainder -1 stays,
    // hence "-02:-01". SplitDuration gives -1 and -1 for the same input.
    long long minutes = static_cast<long long>(std::floor(c.seconds / 60));
    long long seconds = static_cast<long long>(std::floor(std::fmod(c.seconds, 60)));
    EXPECT_EQ(FormatMinutesSeconds(minutes, seconds), c.minutesSeconds);
}

// 25 hours is 90000 seconds: the first format wraps to 01:00:00, the second keeps all 1500
// minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownText,
    ::testing::Values(FormatCase{"Zero", 0, "00:00:00", "00:00"},
                      FormatCase{"JustUnderTwoMinutes", 119.98, "00:01:59", "01:59"},
                      FormatCase{"TwentyFiveHoursDropsTheDay", 25 * 3600, "01:00:00", "1500:00"},
                      FormatCase{"NegativeParts", -61, "00:-01:-01", "-02:-01"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
