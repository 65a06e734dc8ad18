// [SECTION] Typed reads   [SECTION] Objects and arrays   [SECTION] Writing text
// [SECTION] Vector and colour helpers
// Reading text is in json_reader.cpp (the only file that sees the parsing library).
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/storage/json.h"

namespace engine {
namespace {

// The function-local static lives until the program ends, so the const At can hand out a reference
// to it when there is no item to point at.
const Json& NullValue() {
    static const Json null;
    return null;
}

// Whole doubles within [lo, hi] convert; anything else does not.
template <typename Int>
bool WholeNumber(double number, Int& out) {
    // 3.0 passes and 3.5 does not. NaN and the infinities are turned away here too, before any
    // comparison relies on them.
    if (!std::isfinite(number) || std::trunc(number) != number) return false;
    // The upper bound of int64 is not a double; 2^63 itself is already out of range.
    constexpr double kBelow = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double kAbove = -kBelow;
    // For int64 the lowest value, -2^63, is exact as a double and accepted, while 2^63 is refused.
    // The test must come before the cast, because converting an out-of-range double to an integer
    // is undefined behaviour.
    if (number < kBelow || number >= kAbove) return false;
    out = static_cast<Int>(number);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Typed reads

bool Json::AsBool(bool fallback) const {
    return type == Type::Bool ? flag : fallback;
}

// Integers are handed over untouched, so values above 2^53 keep every digit; a Number must pass
// WholeNumber, so 3.0 gives 3. On false, `out` is left as it was.
bool Json::WholeValue(int64_t& out) const {
    if (type == Type::Integer) {
        out = integer;
        return true;
    }
    return type == Type::Number && WholeNumber(number, out);
}

int Json::AsInt(int fallback) const {
    int64_t wide = 0;
    if (!WholeValue(wide)) return fallback;
    // Checked while still 64 bits wide: with a 32-bit int, 3000000000 gives the fallback instead
    // of a wrapped negative number.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(wide);
}

int64_t Json::AsInt64(int64_t fallback) const {
    int64_t wide = 0;
    return WholeValue(wide) ? wide : fallback;
}

bool RoundsToFiniteFloat(double number) {
    // The largest float is (2 - 2^-23) * 2^127; half its last place above it rounds up to 2^128.
    constexpr double kFirstRoundingToInfinity = 0x1.ffffffp+127;
    // Strictly below, because the halfway value itself is a tie that rounds to even, which is
    // 2^128 and so infinity. Doubles between the largest float and this limit still round down to
    // that float and pass.
    return std::isfinite(number) && std::fabs(number) < kFirstRoundingToInfinity;
}

// A finite value too large for a float, such as 1e300, gives the fallback instead of turning into
// infinity. Integers are accepted too, by way of AsDouble.
float Json::AsFloat(float fallback) const {
    if (!IsNumber()) return fallback;
    const double wide = AsDouble();
    // Infinities stay infinities (only a value made in memory holds one: the text form is null).
    if (!RoundsToFiniteFloat(wide) && std::isfinite(wide)) return fallback;
    return static_cast<float>(wide);
}

double Json::AsDouble(double fallback) const {
    // Integers beyond 2^53 may round to the nearest double here; callers that need every digit use
    // AsInt64.
    if (type == Type::Integer) return static_cast<double>(integer);
    return type == Type::Number ? number : fallback;
}

std::string Json::AsString(std::string_view fallback) const {
    return type == Type::String ? text : std::string(fallback);
}

// The view points into this value's own text, so it must not outlive the value or a change to it.
// Another type gives an empty view, which looks the same as an empty string.
std::string_view Json::StringView() const {
    return type == Type::String ? std::string_view(text) : std::string_view();
}

// ---------------------------------------------------------------- [SECTION] Objects and arrays

Json::Members& Json::MembersForWriting() {
    // A null quietly becomes an empty object, which lets nested values be built by plain key
    // access. On another type the assert stops a debug build; with asserts off, the old content is
    // replaced.
    if (!IsObject()) {
        assert(IsNull() && "object access on a JSON value that is not an object");
        *this = Object();
    }
    return members;
}

Json Json::Object(Members members_) {
    // Merged before the value is built, because Find, Erase and operator[] stop at the first
    // member with the key and would not reach a repeat.
    MergeRepeatedKeys(members_);
    return Json(std::move(members_));
}

// A repeated key keeps its first place and takes its last value: a=1, b=2, a=3 becomes a=3, b=2.
// The first pass only detects repeats, so a list without them is left untouched.
void Json::MergeRepeatedKeys(Members& list) {
    if (list.size() < 2) return;
    std::unordered_map<std::string_view, size_t> firstPlace;
    firstPlace.reserve(list.size());
    bool repeated = false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!firstPlace.try_emplace(list[i].key, i).second) repeated = true;
    }
    if (!repeated) return;
    Members merged;
    merged.reserve(firstPlace.size());
    // This map owns copies of its keys, unlike the one above: the members are moved out while it
    // is in use, and views into their strings would no longer be valid.
    std::unordered_map<std::string, size_t> placeInMerged;
    for (Member& member : list) {
        // merged.size() is the index the member gets if it is pushed now. The key is copied into
        // the map before the member is moved.
        auto [it, added] = placeInMerged.try_emplace(member.key, merged.size());
        if (added) {
            merged.push_back(std::move(member));
        } else {
            merged[it->second].value = std::move(member.value);
        }
    }
    list = std::move(merged);
}

// A missing key is added at the end with a null value, so even a lookup through this operator can
// change the object; Find does not. The search is linear and members keep their insertion order.
// The returned reference points into the list, so adding another key may invalidate it.
Json& Json::operator[](std::string_view key) {
    Members& list = MembersForWriting();
    for (Member& member : list) {
        if (member.key == key) return member.value;
    }
    list.push_back(Member{std::string(key), Json()});
    return list.back().value;
}

// `member` is taken by value before the slot is made, so a value from this same object can be
// passed even if adding the slot moves the list.
Json& Json::Set(std::string_view key, Json member) {
    Json& slot = (*this)[key];
    slot = std::move(member);
    return slot;
}

// A null pointer means a missing key or a value that is not an object. A key that is present with
// a null value gives a valid pointer to that null.
const Json* Json::Find(std::string_view key) const {
    if (type != Type::Object) return nullptr;
    for (const Member& member : members) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    // Casting const away is allowed because this overload runs on a non-const object; the search
    // stays in one place.
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

bool Json::Erase(std::string_view key) {
    if (type != Type::Object) return false;
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->key == key) {
            members.erase(it);
            return true;
        }
    }
    return false;
}

// Other types give a shared empty list, so a loop over the result simply does nothing.
const Json::Members& Json::GetMembers() const {
    static const Members none;
    return type == Type::Object ? members : none;
}

// Null becomes an array just as it becomes an object in MembersForWriting. The returned reference
// holds until the array next changes.
Json& Json::Push(Json item) {
    if (!IsArray()) {
        assert(IsNull() && "array access on a JSON value that is not an array");
        *this = Array();
    }
    items.push_back(std::move(item));
    return items.back();
}

size_t Json::Size() const {
    if (type == Type::Array) return items.size();
    return type == Type::Object ? members.size() : 0;
}

// A wrong type or an index past the end gives the shared null, on which the typed reads return
// their fallbacks.
const Json& Json::At(size_t index) const {
    return type == Type::Array && index < items.size() ? items[index] : NullValue();
}

// The index must be below Size(). There is no shared null to fall back on here, as a write to it
// would show up in every other failed read.
Json& Json::At(size_t index) {
    assert(type == Type::Array && index < items.size() && "JSON array index out of range");
    return items[index];
}

const Json::Items& Json::GetItems() const {
    static const Items none;
    return type == Type::Array ? items : none;
}

// Numbers compare by value across their kinds, so integer 1 equals 1.0. Two integers are compared
// as integers, because as doubles 2^53 and 2^53 + 1 would look equal. Arrays and objects compare
// place by place, so the same members in another order are not equal.
bool Json::operator==(const Json& other) const {
    if (IsNumber() && other.IsNumber()) {
        if (IsInteger() && other.IsInteger()) return integer == other.integer;
        return AsDouble() == other.AsDouble();
    }
    if (type != other.type) return false;
    switch (type) {
        case Type::Null:
            return true;
        case Type::Bool:
            return flag == other.flag;
        case Type::String:
            return text == other.text;
        case Type::Array:
            return items == other.items;
        case Type::Object:
            return members == other.members;
        case Type::Integer:
        case Type::Number:
            break;  // compared above
    }
    return false;
}

// ---------------------------------------------------------------- [SECTION] Writing text

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// U+FFFD, written in place of bytes that are not UTF-8, so every file we write reads back.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t codePoint = 0;
    // Leads 0xC0 and 0xC1 could only begin overlong two-byte forms. Starting at 0xC2 excludes
    // them, which is why the overlong test below covers lengths 3 and 4 alone.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before the loop reads its bytes.
    if (i + length > text.size()) return 0;
    // Each continuation byte adds six bits. For E2 82 AC the lead leaves 0x2, then 0x82, then
    // 0x20AC, the euro sign.
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    // E0 80 80 decodes to 0 and is overlong, ED A0 80 gives the surrogate 0xD800, and F4 90 80 80
    // gives 0x110000, just past the last code point.
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
    return length;
}

void WriteString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out.append(kReplacementCharacter);
                // Skips one byte only, so valid text after a bad byte survives: C3 followed by "A"
                // becomes U+FFFD and then "A".
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (c < 0x20) {
                    out.append("\\u00");
                    out.push_back(kHexDigits[c >> 4]);
                    out.push_back(kHexDigits[c & 0x0F]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.push_back('"');
}

template <typename Number>
void WriteNumber(std::string& out, Number number) {
    if constexpr (std::is_floating_point_v<Number>) {
        // JSON has no text for NaN or the infinities, so they are written as null and do not read
        // back as numbers.
        if (!std::isfinite(number)) {
            out.append("null");
            return;
        }
        // "-0" would read back as the integer 0 and lose its sign.
        if (number == 0 && std::signbit(number)) {
            out.append("-0.0");
            return;
        }
    }
    char buffer[64];
    // Without a format or precision, to_chars gives the shortest text that reads back to the same
    // value of this type, and it ignores the locale. 64 bytes are ample for that.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

// `indent` must not be negative, as the cast would turn it into a huge count; Write calls this
// only when `pretty` holds.
void NewLine(std::string& out, int indent, int depth) {
    out.push_back('\n');
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
}

// Recurses once per nesting level. A negative indent gives one line without spaces, while 0 still
// breaks lines but does not indent them.
void Write(std::string& out, const Json& json, int indent, int depth) {
    const bool pretty = indent >= 0;
    switch (json.GetType()) {
        case Json::Type::Null:
            out.append("null");
            break;
        case Json::Type::Bool:
            out.append(json.AsBool() ? "true" : "false");
            break;
        case Json::Type::Integer:
            WriteNumber(out, json.AsInt64());
            break;
        case Json::Type::Number:
            if (json.IsFloat()) {
                // Narrowed back so that the float's own shortest text is written: 0.1f gives 0.1,
                // where the same value as a double would give 0.10000000149011612.
                WriteNumber(out, static_cast<float>(json.AsDouble()));
            } else {
                WriteNumber(out, json.AsDouble());
            }
            break;
        case Json::Type::String:
            WriteString(out, json.StringView());
            break;
        case Json::Type::Array: {
            const Json::Items& items = json.GetItems();
            out.push_back('[');
            for (size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out.push_back(',');
                if (pretty) NewLine(out, indent, depth + 1);
                Write(out, items[i], indent, depth + 1);
            }
            // The closing bracket lines up with the level that opened it; an empty array stays
            // "[]" on one line.
            if (pretty && !items.empty()) NewLine(out, indent, depth);
            out.push_back(']');
            break;
        }
        case Json::Type::Object: {
            const Json::Members& members = json.GetMembers();
            out.push_back('{');
            for (size_t i = 0; i < members.size(); ++i) {
                if (i > 0) out.push_back(',');
                if (pretty) NewLine(out, indent, depth + 1);
                WriteString(out, members[i].key);
                out.append(pretty ? ": " : ":");
                Write(out, members[i].value, indent, depth + 1);
            }
            if (pretty && !members.empty()) NewLine(out, indent, depth);
            out.push_back('}');
            break;
        }
    }
}

}  // namespace

std::string Json::Dump(int indent) const {
    std::string out;
    Write(out, *this, indent, 0);
    return out;
}

// ---------------------------------------------------------------- [SECTION] Vector and colour helpers

Json FromVector3(const Vector3& vector) {
    // Members are written in the order they are added, so the text lists x, y, z.
    Json json = Json::Object();
    json["x"] = vector.x;
    json["y"] = vector.y;
    json["z"] = vector.z;
    return json;
}

bool ReadVector3(const Json& json, Vector3& out) {
    const Json* x = json.Find("x");
    const Json* y = json.Find("y");
    const Json* z = json.Find("z");
    // Everything is checked before `out` is touched, so a failed read leaves it unchanged. Whole
    // numbers count as numbers, and a value that is not an object fails because Find gives null.
    if (!x || !y || !z || !x->IsNumber() || !y->IsNumber() || !z->IsNumber()) return false;
    out = Vector3(x->AsFloat(), y->AsFloat(), z->AsFloat());
    return true;
}

Json FromColor(const Color& color) {
    Json json = Json::Object();
    json["r"] = color.r;
    json["g"] = color.g;
    json["b"] = color.b;
    json["a"] = color.a;
    return json;
}

bool ReadColor(const Json& json, Color& out) {
    const Json* r = json.Find("r");
    const Json* g = json.Find("g");
    const Json* b = json.Find("b");
    const Json* a = json.Find("a");
    // Alpha is required like the other three; a colour without it is refused, not taken as opaque.
    // Extra members are ignored.
    if (!r || !g || !b || !a || !r->IsNumber() || !g->IsNumber() || !b->IsNumber() || !a->IsNumber()) {
        return false;
    }
    out = Color(r->AsFloat(), g->AsFloat(), b->AsFloat(), a->AsFloat());
    return true;
}

}  // namespace engine
