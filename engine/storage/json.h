// Json: the runtime's own JSON value, for save files and the preference store.
//
// Objects keep their keys in insertion order, because the saves list fields in declaration order
// and the game's files must come out the same on every write. A number remembers whether it came
// from a 32-bit float: such a number is written as the shortest text that reads back as the same
// float (0.1f gives 0.1, not 0.100000001490116), any other double as the shortest text that reads
// back as the same double, and integers with no ".0".
//
// Reading is strict: one value, nothing but whitespace after it, nesting at most kMaxDepth deep
// (a deeper file is refused rather than risking the stack), UTF-8 text.
//
// [SECTION] Construction   [SECTION] Type tests and typed reads   [SECTION] Objects
// [SECTION] Arrays   [SECTION] Text   [SECTION] Vector and colour helpers
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Json {
  public:
    enum class Type : uint8_t { Null, Bool, Integer, Number, String, Array, Object };
    struct Member;
    using Items = std::vector<Json>;
    using Members = std::vector<Member>;

    // Deeper nesting is refused by Parse (arrays and objects count one level each).
    static constexpr int kMaxDepth = 256;

    // ------------------------------------------------------------ [SECTION] Construction
    // The constructors are defined below struct Member: a body here would need the vector of
    // members complete, which it is not yet (clang checks at the definition).
    Json() = default;  // null
    Json(std::nullptr_t);
    Json(bool flag_);
    // Every integer type except bool. An unsigned value above the int64 range becomes a double.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T value_);
    Json(float number_);
    Json(double number_);
    Json(long double number_);
    Json(const char* text_);
    Json(std::string text_);
    Json(std::string_view text_);

    static Json Array();
    static Json Object();
    // An object of these members in one pass, for large objects that Set would build in time
    // quadratic in their size. A key given twice keeps its first place and takes its last value.
    static Json Object(Members members_);

    // ------------------------------------------------------------ [SECTION] Type tests and typed reads
    Type GetType() const { return type; }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsInteger() const { return GetType() == Type::Integer; }
    // Integer or not: every JSON number.
    bool IsNumber() const { return GetType() == Type::Integer || GetType() == Type::Number; }
    // A number that was stored from a float (written with float precision).
    bool IsFloat() const { return GetType() == Type::Number && fromFloat; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    // Each read gives `fallback` when the value is of another type or does not fit the result.
    // AsInt and AsInt64 take a number written with a fraction only when it is a whole value (3.0).
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    int64_t AsInt64(int64_t fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    double AsDouble(double fallback = 0.0) const;
    std::string AsString(std::string_view fallback = {}) const;
    // The text of a string value without a copy; empty for other types.
    std::string_view StringView() const;

    // ------------------------------------------------------------ [SECTION] Objects
    // The member `key`, inserted as null at the end when missing. A null value becomes an empty
    // object first; calling it on another type is a programming error (asserted), and replaces the
    // value with an empty object.
    Json& operator[](std::string_view key);
    // Arrays are indexed with At: json[0] would otherwise read 0 as a null key pointer.
    Json& operator[](size_t index) = delete;
    // Replaces the member in place (keeping its position) or appends it.
    Json& Set(std::string_view key, Json member);
    // nullptr when this is not an object or has no such member.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // False when there was no such member.
    bool Erase(std::string_view key);
    // Members in order; empty for non-objects.
    const Members& GetMembers() const;

    // ------------------------------------------------------------ [SECTION] Arrays
    // Appends; a null value becomes an empty array first (other types: as for operator[]).
    Json& Push(Json item);
    // Items of an array or members of an object; 0 for other types.
    size_t Size() const;
    // The item, or a null value when out of range or not an array.
    const Json& At(size_t index) const;
    // The item; asserts that it exists.
    Json& At(size_t index);
    // Items in order; empty for non-arrays.
    const Items& GetItems() const;

    // ------------------------------------------------------------ [SECTION] Text
    // indent < 0: no whitespace at all. indent >= 0: one member or item a line, nested by `indent`
    // spaces, ": " after keys. Not-a-number and infinities, which JSON cannot hold, are written null.
    std::string Dump(int indent = -1) const;
    // nullopt for anything but exactly one JSON value (surrounding whitespace allowed); `error`
    // then says what was wrong and where.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    // Same type and value, members compared in order. Numbers compare by value, so 2 equals 2.0;
    // a number stored from a float compares as that float's exact value (0.1f is not 0.1).
    bool operator==(const Json& other) const;

  private:
    friend class JsonBuilder;  // the reader fills objects without a lookup per member
    explicit Json(Items items_);
    explicit Json(Members members_);
    Members& MembersForWriting();
    static void MergeRepeatedKeys(Members& list);
    // An integer, or a double with no fraction within the int64 range.
    bool WholeValue(int64_t& out) const;

    // Plain fields, one of which is live for the type, rather than a variant: a variant of these
    // members trips the compiler's uninitialised-use warning in sanitizer builds wherever a
    // temporary Json is made, and warnings are errors. A value costs about 100 bytes; saves are small.
    Type type = Type::Null;
    bool fromFloat = false;  // Type::Number: stored from a float
    bool flag = false;       // Type::Bool
    int64_t integer = 0;     // Type::Integer
    double number = 0.0;     // Type::Number
    std::string text;        // Type::String
    Items items;             // Type::Array
    Members members;         // Type::Object
};

struct Json::Member {
    std::string key;
    Json value;
    bool operator==(const Member& other) const = default;
};

inline Json::Json(std::nullptr_t) {}
inline Json::Json(bool flag_) : type(Type::Bool), flag(flag_) {}
template <std::integral T>
requires(!std::same_as<T, bool>) Json::Json(T value_) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
        if (value_ > static_cast<T>(INT64_MAX)) {
            type = Type::Number;
            number = static_cast<double>(value_);
            return;
        }
    }
    type = Type::Integer;
    integer = static_cast<int64_t>(value_);
}
inline Json::Json(float number_)
    : type(Type::Number), fromFloat(true), number(static_cast<double>(number_)) {}
inline Json::Json(double number_) : type(Type::Number), number(number_) {}
inline Json::Json(long double number_) : type(Type::Number), number(static_cast<double>(number_)) {}
inline Json::Json(const char* text_) : type(Type::String), text(text_ ? text_ : "") {}
inline Json::Json(std::string text_) : type(Type::String), text(std::move(text_)) {}
inline Json::Json(std::string_view text_) : type(Type::String), text(text_) {}
inline Json::Json(Items items_) : type(Type::Array), items(std::move(items_)) {}
inline Json::Json(Members members_) : type(Type::Object), members(std::move(members_)) {}
inline Json Json::Array() {
    return Json(Items{});
}
inline Json Json::Object() {
    return Json(Members{});
}

// True for a number that a 32-bit float holds after rounding to nearest: finite and below the
// midpoint between the largest float and 2^128. The shortest text of the largest float
// (3.4028235e+38) reads back as a double just above it, and must still count.
bool RoundsToFiniteFloat(double number);

// ---------------------------------------------------------------- [SECTION] Vector and colour helpers
// {"x", "y", "z"} as floats.
Json FromVector3(const Vector3& vector);
// False, leaving `out` as it was, unless the value is an object whose x, y and z are all numbers.
bool ReadVector3(const Json& json, Vector3& out);
// {"r", "g", "b", "a"} as floats.
Json FromColor(const Color& color);
// False, leaving `out` as it was, unless r, g, b and a are all numbers.
bool ReadColor(const Json& json, Color& out);

}  // namespace engine
