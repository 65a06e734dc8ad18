// [SECTION] Calendar   [SECTION] DateTime   [SECTION] Order date-time text   [SECTION] Wall clock
#include <time.h>

#include <algorithm>
#include <cmath>

#include "engine/storage/format.h"

namespace engine {
namespace {

// ---------------------------------------------------------------- [SECTION] Calendar
// Day counts of the proleptic Gregorian calendar, exact for every year (the 400-year era method:
// eras of 146097 days, years counted from March so the leap day falls at the end).

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int kMonthsPerYear = 12;
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
constexpr int kHoursPerHalfDay = 12;

// C++ division truncates toward zero, which would put times before 1970 on the wrong day. Rounding
// down gives -1 / 86400 = -1, not 0, so the remainder left for the time of day is 86399 and never
// negative.
constexpr int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

constexpr bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Month must already be in [1, 12], since it indexes the table directly; IsValid tests the month
// before it calls this.
int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to year-month-day; month in [1, 12].
constexpr int64_t DaysFromCivil(int64_t year, int month, int64_t day) {
    // January and February belong to the previous March-based year, so a leap day is the last day
    // of its year and shifts no other month.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m, with March as 0: April gives 155 / 5
    // = 31, May 308 / 5 = 61, January 1532 / 5 = 306.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 moves day 0 from 0000-03-01 to 1970-01-01. For 1970-01-01 itself: year 1969, era 4,
    // dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil; the two must keep the same offset and the same March-based year.
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year past the
    // era.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// First and last second of the years IsValid accepts. Clamping to them keeps every converted time
// valid and its year within four digits.
constexpr int64_t kMinUnixSeconds = DaysFromCivil(kMinYear, 1, 1) * kSecondsPerDay;
constexpr int64_t kMaxUnixSeconds = DaysFromCivil(kMaxYear, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;

void AppendNumber(std::string& out, int value, int width) {
    out += FormatZeroPadded(value, width);
}

// Reads `minDigits` to `maxDigits` decimal digits at `at`.
bool ReadNumber(std::string_view text, size_t& at, int minDigits, int maxDigits, int& value) {
    // On failure `value` keeps its old contents, but `at` may already have moved past some digits,
    // so a caller has to give up on the text and not retry from there.
    int count = 0;
    int number = 0;
    while (at < text.size() && count < maxDigits && text[at] >= '0' && text[at] <= '9') {
        number = number * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    if (count < minDigits) return false;
    // More digits than allowed is no number of this field.
    if (at < text.size() && text[at] >= '0' && text[at] <= '9') return false;
    value = number;
    return true;
}

bool ReadChar(std::string_view text, size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] DateTime

bool DateTime::IsValid() const {
    // The month range is tested before DaysInMonth runs, and && stops there, so a bad month never
    // reaches the table.
    return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= kMonthsPerYear && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

int64_t DateTime::ToUnixSeconds() const {
    // Month first, so that month 13 or 0 carries into the year; the rest carries through the sum.
    const int64_t monthIndex = static_cast<int64_t>(month) - 1;
    // Month 13 has index 12 and becomes January of the next year; month 0 has index -1, which
    // floors to -1, and becomes December of the year before.
    const int64_t carriedYear = year + FloorDiv(monthIndex, kMonthsPerYear);
    const int carriedMonth =
        static_cast<int>(monthIndex - FloorDiv(monthIndex, kMonthsPerYear) * kMonthsPerYear) + 1;
    // Counting from the first of the month lets any day number carry: day 0 is the last day of the
    // previous month, January 32 is February 1.
    const int64_t days = DaysFromCivil(carriedYear, carriedMonth, 1) + (static_cast<int64_t>(day) - 1);
    return days * kSecondsPerDay + hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    seconds = std::clamp(seconds, kMinUnixSeconds, kMaxUnixSeconds);
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t ofDay = seconds - days * kSecondsPerDay;
    DateTime time;
    int64_t year = 0;
    CivilFromDays(days, year, time.month, time.day);
    time.year = static_cast<int>(year);
    time.hour = static_cast<int>(ofDay / kSecondsPerHour);
    // The second kSecondsPerMinute stands for the 60 minutes of an hour: 3725 seconds give 62 % 60
    // = 2, so 01:02:05.
    time.minute = static_cast<int>(ofDay / kSecondsPerMinute % kSecondsPerMinute);
    time.second = static_cast<int>(ofDay % kSecondsPerMinute);
    return time;
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return *this;
    // Whole seconds are added as integers, so a large count does not lose the fraction's effect.
    const double span = static_cast<double>(kMaxUnixSeconds - kMinUnixSeconds);
    // Floor, not truncation: 0.9 adds nothing, while -0.5 goes back a whole second. The clamp
    // comes before the cast because converting a double outside int64_t's range is undefined.
    const auto whole = static_cast<int64_t>(std::clamp(std::floor(seconds), -span, span));
    return FromUnixSeconds(ToUnixSeconds() + whole);
}

// ---------------------------------------------------------------- [SECTION] Order date-time text

std::string FormatOrderDateTime(const DateTime& time) {
    // Fields out of range are carried first, so 24:00:00 prints as midnight of the next day.
    const DateTime t = time.IsValid() ? time : DateTime::FromUnixSeconds(time.ToUnixSeconds());
    // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM tells them apart.
    const int hour12 = t.hour % kHoursPerHalfDay == 0 ? kHoursPerHalfDay : t.hour % kHoursPerHalfDay;
    std::string text;
    text.reserve(24);
    AppendNumber(text, t.month, 1);
    text.push_back('/');
    AppendNumber(text, t.day, 1);
    text.push_back('/');
    AppendNumber(text, t.year, 4);
    text.push_back(' ');
    AppendNumber(text, hour12, 1);
    text.push_back(':');
    AppendNumber(text, t.minute, 2);
    text.push_back(':');
    AppendNumber(text, t.second, 2);
    text.append(t.hour < kHoursPerHalfDay ? " AM" : " PM");
    return text;
}

bool ParseOrderDateTime(std::string_view text, DateTime& out) {
    // Parsed into a local, so `out` is untouched unless the whole text is accepted.
    DateTime t;
    int hour12 = 0;
    size_t at = 0;
    // && runs the reads left to right, each starting where the last one stopped; the order of the
    // terms is the format.
    const bool shaped = ReadNumber(text, at, 1, 2, t.month) && ReadChar(text, at, '/') &&
                        ReadNumber(text, at, 1, 2, t.day) && ReadChar(text, at, '/') &&
                        ReadNumber(text, at, 4, 4, t.year) && ReadChar(text, at, ' ') &&
                        ReadNumber(text, at, 1, 2, hour12) && ReadChar(text, at, ':') &&
                        ReadNumber(text, at, 2, 2, t.minute) && ReadChar(text, at, ':') &&
                        ReadNumber(text, at, 2, 2, t.second) && ReadChar(text, at, ' ');
    // Exactly two characters must remain. The size test has to precede the indexing of text[at +
    // 1].
    if (!shaped || text.size() != at + 2 || Upper(text[at + 1]) != 'M') return false;
    const char half = Upper(text[at]);
    if ((half != 'A' && half != 'P') || hour12 < 1 || hour12 > kHoursPerHalfDay) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    t.hour = hour12 % kHoursPerHalfDay + (half == 'P' ? kHoursPerHalfDay : 0);
    if (!t.IsValid()) return false;
    out = t;
    return true;
}

// ---------------------------------------------------------------- [SECTION] Wall clock

namespace {

constexpr double kAdvanceSnapSeconds = 1e-6;

struct ClockOverride {
    bool active = false;
    int64_t seconds = 0;    // whole seconds of the overriding time
    double fraction = 0.0;  // [0, 1): what Advance added below a whole second
};

ClockOverride& Clock() {
    static ClockOverride clock;
    return clock;
}

// Local time, not UTC. tm_year counts from 1900 and tm_mon from 0, hence the offsets.
DateTime RealNow() {
    const time_t now = ::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    DateTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = std::min(local.tm_sec, 59);  // a leap second shows as :59
    return time;
}

}  // namespace

// An overridden clock stands still between calls to Advance, and its fraction is not shown.
DateTime WallClock::Now() {
    const ClockOverride& clock = Clock();
    return clock.active ? DateTime::FromUnixSeconds(clock.seconds) : RealNow();
}

void WallClock::Override(const DateTime& time) {
    ClockOverride& clock = Clock();
    clock.active = true;
    clock.seconds = time.ToUnixSeconds();
    clock.fraction = 0.0;
}

void WallClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    ClockOverride& clock = Clock();
    // The first Advance without an override freezes the clock at the current local time and moves
    // on from there; Now stops following the system until ClearOverride.
    if (!clock.active) Override(RealNow());
    const double span = static_cast<double>(kMaxUnixSeconds - kMinUnixSeconds);
    // The part below a second is carried between calls: 0.75 + 0.5 = 1.25 moves one second and
    // keeps 0.25. Going back, 0.25 - 0.5 = -0.25 floors to -1 and keeps 0.75.
    const double moved = clock.fraction + std::clamp(seconds, -span, span);
    // Frame times do not sum exactly (60 x 1/60 is a hair under 1): a sum this close to the next
    // whole second counts as reaching it.
    const double whole = std::floor(moved + kAdvanceSnapSeconds);
    // After a snap, `moved` lies slightly below `whole`; the max keeps the fraction from turning
    // negative.
    clock.fraction = std::max(0.0, moved - whole);
    clock.seconds = std::clamp(clock.seconds + static_cast<int64_t>(whole), kMinUnixSeconds, kMaxUnixSeconds);
}

void WallClock::ClearOverride() {
    Clock() = ClockOverride{};
}

bool WallClock::IsOverridden() {
    return Clock().active;
}

// Fixed widths and nothing after the seconds: 2024-01-05T09:30:00 is accepted, while a fraction or
// a zone suffix is refused. `out` changes only on success.
bool WallClock::ParseIso(std::string_view text, DateTime& out) {
    DateTime t;
    size_t at = 0;
    const bool shaped = ReadNumber(text, at, 4, 4, t.year) && ReadChar(text, at, '-') &&
                        ReadNumber(text, at, 2, 2, t.month) && ReadChar(text, at, '-') &&
                        ReadNumber(text, at, 2, 2, t.day) && ReadChar(text, at, 'T') &&
                        ReadNumber(text, at, 2, 2, t.hour) && ReadChar(text, at, ':') &&
                        ReadNumber(text, at, 2, 2, t.minute) && ReadChar(text, at, ':') &&
                        ReadNumber(text, at, 2, 2, t.second);
    if (!shaped || at != text.size() || !t.IsValid()) return false;
    out = t;
    return true;
}

// Unlike FormatOrderDateTime, this writes the fields as they stand, without carrying those out of
// range.
std::string WallClock::FormatIso(const DateTime& time) {
    std::string text;
    text.reserve(20);
    AppendNumber(text, time.year, 4);
    text.push_back('-');
    AppendNumber(text, time.month, 2);
    text.push_back('-');
    AppendNumber(text, time.day, 2);
    text.push_back('T');
    AppendNumber(text, time.hour, 2);
    text.push_back(':');
    AppendNumber(text, time.minute, 2);
    text.push_back(':');
    AppendNumber(text, time.second, 2);
    return text;
}

}  // namespace engine
