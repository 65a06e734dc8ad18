// Number, time-span and date-time texts, and the wall clock.
#include <gtest/gtest.h>
#include <time.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/storage/format.h"

using namespace engine;

namespace engine {
// Failure messages show dates as text.
void PrintTo(const DateTime& time, std::ostream* out) {
    *out << WallClock::FormatIso(time);
}
}  // namespace engine

// The rows straddle both switches to exponent form: 0.00001 stays plain while 1.5e-6 does not, and
// 123456789012345 stays plain while 1e15 does not. The exponent carries its sign and at least two
// digits. Negative zero loses its sign here, unlike in the JSON writer.
TEST(FormatGeneral, WritesTheShortestPlainDecimalText) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.30000000000000004 is the double that 0.1 + 0.2 gives. It needs all 17 digits, because the
    // shorter "0.3" names a different double.
    const Case doubles[] = {{150, "150"},
                            {12.5, "12.5"},
                            {-50, "-50"},
                            {0, "0"},
                            {-0.0, "0"},
                            {0.1, "0.1"},
                            {1234567.25, "1234567.25"},  // no group separators
                            {0.30000000000000004, "0.30000000000000004"},
                            {123456789012345.0, "123456789012345"},
                            {0.00001, "0.00001"},
                            {1e15, "1E+15"},  // the exponent fallbacks
                            {1.5e-6, "1.5E-06"},
                            {std::numeric_limits<double>::quiet_NaN(), "NaN"},
                            {-std::numeric_limits<double>::infinity(), "-Infinity"}};
    for (const Case& c : doubles) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;

    struct FloatCase {
        float value;
        const char* text;
    };
    // A float must get the digits that tell it apart from other floats. Widened to a double first,
    // 0.1f would come out as 0.10000000149011612.
    const FloatCase floats[] = {
        {0.1f, "0.1"}, {12.5f, "12.5"},  {1.0f / 3.0f, "0.33333334"}, {16777216.0f, "16777216"},
        {-0.0f, "0"},  {99.99f, "99.99"}};
    for (const FloatCase& c : floats) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
}

TEST(FormatGeneral, IgnoresTheUsersLocale) {
    // A locale whose decimal mark is a comma, when the machine has one.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The returned pointer belongs to the C library and a later setlocale call may overwrite it,
    // so the name is copied before the locale changes.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale returns null and leaves the locale as it was, so the skip has nothing to
    // restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    // Formatting through the printf family would give "12,5" at this point.
    EXPECT_EQ(FormatGeneral(12.5), "12.5");
    EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
    // The locale is shared by the whole process. The checks above are EXPECT rather than ASSERT,
    // so a failure there still reaches this line.
    std::setlocale(LC_ALL, saved.c_str());
}

// A decimal literal that looks like a half is usually stored slightly above or below it, and that
// stored value decides the rounding. 1.25 is exact in binary and goes up to 1.3, while 1.45 is
// stored just under the half and goes down to 1.4.
TEST(FormatFixed, RoundsHalvesAwayFromZeroOnTheExactBinaryValue) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Multiplying by a power of ten and rounding would fail some rows: 2.675 * 100 rounds to
    // exactly 267.5 in double arithmetic and would give 2.68, though the stored value lies below
    // 2.675. The digits have to come from the exact value.
    const Case cases[] = {
        {12.5, 2, "12.50"},  // "0.00"
        {1.25, 1, "1.3"},    // an exact half goes away from zero
        {-1.25, 1, "-1.3"},
        {2.5, 0, "3"},
        {0.5, 0, "1"},
        {0.125, 2, "0.13"},
        {15.34, 1, "15.3"},
        {1.005, 2, "1.00"},  // 1.00499999999999989... in binary
        {2.675, 2, "2.67"},
        {1.45, 1, "1.4"},
        {0.045, 2, "0.04"},
        {999.995, 2, "1000.00"},  // 999.99500000000000454... carries through every digit
        {9.96, 1, "10.0"},
        {-0.001, 2, "0.00"},  // no "-0.00"
        {0, 0, "0"},
        {7, -3, "7"},  // decimals clamped to 0
        {1e20, 2, "100000000000000000000.00"},
        {5e-324, 3, "0.000"},  // the smallest double: 1074 exact digits
        {1.0000000000000002, 15, "1.000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " @" << c.decimals;
}

// The width is a minimum for the digits and leaves out the sign: -7 at width 2 becomes "-07",
// three characters long, and 123 at width 2 is not cut.
TEST(FormatZeroPadded, PadsToTheWidthWithTheSignInFront) {
    EXPECT_EQ(FormatZeroPadded(7, 2), "07");
    EXPECT_EQ(FormatZeroPadded(0, 2), "00");
    EXPECT_EQ(FormatZeroPadded(123, 2), "123");
    EXPECT_EQ(FormatZeroPadded(-7, 2), "-07");
    EXPECT_EQ(FormatZeroPadded(5, 0), "5");
    // The magnitude of the smallest long does not fit a long, so negating the value before taking
    // its digits would overflow. The expected text assumes a 64-bit long.
    EXPECT_EQ(FormatZeroPadded(std::numeric_limits<long>::min(), 1), "-9223372036854775808");
}

// Fractions are cut toward zero, so 59.9 stays at 59 seconds and -0.5 becomes zero without a sign.
// Hours do not wrap at 24: 90001 is 25 * 3600 + 1, hence "25:00:01". NaN reads as zero.
TEST(FormatTimeSpan, CountsWholeSecondsWithHoursPastADay) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{65, "00:01:05"},   {0, "00:00:00"},     {59.9, "00:00:59"},
                          {3600, "01:00:00"}, {90001, "25:00:01"}, {360000, "100:00:00"},
                          {-65, "-00:01:05"}, {-0.5, "00:00:00"},  {std::nan(""), "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(FormatTimeSpan(c.seconds), c.text) << c.seconds;
}

TEST(DateTime, SecondsCountsMatchTheCalendarDayByDay) {
    // Walk the calendar one day at a time with a rule written out independently.
    auto daysIn = [](int year, int month) {
        // The Gregorian rule: 1900 is not a leap year, 2000 is, and 2024 is.
        if (month == 2) return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
        return (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
    };
    DateTime day{1, 1, 1, 0, 0, 0};
    // The starting count comes from the function under test, so the walk proves the steps between
    // days but not the origin. The two fixed dates after the loop tie the count to 1970.
    int64_t seconds = DateTime{1, 1, 1}.ToUnixSeconds();
    // This covers about 3.65 million days in both directions. ASSERT stops at the first mismatch,
    // which would otherwise repeat for the days after it.
    for (; day.year <= 9999; seconds += 86400) {
        ASSERT_EQ(day.ToUnixSeconds(), seconds) << day.year << "-" << day.month << "-" << day.day;
        ASSERT_EQ(DateTime::FromUnixSeconds(seconds), day) << seconds;
        // The carry runs from day to month to year: after December 31 the day becomes 32, which
        // resets it to 1, and month 13 then becomes January of the next year.
        if (++day.day > daysIn(day.year, day.month)) {
            day.day = 1;
            if (++day.month > 12) {
                day.month = 1;
                ++day.year;
            }
        }
    }
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}.ToUnixSeconds()), 0);
    // This is the day after a leap day in a century year: 11017 days after 1970-01-01, and 11017 *
    // 86400 = 951868800.
    EXPECT_EQ((DateTime{2000, 3, 1, 0, 0, 0}.ToUnixSeconds()), 951868800);
}

TEST(DateTime, TimesOfDayAgreeWithTheSystemsUtcConversion) {
    // A fixed seed repeats the same 2000 times on each run, so a failure can be reproduced.
    Random::Seed(20240314);
    for (int i = 0; i < 2000; ++i) {
        // The upper bounds have to be exclusive, since month 13 or hour 24 would not come back
        // equal from the round trip. Days stop at 28 so that each one exists in every month.
        DateTime t{Random::Range(1902, 2100), Random::Range(1, 13), Random::Range(1, 29),
                   Random::Range(0, 24),      Random::Range(0, 60), Random::Range(0, 60)};
        struct tm fields {};
        // struct tm counts years from 1900 and months from 0.
        fields.tm_year = t.year - 1900;
        fields.tm_mon = t.month - 1;
        fields.tm_mday = t.day;
        fields.tm_hour = t.hour;
        fields.tm_min = t.minute;
        fields.tm_sec = t.second;
        // timegm reads the fields as UTC, where mktime would apply the machine's time zone. It may
        // also rewrite the fields, so they are built afresh on each pass.
        ASSERT_EQ(t.ToUnixSeconds(), static_cast<int64_t>(::timegm(&fields)));
        ASSERT_EQ(DateTime::FromUnixSeconds(t.ToUnixSeconds()), t);
    }
}

TEST(DateTime, AddsWholeSecondsAcrossYearsAndCarriesFieldsOutOfRange) {
    const DateTime newYearsEve{2024, 12, 31, 23, 59, 59};
    EXPECT_EQ(newYearsEve.AddSeconds(1), (DateTime{2025, 1, 1, 0, 0, 0}));
    // Rounding goes down, not toward zero: 0.9 adds nothing, while -0.5 becomes -1 and turns
    // second 59 into 58.
    EXPECT_EQ(newYearsEve.AddSeconds(0.9), newYearsEve) << "fractions round down";
    EXPECT_EQ(newYearsEve.AddSeconds(-0.5), (DateTime{2024, 12, 31, 23, 59, 58}));
    EXPECT_EQ((DateTime{2024, 2, 28, 12, 0, 0}.AddSeconds(86400)), (DateTime{2024, 2, 29, 12, 0, 0}));
    // 1e300 is far outside any integer type, so the limit has to apply before the sum is converted
    // to whole seconds.
    EXPECT_EQ(newYearsEve.AddSeconds(1e300), (DateTime{9999, 12, 31, 23, 59, 59}))
        << "clamped to the last year";
    // Counting seconds accepts fields out of range and carries them: month 13 of 2024 is January
    // 2025, and second 60 is minute 1. IsValid is the separate check that refuses dates such as
    // February 29, 2023.
    EXPECT_EQ((DateTime{2024, 13, 1, 0, 0, 60}.ToUnixSeconds()),
              (DateTime{2025, 1, 1, 0, 1, 0}.ToUnixSeconds()));
    EXPECT_FALSE((DateTime{2023, 2, 29}.IsValid()));
    EXPECT_TRUE((DateTime{2000, 2, 29}.IsValid()));
    EXPECT_LT((DateTime{2024, 3, 14, 17, 7, 9}), (DateTime{2024, 3, 14, 17, 7, 10}));
}

TEST(OrderDateTime, IsWrittenInUsFormAndReadsBackToTheSameSecond) {
    struct Case {
        DateTime time;
        const char* text;
    };
    // Hours 0 and 12 are both written as 12, and only AM or PM tells them apart. Hour 17 is
    // written as 5 PM. Year 999 is padded to "0999" because the reader insists on four digits.
    const Case cases[] = {
        {{2024, 3, 14, 17, 7, 9}, "3/14/2024 5:07:09 PM"},
        {{2024, 3, 14, 0, 0, 0}, "3/14/2024 12:00:00 AM"},   // midnight hour is 12 AM
        {{2024, 3, 14, 12, 0, 0}, "3/14/2024 12:00:00 PM"},  // noon is 12 PM
        {{2024, 12, 31, 11, 59, 59}, "12/31/2024 11:59:59 AM"},
        {{2024, 2, 29, 23, 59, 59}, "2/29/2024 11:59:59 PM"},
        {{999, 1, 1, 1, 0, 0}, "1/1/0999 1:00:00 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatOrderDateTime(c.time), c.text);
        DateTime back;
        ASSERT_TRUE(ParseOrderDateTime(c.text, back)) << c.text;
        EXPECT_EQ(back, c.time) << c.text;
    }
    DateTime back;
    ASSERT_TRUE(ParseOrderDateTime("03/04/2024 05:07:09 pm", back))
        << "leading zeros and lower case read too";
    // The month comes first, so 03/04 is March 4, and 5 pm becomes 5 + 12 = 17.
    EXPECT_EQ(back, (DateTime{2024, 3, 4, 17, 7, 9}));
}

TEST(OrderDateTime, MalformedTextIsRejectedAndLeavesTheTargetAlone) {
    // Month and day take one or two digits, the year exactly four, minutes and seconds exactly
    // two. The rows with a leading space or plus sign rule out a reader built on scanf or strtol,
    // which accept both.
    const char* const cases[] = {
        "",
        "3/14/2024 5:07:09",  // no AM/PM
        "3/14/2024 5:07:09 XM",
        "3/14/2024 5:07:09 P",
        "3/14/2024 5:07:09 PMT",  // trailing text
        "3/14/2024 5:07:09 PM ",
        " 3/14/2024 5:07:09 PM",  // leading text
        "13/14/2024 5:07:09 PM",  // month out of range
        "0/14/2024 5:07:09 PM",
        "2/30/2024 5:07:09 PM",  // no such day
        "2/29/2023 5:07:09 PM",  // not a leap year
        "3/14/2024 0:07:09 AM",  // hours run 1..12
        "3/14/2024 13:07:09 PM",
        "3/14/2024 5:60:09 PM",
        "3/14/2024 5:07:60 PM",
        "3/14/2024 5:7:09 PM",  // minutes take two digits
        "3/14/24 5:07:09 PM",   // the year takes four
        "3/14/02024 5:07:09 PM",
        "123/1/2024 5:07:09 PM",
        "3-14-2024 5:07:09 PM",
        "3/14/2024  5:07:09 PM",  // double space
        "3/14/2024T5:07:09 PM",
        "3/14/0000 5:07:09 PM",  // year 0 does not exist
        "+3/14/2024 5:07:09 PM",
    };
    for (const char* text : cases) {
        // The target starts with a different value in each field, so a reader that stores fields
        // before it has checked the whole text is caught.
        DateTime untouched{2000, 1, 2, 3, 4, 5};
        EXPECT_FALSE(ParseOrderDateTime(text, untouched)) << "accepted: \"" << text << "\"";
        EXPECT_EQ(untouched, (DateTime{2000, 1, 2, 3, 4, 5})) << text;
    }
}

TEST(WallClock, AnOverrideStandsStillUntilAdvancedAndFramesAddUpToWholeSeconds) {
    DateTime start;
    ASSERT_TRUE(WallClock::ParseIso("2026-01-05T10:00:00", start));
    WallClock::Override(start);
    EXPECT_EQ(WallClock::Now(), start);
    // 1/60 has no exact binary form, so sixty of them need not add up to exactly 1. The carried
    // fraction must still tip over into a whole second on this frame, not the next.
    for (int frame = 0; frame < 60; ++frame) WallClock::Advance(1.0 / 60.0);
    EXPECT_EQ(WallClock::Now(), start.AddSeconds(1)) << "60 frames of 1/60 s are one second";
    // Two steps of 0.4 leave 0.8 s carried and the clock unmoved. The step of 0.2 below completes
    // the second.
    WallClock::Advance(0.4);
    WallClock::Advance(0.4);
    EXPECT_EQ(WallClock::Now(), start.AddSeconds(1));
    WallClock::Advance(0.2);
    EXPECT_EQ(WallClock::Now(), start.AddSeconds(2)) << "fractions carry between calls";
    // January has 31 days, so this lands on February 5 at the same time of day.
    WallClock::Advance(86400.0 * 31);
    EXPECT_EQ(WallClock::FormatIso(WallClock::Now()), "2026-02-05T10:00:02");
    // An infinity added to the carried fraction would stay there and spoil the steps that follow.
    WallClock::Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(WallClock::FormatIso(WallClock::Now()), "2026-02-05T10:00:02")
        << "a non-finite step is ignored";

    WallClock::ClearOverride();
    EXPECT_FALSE(WallClock::IsOverridden());
    // Advancing without an override starts one, so the clock stands still afterwards and the exact
    // comparison below cannot race with real time.
    WallClock::Advance(5);  // from the real clock
    EXPECT_TRUE(WallClock::IsOverridden());
    const DateTime moved = WallClock::Now();
    WallClock::Advance(10);
    EXPECT_EQ(WallClock::Now(), moved.AddSeconds(10));
    // The override is static state, so it is cleared to give later tests the real clock.
    WallClock::ClearOverride();
}

TEST(WallClock, ParsesOnlyExactIsoDateTimes) {
    DateTime t;
    ASSERT_TRUE(WallClock::ParseIso("2024-02-29T23:59:59", t));
    EXPECT_EQ(t, (DateTime{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(WallClock::FormatIso(t), "2024-02-29T23:59:59");
    // The fields have fixed widths and fixed separators, seconds are required, and a zone suffix
    // is refused. The date must exist and hours end at 23.
    const char* const bad[] = {
        "2023-02-29T00:00:00", "2024-1-05T10:00:00",   "2024-01-05 10:00:00", "2024-01-05T24:00:00",
        "2024-01-05T10:00",    "2024-01-05T10:00:00Z", "20240105T100000",     ""};
    for (const char* text : bad) {
        DateTime untouched;
        EXPECT_FALSE(WallClock::ParseIso(text, untouched)) << text;
        EXPECT_EQ(untouched, DateTime{}) << text;
    }
}
