/*
 * Converts local wall-clock time between a millisecond count from 1970-01-01, calendar fields and
 * text. The parsers fill a LocalDateTime, check it with Valid and only then call LocalTime::From;
 * Parts goes the other way for ToIso8601. DeviceClock::Now reads the system clock unless Set has
 * fixed the time, which Advance then moves and UseSystem releases. The date order used to read
 * culture-formatted dates comes from an override or from the environment's locale. One mutex
 * guards both the fixed time and the date order override.
 */
#include "platform/engine/DeviceClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <locale.h>
#include <mutex>

namespace engine {

namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month arithmetic regular.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down; yoe then
    // stays within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 to February = 11, and (153 * month + 2) / 5 gives the days before
    // each: April is 1, so 155 / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves the origin from 0000-03-01 to
    // 1970-01-01. For 1970-01-01 itself, era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days counted so far before dividing by 365; without that, the last days
    // of a year would slip into the next one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year, undoing the shift made in DaysFromCivil.
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// The month is tested before DaysInMonth runs, because that function indexes its table with it
// unchecked.
bool Valid(const LocalDateTime& d) {
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 &&
           d.hour < 24 && d.minute >= 0 && d.minute < 60 && d.second >= 0 && d.second < 60 && d.millisecond >= 0 &&
           d.millisecond < 1000;
}

std::mutex g_mutex;
bool g_fixed = false;
LocalTime g_fixedTime;

// Reads an unsigned number of 1 to maxDigits digits at `pos`.
bool ReadNumber(std::string_view s, std::size_t& pos, int maxDigits, int& out) {
    std::size_t start = pos;
    while (pos < s.size() && pos - start < static_cast<std::size_t>(maxDigits) && s[pos] >= '0' && s[pos] <= '9') ++pos;
    // On failure pos is unchanged. Fewer digits than maxDigits are accepted, so a caller that
    // needs an exact width must check pos itself.
    if (pos == start) return false;
    std::from_chars(s.data() + start, s.data() + pos, out);
    return true;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}
} // namespace

// Does not validate: fields taken from text must pass Valid first. The count carries no time zone.
LocalTime LocalTime::From(const LocalDateTime& d) {
    std::int64_t days = DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
    return {days * kMsPerDay + ((d.hour * 60LL + d.minute) * 60 + d.second) * 1000 + d.millisecond};
}

LocalDateTime LocalTime::Parts() const {
    // Rounds down for times before 1970, so the rest of the day is not negative: -1 ms gives day
    // -1 and rest 86399999, which is 1969-12-31 23:59:59.999.
    std::int64_t days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
    std::int64_t rest = ms - days * kMsPerDay;
    LocalDateTime d;
    CivilFromDays(days, d.year, d.month, d.day);
    d.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    d.second = static_cast<int>(rest % 60);
    rest /= 60;
    d.minute = static_cast<int>(rest % 60);
    d.hour = static_cast<int>(rest / 60);
    return d;
}

double SecondsBetween(LocalTime from, LocalTime to) { return static_cast<double>(to.ms - from.ms) / 1000.0; }

LocalTime DeviceClock::Now() {
    {
        std::lock_guard lock(g_mutex);
        if (g_fixed) return g_fixedTime;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm_sec can be 60 on a leap second, which Valid would refuse, so it is held at 59. The
    // remainder is negative before 1970 and becomes 0.
    return LocalTime::From({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec < 60 ? local.tm_sec : 59, ms < 0 ? 0 : ms});
}

void DeviceClock::Set(LocalTime t) {
    std::lock_guard lock(g_mutex);
    g_fixed = true;
    g_fixedTime = t;
}

void DeviceClock::Advance(double seconds) {
    std::lock_guard lock(g_mutex);
    // Has no effect while the system clock is in use; only a time fixed by Set can be moved.
    if (!g_fixed) return;
    g_fixedTime.ms += static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

void DeviceClock::UseSystem() {
    std::lock_guard lock(g_mutex);
    g_fixed = false;
}

// Milliseconds are dropped, so parsing the text again gives the time cut to the whole second.
std::string ToIso8601(LocalTime t) {
    LocalDateTime d = t.Parts();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return text;
}

std::optional<LocalTime> ParseIso8601(std::string_view s) {
    LocalDateTime d;
    std::size_t pos = 0;
    // ReadNumber would take a shorter year, hence the check that pos is 4.
    if (s.size() < 19 || !ReadNumber(s, pos, 4, d.year) || pos != 4 || !Expect(s, pos, '-') ||
        !ReadNumber(s, pos, 2, d.month) || !Expect(s, pos, '-') || !ReadNumber(s, pos, 2, d.day) ||
        !Expect(s, pos, 'T') || !ReadNumber(s, pos, 2, d.hour) || !Expect(s, pos, ':') ||
        !ReadNumber(s, pos, 2, d.minute) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, d.second))
        return std::nullopt;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
        if (pos == start) return std::nullopt;
        std::string_view frac = s.substr(start, pos - start);
        int ms = 0;
        // Keeps three fraction digits, padding with zeros and cutting the rest: ".5" gives 500 and
        // ".1239" gives 123.
        for (std::size_t i = 0; i < 3; ++i) ms = ms * 10 + (i < frac.size() ? frac[i] - '0' : 0);
        d.millisecond = ms;
    }
    // Trailing text such as a "Z" or an offset makes the whole parse fail.
    if (pos != s.size() || !Valid(d)) return std::nullopt;
    return LocalTime::From(d);
}

// With MonthFirst, "3/7/2024 1:05:09 PM" is 7 March, 13:05:09. The order must be known, since the
// text alone cannot tell 3 July from 7 March.
std::optional<LocalTime> ParseCultureDateTime(std::string_view s, DateOrder order) {
    if (order == DateOrder::Unknown) return std::nullopt;
    int a = 0, b = 0, c = 0;
    std::size_t pos = 0;
    bool yearFirst = order == DateOrder::YearFirst;
    if (!ReadNumber(s, pos, yearFirst ? 4 : 2, a) || pos >= s.size()) return std::nullopt;
    char sep = s[pos]; // one separator, the same twice
    if ((sep != '/' && sep != '.' && sep != '-') || !Expect(s, pos, sep) || !ReadNumber(s, pos, 2, b) ||
        !Expect(s, pos, sep) || !ReadNumber(s, pos, yearFirst ? 2 : 4, c))
        return std::nullopt;
    LocalDateTime d;
    switch (order) {
    case DateOrder::MonthFirst: d.month = a, d.day = b, d.year = c; break;
    case DateOrder::DayFirst: d.day = a, d.month = b, d.year = c; break;
    default: d.year = a, d.month = b, d.day = c; break;
    }
    if (!Expect(s, pos, ' ') || !ReadNumber(s, pos, 2, d.hour) || !Expect(s, pos, ':') ||
        !ReadNumber(s, pos, 2, d.minute) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, d.second))
        return std::nullopt;
    if (pos < s.size()) { // 12-hour form: " AM" / " PM"
        std::string_view tail = s.substr(pos);
        bool pm = tail == " PM";
        if ((!pm && tail != " AM") || d.hour < 1 || d.hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
        d.hour = d.hour % 12 + (pm ? 12 : 0);
    }
    if (!Valid(d)) return std::nullopt;
    return LocalTime::From(d);
}

DateOrder DateOrderOf(std::string_view f) {
    // npos is the largest value, so the minimum picks whichever specifier is present, or npos when
    // neither is.
    auto at = [&](std::string_view a, std::string_view b) { return std::min(f.find(a), f.find(b)); };
    auto day = at("%d", "%e"), month = at("%m", "%b"), year = at("%Y", "%y");
    // A composite such as "%D" or "%F" contains none of the searched specifiers and ends here.
    // "%m/%d/%Y" gives positions 3, 0 and 6 for day, month and year, hence MonthFirst.
    if (day == f.npos || month == f.npos || year == f.npos) return DateOrder::Unknown;
    if (year < month && month < day) return DateOrder::YearFirst;
    if (day < month && month < year) return DateOrder::DayFirst;
    if (month < day && day < year) return DateOrder::MonthFirst;
    return DateOrder::Unknown;
}

namespace {
std::optional<DateOrder> g_fixedOrder;

DateOrder EnvironmentDateOrder() {
    std::string name;
    // The first variable that is set and not empty wins, following the POSIX precedence for locale
    // categories.
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            name = v;
            break;
        }
    return DateOrderOfLocale(name);
}
} // namespace

DateOrder DateOrderOfLocale(const std::string& name) {
    // The plain C locales count as no preference, though they do have a date format of their own.
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return DateOrder::Unknown;
    locale_t loc = newlocale(LC_TIME_MASK, name.c_str(), locale_t{});
    if (!loc) return DateOrder::Unknown;
    // The format string belongs to loc, so it must be read before freelocale.
    DateOrder order = DateOrderOf(nl_langinfo_l(D_FMT, loc));
    freelocale(loc);
    return order;
}

DateOrder DeviceClock::CultureDateOrder() {
    {
        std::lock_guard lock(g_mutex);
        if (g_fixedOrder) return *g_fixedOrder;
    }
    // Evaluated on the first call without an override and then kept, so later changes to the
    // environment variables are not seen.
    static const DateOrder environment = EnvironmentDateOrder();
    return environment;
}

void DeviceClock::SetCultureDateOrder(std::optional<DateOrder> order) {
    std::lock_guard lock(g_mutex);
    g_fixedOrder = order;
}

DurationParts SplitDuration(double seconds) {
    DurationParts p;
    // Infinity and NaN have no integer value to split, so the parts stay as constructed.
    if (!std::isfinite(seconds)) return p;
    long long ms = std::llround(seconds * 1000.0);
    int sign = ms < 0 ? -1 : 1;
    unsigned long long a = static_cast<unsigned long long>(ms < 0 ? -ms : ms);
    // Each part carries the sign of the whole: -3661.5 seconds gives -1 hour, -1 minute, -1 second
    // and -500 milliseconds.
    p.milliseconds = sign * static_cast<int>(a % 1000);
    a /= 1000;
    p.seconds = sign * static_cast<int>(a % 60);
    a /= 60;
    p.minutes = sign * static_cast<int>(a % 60);
    a /= 60;
    p.hours = sign * static_cast<int>(a % 24);
    p.days = sign * static_cast<int>(a / 24);
    return p;
}

std::string PadNumber(long long value, int digits) {
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long a = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string s = std::to_string(a);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
    // The sign is not counted in the width: -5 with two digits gives "-05". Longer numbers are not
    // cut.
    return value < 0 ? "-" + s : s;
}

// Minutes are not wrapped at 60: 75 and 5 give "75:05".
std::string FormatMinutesSeconds(long long minutes, long long seconds) {
    return PadNumber(minutes, 2) + ":" + PadNumber(seconds, 2);
}

std::string FormatHoursMinutesSeconds(long long hours, long long minutes, long long seconds) {
    return PadNumber(hours, 2) + ":" + PadNumber(minutes, 2) + ":" + PadNumber(seconds, 2);
}

} // namespace engine
