/*
 * Turns the words of a script command into numbers and frame counts, and prepares script text for
 * quoting in messages. The parsers accept a word only when std::from_chars consumes all of it, so
 * "12x" is refused. On refusal they return nullopt and, when why is not null, fill it with a
 * message built on QuoteInput. ParseRunSeconds checks the range, then leaves the rounding to
 * FramesForSeconds.
 */
#include "script_args.h"

#include <charconv>
#include <cmath>

#include "session.h"

namespace app {

namespace {
constexpr float kFrameRounding = 1e-4f;  // frames: how far under a whole frame still counts as it

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::string QuoteInput(std::string_view text) {
    size_t length = text.size();
    const bool cut = length > kQuotedInputLength;
    if (cut) {
        // text[length] is the first byte left out. While it is a continuation byte the cut lies
        // inside a character, so a three-byte character at bytes 47 to 49 moves the cut from 48
        // back to 47.
        length = kQuotedInputLength;
        while (length > 0 && IsUtf8Continuation(text[length])) --length;
    }
    std::string out = "'";
    for (size_t i = 0; i < length; ++i) {
        // Unsigned, because the bytes of non-ASCII characters would be negative as signed chars
        // and turn into '?' below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    if (cut) out += "...";
    out += '\'';
    return out;
}

std::string Unquote(std::string_view word) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') word = word.substr(1, word.size() - 2);
    return std::string(word);
}

std::optional<double> ParseNumber(std::string_view text, std::string* why) {
    double value = 0.0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(value)) {
        if (why) *why = QuoteInput(text) + " is not a number";
        return std::nullopt;
    }
    return value;
}

int64_t FramesForSeconds(double seconds) {
    // 0.26 s is 15.6 frames and rounds up to 16, while 0.25 s stays at 15 even if the float
    // division lands just above it.
    const float frames = static_cast<float>(seconds) / Session::kFixedFrame - kFrameRounding;
    return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(frames)));
}

std::optional<int64_t> ParseRunSeconds(std::string_view text, std::string* why) {
    double seconds = 0.0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // For a number out of range from_chars leaves seconds at 0 but still moves p past it, so whole
    // holds and ec alone tells "1e400" from a real 0.
    const bool whole = p == text.data() + text.size();
    const bool negative = !text.empty() && text.front() == '-';
    // A number too large for a double ("1e400") is as much too long as 1e30.
    const bool huge =
        whole && !negative &&
        (ec == std::errc::result_out_of_range || (ec == std::errc() && seconds > kLongestRunSeconds));
    if (huge) {
        if (why) {
            *why = QuoteInput(text) + " seconds is more than a game year (at most " +
                   std::to_string(static_cast<int64_t>(kLongestRunSeconds)) + ")";
        }
        return std::nullopt;
    }
    if (ec != std::errc() || !whole || !std::isfinite(seconds) || seconds < 0.0) {
        if (why) *why = QuoteInput(text) + " is not a number of seconds, 0 or more";
        return std::nullopt;
    }
    return FramesForSeconds(seconds);
}

std::optional<int64_t> ParseRunFrames(std::string_view text, std::string* why) {
    int64_t frames = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
    const bool whole = p == text.data() + text.size();
    const bool negative = !text.empty() && text.front() == '-';
    const bool huge =
        whole && !negative &&
        (ec == std::errc::result_out_of_range || (ec == std::errc() && frames > kLongestRunFrames));
    if (huge) {
        if (why) {
            *why = QuoteInput(text) + " frames is more than a game year (at most " +
                   std::to_string(kLongestRunFrames) + ")";
        }
        return std::nullopt;
    }
    // "1.5" ends up here: integer parsing stops at the dot, so the word is not whole.
    if (ec != std::errc() || !whole || frames < 0) {
        if (why) *why = QuoteInput(text) + " is not a whole number, 0 or more";
        return std::nullopt;
    }
    return frames;
}

}  // namespace app
