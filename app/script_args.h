// Reading the arguments of script commands, and quoting a script's own text back in messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// No script means a run longer than a game year: 365 days of the 120 s day clock, doubled for the
// mornings, nights and menus around each clock. Anything longer is a typo or an overflow in the
// program writing the script, and would keep the machine busy for hours.
inline constexpr double kLongestRunSeconds = 365.0 * 240.0;
inline constexpr int64_t kLongestRunFrames = static_cast<int64_t>(kLongestRunSeconds) * 60;

// Longest piece of a script's text a message quotes; longer input is cut with "...".
inline constexpr size_t kQuotedInputLength = 48;

// 'text' in single quotes, cut to kQuotedInputLength bytes (never inside a UTF-8 character) and
// with control characters shown as '?', so a bad megabyte-long line costs one short message.
std::string QuoteInput(std::string_view text);

// A word without its surrounding double quotes.
std::string Unquote(std::string_view word);

// A finite number. On failure `why` says what was wrong with it.
std::optional<double> ParseNumber(std::string_view text, std::string* why);
// A time to run, 0..kLongestRunSeconds, as whole frames of 1/60 s (rounded up).
std::optional<int64_t> ParseRunSeconds(std::string_view text, std::string* why);
// A frame count, 0..kLongestRunFrames.
std::optional<int64_t> ParseRunFrames(std::string_view text, std::string* why);
// Whole frames of 1/60 s covering `seconds` (a tiny tolerance keeps 0.25 s at exactly 15 frames).
int64_t FramesForSeconds(double seconds);

}  // namespace app
