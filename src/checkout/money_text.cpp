/*
 * Formats dollar amounts into a caller's string, replacing its content, and converts them to whole
 * cents for comparison.
 */
#include "checkout/money_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/math.h"

namespace game {

namespace {
constexpr char kDollar = '$';
constexpr int kCentsDecimals = 2;
constexpr size_t kDigitsRoom = 48;  // any float in fixed or shortest form fits
}  // namespace

void WriteDollars(std::string& out, float dollars) {
    char digits[kDigitsRoom];
    // -0.00 reads as 0.00.
    const float value = engine::RoundToCents(dollars) + 0.0f;
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, kCentsDecimals);
    out.assign(1, kDollar);
    out.append(digits, result.ptr);
}

// No rounding to cents and no padding: 12.3f gives "$12.3" and 12 gives "$12".
void WriteDollarsGeneral(std::string& out, float dollars) {
    char digits[kDigitsRoom];
    const auto result = std::to_chars(digits, digits + sizeof digits, dollars + 0.0f);
    out.assign(1, kDollar);
    out.append(digits, result.ptr);
}

long ToCents(float dollars) {
    // Rounds rather than truncates: 0.29f is stored slightly below 0.29, so times 100 it is about
    // 28.999999, which a plain cast would cut to 28.
    return std::lround(static_cast<double>(engine::RoundToCents(dollars)) * 100.0);
}

}  // namespace game
