// [SECTION] General   [SECTION] Fixed decimals   [SECTION] Zero padding   [SECTION] Time spans
// Dates and the wall clock are in date_time.cpp.
#include "engine/storage/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Room for the shortest text of any double in plain decimals within the exponent limits.
constexpr size_t kShortBuffer = 64;

template <typename Real>
std::string General(Real value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // -0 too
    std::array<char, kShortBuffer> buffer{};
    const double magnitude = std::fabs(static_cast<double>(value));
    const bool exponent = magnitude >= kGeneralExponentAbove || magnitude < kGeneralExponentBelow;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (exponent) std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] General

std::string FormatGeneral(double value) {
    return General(value);
}
std::string FormatGeneral(float value) {
    return General(value);
}

// ---------------------------------------------------------------- [SECTION] Fixed decimals
// Rationale: rounding must follow the exact binary value, so the digits come from the exact
// decimal expansion (every double has one, at most 1074 digits after the point). With exact digits,
// "halves away from zero" is simply "round the magnitude up when the next digit is 5 or more".
// Asking for fewer digits would let the library round first (0.1249999 -> "0.125" -> "0.13").

namespace {

// Integer digits of the largest double (309) + point + every fraction digit + slack.
constexpr size_t kExactBuffer = 309 + 1 + 1074 + 16;
constexpr int kMantissaBits = 53;
constexpr int kMaxFractionDigits = 1074;

}  // namespace

std::string FormatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
    if (!std::isfinite(value)) return General(value);
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // magnitude = m * 2^e with m in [0.5, 1): its last bit is worth 2^(e - 53), which needs
    // 53 - e digits after the point.
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    const int exactDigits = std::clamp(kMantissaBits - binaryExponent, 0, kMaxFractionDigits);
    const int precision = std::max(decimals + 1, exactDigits);

    std::array<char, kExactBuffer> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, precision);
    const std::string_view exact(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t point = exact.find('.');  // present: precision >= 1

    // Integer digits and the kept fraction digits, then the first dropped digit decides.
    std::string digits(exact.substr(0, point));
    digits.append(exact.substr(point + 1, static_cast<size_t>(decimals)));
    if (exact[point + 1 + static_cast<size_t>(decimals)] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text;
    text.reserve(digits.size() + 2);
    if (negative && !zero) text.push_back('-');
    const size_t integerDigits = digits.size() - static_cast<size_t>(decimals);
    text.append(digits, 0, integerDigits);
    if (decimals > 0) {
        text.push_back('.');
        text.append(digits, integerDigits, std::string::npos);
    }
    return text;
}

// ---------------------------------------------------------------- [SECTION] Zero padding

std::string FormatZeroPadded(long value, int width) {
    width = std::clamp(width, 0, kMaxPadWidth);
    // Through unsigned, so the most negative long has a magnitude too.
    const unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    std::array<char, kShortBuffer> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    const size_t length = static_cast<size_t>(result.ptr - buffer.data());
    std::string text;
    if (value < 0) text.push_back('-');
    if (static_cast<size_t>(width) > length) text.append(static_cast<size_t>(width) - length, '0');
    text.append(buffer.data(), length);
    return text;
}

// ---------------------------------------------------------------- [SECTION] Time spans

namespace {
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int kTwoDigits = 2;
}  // namespace

std::string FormatTimeSpan(double seconds) {
    if (std::isnan(seconds)) seconds = 0;
    const bool negative = seconds < 0;
    const double magnitude = std::min(std::floor(std::fabs(seconds)), kMaxTimeSpanSeconds);
    const auto total = static_cast<int64_t>(magnitude);
    std::string text;
    if (negative && total > 0) text.push_back('-');
    text += FormatZeroPadded(static_cast<long>(total / kSecondsPerHour), kTwoDigits);
    text.push_back(':');
    text += FormatZeroPadded(static_cast<long>(total / kSecondsPerMinute % kSecondsPerMinute), kTwoDigits);
    text.push_back(':');
    text += FormatZeroPadded(static_cast<long>(total % kSecondsPerMinute), kTwoDigits);
    return text;
}

}  // namespace engine
