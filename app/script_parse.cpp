/*
 * Splits a script line into words and evaluates the parts of an expectation: a path, an operator
 * and a value. SplitCommand leaves the double quotes on quoted words, and ParseExpectedValue
 * relies on them to tell the string "5" from the number 5. FollowPath finds the actual value in a
 * JSON tree, and Compare sets it against the expected one. Only Compare explains a failure through
 * why; FollowPath just returns null.
 */
#include "script_parse.h"

#include <charconv>
#include <cmath>

#include "script_args.h"

namespace app {

using engine::Json;

std::vector<std::string> SplitCommand(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A '#' starts a comment only where a word would begin, so a#b stays one word.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                // A backslash makes the next character literal, so \" puts a quote into the word;
                // a backslash at the very end of the line is kept as it is.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word.push_back(line[i++]);
            }
            if (i < line.size()) ++i;  // closing quote
            // The quotes are put back even when the line ended before the closing one, so an
            // unterminated word still counts as quoted.
            words.push_back("\"" + word + "\"");
            continue;
        }
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            word.push_back(line[i++]);
        words.push_back(word);
    }
    return words;
}

// Walks the path one step at a time: a dot is skipped, [n] indexes an array, and other text is a
// key. An empty path gives the root. The result may point into root or at scratch, so both must
// outlive it.
const Json* FollowPath(const Json& root, std::string_view path, Json& scratch) {
    const Json* node = &root;
    size_t i = 0;
    while (i < path.size() && node) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            const size_t close = path.find(']', i);
            if (close == std::string_view::npos) return nullptr;
            size_t index = 0;
            const auto digits = path.substr(i + 1, close - i - 1);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // Reading into an unsigned type refuses "-1", and an empty "[]" fails too, before At
            // sees the index.
            if (ec != std::errc() || p != digits.data() + digits.size() || !node->IsArray() ||
                index >= node->Size()) {
                return nullptr;
            }
            node = &node->At(index);
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < path.size() && path[end] != '.' && path[end] != '[') ++end;
        const std::string key(path.substr(i, end - i));
        // On an object, length is looked up as an ordinary key. After a computed length the node
        // is a number, so a further key gives null.
        if (key == "length" && (node->IsArray() || node->IsString())) {
            scratch = Json(static_cast<int64_t>(node->IsArray() ? node->Size() : node->AsString().size()));
            node = &scratch;
        } else {
            node = node->IsObject() ? node->Find(key) : nullptr;
        }
        i = end;
    }
    return node;
}

Json ParseExpectedValue(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return Json(std::string(text.substr(1, text.size() - 2)));
    if (text == "true") return Json(true);
    if (text == "false") return Json(false);
    if (text == "null") return Json();
    double number = 0.0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && p == text.data() + text.size()) return Json(number);
    // Anything that is not fully a number, such as 12abc, is taken as a bare string.
    return Json(std::string(text));
}

namespace {
std::string Text(const Json& v) {
    return v.IsString() ? v.AsString() : v.Dump();
}
}  // namespace

std::optional<bool> Compare(const Json& actual, std::string_view op, const Json& expected, std::string* why) {
    const bool ordering = op == "<" || op == "<=" || op == ">" || op == ">=";
    if (op != "==" && op != "!=" && !ordering) {
        if (why) *why = "unknown comparison " + QuoteInput(op);
        return std::nullopt;
    }
    if (actual.IsNumber() && expected.IsNumber()) {
        const double a = actual.AsDouble();
        const double e = expected.AsDouble();
        // The tolerance grows with the expected value: for 100 it is 0.01, so 100.005 equals 100
        // and is not greater than it. For values up to 1 in size it stays at 1e-4.
        const double tolerance = 1e-4 * std::max(1.0, std::fabs(e));
        const bool equal = std::fabs(a - e) <= tolerance;
        if (op == "==") return equal;
        if (op == "!=") return !equal;
        if (op == "<") return a < e && !equal;
        if (op == "<=") return a < e || equal;
        if (op == ">") return a > e && !equal;
        return a > e || equal;
    }
    if (ordering) {
        if (why) *why = QuoteInput(op) + " needs two numbers";
        return std::nullopt;
    }
    // Strings are compared without quotes and other values as dumped JSON, so a string and a
    // non-string with the same text are equal.
    const bool equal = Text(actual) == Text(expected);
    return op == "==" ? equal : !equal;
}

}  // namespace app
