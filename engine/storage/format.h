// Formats: the number and time texts the game shows and saves, the same whatever the user's locale
// (no group separators, '.' for decimals, US date order).
//
// [SECTION] Numbers   [SECTION] Time spans   [SECTION] Dates and times   [SECTION] Wall clock
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// ---------------------------------------------------------------- [SECTION] Numbers
// The shortest text that reads back as the same value, in plain decimals: 150 -> "150",
// 12.5 -> "12.5", 0.1f -> "0.1" (the float's own shortest text), -50 -> "-50", 0 and -0 -> "0".
// Magnitudes from kGeneralExponentAbove up, or below kGeneralExponentBelow, are written with an
// exponent instead ("1E+15", "1.5E-05"). Not-a-number is "NaN", infinities "Infinity" and
// "-Infinity".
inline constexpr double kGeneralExponentAbove = 1e15;
inline constexpr double kGeneralExponentBelow = 1e-5;
std::string FormatGeneral(double value);
std::string FormatGeneral(float value);

// Exactly `decimals` digits after the point ("0.00" is decimals = 2: 12.5 -> "12.50"), rounded to
// nearest with halves away from zero, judged on the exact binary value: 1.25 (exact in binary)
// -> "1.3", while 1.005 (just below in binary) -> "1.00". `decimals` is clamped to
// [0, kMaxFixedDecimals]. A result of zero has no minus sign.
inline constexpr int kMaxFixedDecimals = 20;
std::string FormatFixed(double value, int decimals);

// At least `width` digits, zeros in front; a minus sign goes before them ("D2": 7 -> "07",
// -7 -> "-07"). `width` is clamped to [0, kMaxPadWidth].
inline constexpr int kMaxPadWidth = 32;
std::string FormatZeroPadded(long value, int width);

// ---------------------------------------------------------------- [SECTION] Time spans
// "hh:mm:ss" of whole seconds, truncated toward zero: 65 -> "00:01:05", 59.9 -> "00:00:59".
// Hours do not wrap at a day (90000 -> "25:00:00"); a negative span of at least a second gets a
// leading "-". Spans longer than kMaxTimeSpanSeconds are shown as that long; NaN as zero.
inline constexpr double kMaxTimeSpanSeconds = 1e15;
std::string FormatTimeSpan(double seconds);

// ---------------------------------------------------------------- [SECTION] Dates and times
// A date and time as the wall clock shows it: proleptic Gregorian calendar, no time zone (the
// seconds counts below treat the fields as if they were UTC, so differences are plain wall-clock
// differences). Valid years are 1 to 9999.
struct DateTime {
    int year = 1970;
    int month = 1;   // [1, 12]
    int day = 1;     // [1, days in the month]
    int hour = 0;    // [0, 23]
    int minute = 0;  // [0, 59]
    int second = 0;  // [0, 59]

    bool IsValid() const;
    // Seconds since 1970-01-01 00:00:00 of the same calendar. Fields out of their range carry
    // over (month 13 is January of the next year, second 60 the next minute).
    int64_t ToUnixSeconds() const;
    // Clamped to 0001-01-01 00:00:00 .. 9999-12-31 23:59:59.
    static DateTime FromUnixSeconds(int64_t seconds);
    // This time moved by `seconds`, rounded down to a whole second (a DateTime has no fraction).
    DateTime AddSeconds(double seconds) const;

    auto operator<=>(const DateTime&) const = default;
};

// "M/d/yyyy h:mm:ss AM" (US form): 2024-03-14 17:07:09 -> "3/14/2024 5:07:09 PM". Hour 0 is
// "12 ... AM", hour 12 is "12 ... PM". A value with fields out of range is normalised first.
std::string FormatOrderDateTime(const DateTime& time);
// Reads that text back exactly. Month, day and hour take one or two digits, the year four, minutes
// and seconds two; single spaces; "AM" or "PM" (either case). Refuses anything else: out-of-range
// fields (Feb 30, hour 0 or 13), missing parts, other separators, text before or after. `out` is
// only written on success.
bool ParseOrderDateTime(std::string_view text, DateTime& out);

// ---------------------------------------------------------------- [SECTION] Wall clock
// The wall clock the game's real-time features (supply deliveries) read. Tests and scripted play
// override it; an override stands still until moved by Advance.
class WallClock {
  public:
    // The local wall clock, or the override when one is set.
    static DateTime Now();
    static void Override(const DateTime& time);
    // Moves the override by `seconds` (fractions add up across calls); starts an override from the
    // real clock when none is set. Non-finite values are ignored.
    static void Advance(double seconds);
    static void ClearOverride();
    static bool IsOverridden();

    // "YYYY-MM-DDTHH:MM:SS" exactly, a valid date and time; `out` is only written on success.
    static bool ParseIso(std::string_view text, DateTime& out);
    static std::string FormatIso(const DateTime& time);
};

}  // namespace engine
