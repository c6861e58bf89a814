#pragma once
// The device's local clock, as the player's phone shows it. Times are milliseconds of local
// wall-clock time since 1970-01-01 00:00, so differences ignore time-zone changes, as a
// phone's local clock does. Tests set the clock; the game reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1; // month 1 to 12, day 1 to 31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// A point in local time: milliseconds since 1970-01-01 00:00 local.
struct LocalTime {
    std::int64_t ms = 0;
    static LocalTime From(const LocalDateTime& d);
    LocalDateTime Parts() const;
    int dayOfMonth() const { return Parts().day; }
    auto operator<=>(const LocalTime&) const = default;
};

// Seconds from `from` to `to`; negative when `to` comes first.
double SecondsBetween(LocalTime from, LocalTime to);

// The order of day, month and year in the dates of a culture.
enum class DateOrder { Unknown, MonthFirst, DayFirst, YearFirst };

class DeviceClock {
public:
    // The device culture's date order: from the time locale of the environment (LC_ALL,
    // LC_TIME, LANG); Unknown for the plain C locale or one that is not installed.
    static DateOrder CultureDateOrder();
    // Fixes the culture's date order (tests); nullopt goes back to the environment's.
    static void SetCultureDateOrder(std::optional<DateOrder> order);
    static LocalTime Now();
    // Fixes the clock at `t` (tests); Advance moves a fixed clock on.
    static void Set(LocalTime t);
    static void Set(const LocalDateTime& d) { Set(LocalTime::From(d)); }
    static void Advance(double seconds);
    // Back to the system's local time.
    static void UseSystem();
};

// "2026-12-26T13:05:09": how claim times are stored.
std::string ToIso8601(LocalTime t);
// Reads "YYYY-MM-DDTHH:MM:SS" with optional fraction ("." and digits); nullopt when it is not one.
std::optional<LocalTime> ParseIso8601(std::string_view text);
// The general date-and-time form of a culture, its date in `order` ("12/26/2026 1:05:09 PM"
// month first, "26.12.2026 13:05:09" day first); read only, for times stored that way by
// earlier versions. Nothing is read in an Unknown order.
std::optional<LocalTime> ParseCultureDateTime(std::string_view text, DateOrder order = DateOrder::MonthFirst);
// The order of a C library date format ("%d/%m/%Y": DayFirst); Unknown without all three.
DateOrder DateOrderOf(std::string_view format);
// The date order of the named time locale ("de_DE.UTF-8"); Unknown for none, the plain C
// locale, or one that is not installed.
DateOrder DateOrderOfLocale(const std::string& name);

// A duration split the way a countdown shows it. Each part carries the sign of the duration;
// hours are 0 to 23 (whole days are in `days`).
struct DurationParts {
    int days = 0, hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
};
// Rounded to the nearest millisecond.
DurationParts SplitDuration(double seconds);

// A whole number with at least `digits` digits, zero-padded; a negative one gets a leading "-"
// before the padded digits ("-05").
std::string PadNumber(long long value, int digits);
// "mm:ss" from whole minutes and seconds ("{0:00}:{1:00}").
std::string FormatMinutesSeconds(long long minutes, long long seconds);
// "hh:mm:ss" from the parts ("{0:D2}:{1:D2}:{2:D2}").
std::string FormatHoursMinutesSeconds(long long hours, long long minutes, long long seconds);

} // namespace engine
