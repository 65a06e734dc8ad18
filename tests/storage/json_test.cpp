// The JSON value: key order, number texts, string escapes, strict reading, typed reads.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/storage/json.h"

using namespace engine;

namespace {

// ASSERT needs a function that returns void, so a failed parse is recorded with EXPECT and a
// default Json is returned. The calling test then goes on with that value.
Json MustParse(std::string_view text) {
    std::string error;
    std::optional<Json> parsed = Json::Parse(text, &error);
    EXPECT_TRUE(parsed.has_value()) << text << ": " << error;
    return parsed ? *parsed : Json();
}

// Keys come out in stored order, so comparing the result with a list checks the order as well as
// the names.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const Json::Member& member : object.GetMembers()) keys.push_back(member.key);
    return keys;
}

}  // namespace

TEST(Json, NestedObjectsKeepTheirKeyOrderThroughWriteAndRead) {
    Json tables = Json::Object();
    tables["zeta"] = 1;
    tables["alpha"] = Json::Array();
    tables["alpha"].Push(true);
    tables["alpha"].Push(Json::Object());
    // At gives access to the element inside the array, so these assignments change the tree itself
    // and not a copy. Assigning to a missing key adds it after the existing ones.
    tables["alpha"].At(1)["seat"] = "empty";
    tables["alpha"].At(1)["customer"] = nullptr;
    tables["mid"] = FromVector3({1.5f, -2.0f, 0.25f});
    const std::string text = tables.Dump();
    EXPECT_EQ(
        text,
        R"({"zeta":1,"alpha":[true,{"seat":"empty","customer":null}],"mid":{"x":1.5,"y":-2,"z":0.25}})");

    const Json back = MustParse(text);
    // y went in as the float -2 and is written as "-2" without a point, so equality has to hold
    // between a whole float and the number read from that text.
    EXPECT_EQ(back, tables);
    EXPECT_EQ(KeysOf(back), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(KeysOf(back.Find("alpha")->At(1)), (std::vector<std::string>{"seat", "customer"}));
    EXPECT_EQ(back.Dump(), text);
}

// The final order traces the rules: "a" keeps its first place though its value changes from number
// to string, "c" moves up when "b" goes, and "d" is added last. Erase returns whether the key was
// there.
TEST(Json, SetReplacesInPlaceAndEraseClosesTheGap) {
    Json object = Json::Object();
    object["a"] = 1;
    object["b"] = 2;
    object["c"] = 3;
    object.Set("a", "first");
    EXPECT_TRUE(object.Erase("b"));
    EXPECT_FALSE(object.Erase("b"));
    object["d"] = 4.5;
    EXPECT_EQ(object.Dump(), R"({"a":"first","c":3,"d":4.5})");
    EXPECT_TRUE(object.Has("c"));
    // Find gives a null pointer both for an absent key and for a value that is not an object, so a
    // caller must check it before use.
    EXPECT_EQ(object.Find("b"), nullptr);
    EXPECT_EQ(Json(5).Find("a"), nullptr) << "no members in a number";
    const Json list = Json::Array();
    EXPECT_TRUE(list.At(3).IsNull()) << "reading past the end gives null";
}

TEST(Json, NumbersAreWrittenAsTheShortestTextThatReadsBackTheSame) {
    struct Case {
        Json value;
        const char* text;
    };
    // Each number must get the shortest digits for its own type, so 1.0f / 3.0f stops at eight
    // digits and 1.0 / 3.0 at sixteen. The largest uint64 is 2^64 - 1, whose nearest double is
    // 2^64, hence the final 6. JSON has no NaN or infinity, so those become null.
    const Case cases[] = {
        {0.1f, "0.1"},  // a float's own shortest text, not its double expansion
        {100.5f, "100.5"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {3.0f, "3"},  // whole values carry no ".0"
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-50.0, "-50"},
        {1e21, "1e+21"},
        {42, "42"},
        {-7L, "-7"},
        {uint64_t{18446744073709551615u}, "18446744073709551616"},  // beyond int64: kept as a double
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Dump(), c.text);
        // The null rows hold no number to compare, so they end after the text check.
        if (std::string(c.text) == "null") continue;
        const Json back = MustParse(c.text);
        // "0.1" read as a double differs from 0.1f widened to a double, so a float has to be
        // compared after narrowing.
        if (c.value.IsFloat()) {
            EXPECT_EQ(back.AsFloat(), c.value.AsFloat()) << c.text << " reads back as the same float";
        } else {
            EXPECT_EQ(back.AsDouble(), c.value.AsDouble()) << c.text;
        }
    }
}

// Every float and double written must read back bit for bit: the extremes (the largest float's
// shortest text lies just above it as a double), subnormals, -0, whole values near 2^31, and a
// seeded sweep over random bit patterns.
TEST(Json, EveryFiniteNumberWrittenReadsBackBitForBit) {
    // 2147483520 is the largest float below 2^31. 16777217 needs 25 bits where a float has 24, so
    // it is stored as 16777216, and 1e-45f is stored as the smallest subnormal.
    std::vector<float> floats = {std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 -std::numeric_limits<float>::denorm_min(),
                                 std::nextafter(std::numeric_limits<float>::min(), 0.0f),
                                 std::numeric_limits<float>::epsilon(),
                                 -0.0f,
                                 0.0f,
                                 2147483648.0f,
                                 -2147483648.0f,
                                 2147483520.0f,
                                 4294967296.0f,
                                 16777217.0f,
                                 1e-45f,
                                 0.1f};
    // The standard fixes the output of mt19937 for a given seed, so the same patterns are tried on
    // every platform.
    std::mt19937 random(20261224);
    for (int i = 0; i < 200000; ++i) {
        // Random bits spread the values over the whole range of exponents, where uniformly drawn
        // numbers would hardly reach the tiny ones. Patterns for NaN and infinity are left out
        // because they are written as null.
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(value)) floats.push_back(value);
    }
    for (float value : floats) {
        const std::string text = Json(value).Dump();
        const std::optional<Json> back = Json::Parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Comparing bits tells -0 from 0, which == does not. The unusual fallback 12345 makes a
        // refused read show up even when the value is zero.
        ASSERT_EQ(std::bit_cast<uint32_t>(back->AsFloat(12345.0f)), std::bit_cast<uint32_t>(value))
            << value << " written as " << text;
    }
    // The values near 2^31 lie on both sides of the int limits. 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, so the stored value is 9007199254740992.
    std::vector<double> doubles = {std::numeric_limits<double>::max(),
                                   -0.0,
                                   std::numeric_limits<double>::denorm_min(),
                                   2147483647.0,
                                   2147483648.0,
                                   -2147483649.0,
                                   9007199254740993.0};
    for (int i = 0; i < 200000; ++i) {
        // Two 32-bit draws form one 64-bit pattern. The first operand is widened before the shift
        // so that its bits are kept.
        const double value = std::bit_cast<double>((uint64_t{random()} << 32) | random());
        if (std::isfinite(value)) doubles.push_back(value);
    }
    for (double value : doubles) {
        const std::string text = Json(value).Dump();
        const std::optional<Json> back = Json::Parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<uint64_t>(back->AsDouble(12345.0)), std::bit_cast<uint64_t>(value)) << text;
    }
    // The fallback 1 is not among the values, so a refused read cannot pass for a right one.
    for (int value : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, -1}) {
        EXPECT_EQ(Json::Parse(Json(value).Dump())->AsInt(1), value);
    }
    EXPECT_EQ(Json(-0.0f).Dump(), "-0.0") << "\"-0\" would read back as the integer 0";
    // The largest float is about 3.40282347e38, and its shortest text, 3.4028235e+38, is already
    // slightly above it. AsFloat must therefore accept values up to the midpoint, about
    // 3.40282357e38, and refuse those beyond it, such as this one.
    EXPECT_EQ(Json::Parse("3.4028236e+38")->AsFloat(-1.0f), -1.0f) << "past the rounding midpoint";
}

TEST(Json, StringsAreEscapedSoThatJsonTextInsideAStringRoundTrips) {
    // A record kept as the JSON text of itself, inside a JSON array, as the box store saves it.
    const std::string record = R"({"saveIndex":3,"name":"a \"quoted\" C:\\path"})";
    Json wrapper = Json::Object();
    // Push on a member that has just been created turns it into an array, as the "[...]" in the
    // text below shows.
    wrapper["data"].Push(record);
    const std::string text = wrapper.Dump();
    // Writing a string puts a backslash before each quote and doubles each backslash. The record's
    // own \" therefore becomes \\\", and its two backslashes before "path" become four.
    EXPECT_EQ(text, R"({"data":["{\"saveIndex\":3,\"name\":\"a \\\"quoted\\\" C:\\\\path\"}"]})");
    const Json back = MustParse(text);
    ASSERT_EQ(back.Find("data")->Size(), 1u);
    EXPECT_EQ(back.Find("data")->At(0).AsString(), record);
    // Reading the record a second time, as JSON of its own, takes off the inner layer of escapes.
    EXPECT_EQ(MustParse(record).Find("name")->AsString(), R"(a "quoted" C:\path)");

    struct Case {
        std::string value;
        const char* text;
    };
    // The string with a zero byte is given its length, 9, because construction from a C string
    // would end at that byte. The slash and byte 0x7f need no escape and are written as they are.
    const Case cases[] = {
        {"tab\tline\nreturn\r", R"("tab\tline\nreturn\r")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"\b\f/\x7f", "\"\\b\\f/\x7f\""},
        {"Caff\xc3\xa8 \xe2\x9c\x93 \xf0\x9f\x8d\x9d",
         "\"Caff\xc3\xa8 \xe2\x9c\x93 \xf0\x9f\x8d\x9d\""},  // UTF-8 kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json(c.value).Dump(), c.text);
        EXPECT_EQ(MustParse(c.text).AsString(), c.value);
    }
    // Escaped code points, surrogate pairs included, read back as UTF-8.
    EXPECT_EQ(MustParse(R"("\u00e8\ud83c\udf5d")").AsString(), "\xc3\xa8\xf0\x9f\x8d\x9d");
}

// The reader refuses raw bytes that are not UTF-8, so the replacement has to happen while writing,
// or one bad string would make the whole document unreadable.
TEST(Json, BytesThatAreNotUtf8AreReplacedSoTheFileStillReads) {
    // A lone continuation byte, an overlong '/', a surrogate, and a sequence cut short at the end.
    const std::string broken =
        "a\x80"
        "b\xc0\xaf"
        "c\xed\xa0\x80"
        "d\xe2\x9c";
    const std::string text = Json(broken).Dump();
    const std::string r = "\xef\xbf\xbd";  // U+FFFD, one for each byte that starts no valid sequence
    // The marks number 1, 2, 3 and 2 for the four broken sequences. The cut-off e2 9c gives two
    // marks, not one for the sequence as a whole.
    EXPECT_EQ(text, "\"a" + r + "b" + r + r + "c" + r + r + r + "d" + r + r + "\"");
    const std::string replaced = MustParse(text).AsString();
    EXPECT_EQ(Json(replaced).Dump(), text) << "once replaced, the text is stable";
}

TEST(Json, GarbageAndTrailingTextAreRejectedWithAMessage) {
    const char* const cases[] = {
        "",     // nothing at all
        "   ",  // whitespace only
        "{",    // truncated
        "{\"Money\":{\"float\":10",
        "{\"a\":1} x",  // trailing text
        "[1,2]]",
        "{} {}",    // two values
        "nul",      // bad literal
        "{'a':1}",  // single quotes
        "[1,]",     // trailing comma
        "01",       // leading zero
        "NaN",
        "\"\\x\"",      // bad escape
        "\"a\nb\"",     // raw control character in a string
        "\"\xff\"",     // not UTF-8
        "// note\n{}",  // comments are not JSON
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error).has_value()) << "accepted: " << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    Json::Parse("{\"a\":1}\n  x", &error);
    EXPECT_NE(error.find("line 2"), std::string::npos) << "the message says where: " << error;
    // An exception's own tag must not leak into the message that callers log.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    EXPECT_TRUE(Json::Parse("  \n{\"a\":[]}\n\t ").has_value()) << "whitespace around the value is fine";
}

// The limit is inclusive: exactly kMaxDepth levels are read and one more is refused.
TEST(Json, NestingDeeperThanTheLimitIsRefused) {
    auto nested = [](int depth) {
        // A depth of 2 gives "[[]]", so the text is well formed and depth alone decides the
        // result.
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    };
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth)).has_value());
    std::string error;
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth + 1), &error).has_value());
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
    // A recursive reader uses stack for each level, so the depth has to be checked while reading
    // and not on the finished value.
    EXPECT_FALSE(Json::Parse(nested(100000)).has_value()) << "a hostile file is refused, not a crash";
}

// Reading acts like assigning the members in turn: "a" and "b" take their places on first sight,
// and the later values replace the earlier ones there.
TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    const Json object = MustParse(R"({"a":1,"b":2,"a":{"x":3},"c":4,"b":5})");
    EXPECT_EQ(KeysOf(object), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(object.Dump(), R"({"a":{"x":3},"b":5,"c":4})");
}

TEST(Json, TypedReadsGiveTheFallbackForOtherTypesAndValuesThatDoNotFit) {
    // "whole" is kept as a floating number but still reads as an int because nothing is lost.
    // "half" would lose its fraction, so it gives the fallback instead of 2.
    const Json doc = MustParse(R"({"i":7,"whole":3.0,"half":2.5,"big":3000000000,"huge":1e300,
                                   "s":"7","t":true,"neg":-2147483648,"u":18446744073709551615})");
    // The lambda returns a copy and does not check for a missing key, so it must be called with
    // keys that are in the document.
    auto at = [&](const char* key) { return *doc.Find(key); };
    EXPECT_TRUE(at("i").IsInteger());
    EXPECT_FALSE(at("whole").IsInteger());
    EXPECT_TRUE(at("whole").IsNumber());
    EXPECT_EQ(at("i").AsInt(-1), 7);
    EXPECT_EQ(at("whole").AsInt(-1), 3);
    EXPECT_EQ(at("half").AsInt(-1), -1);
    // 3000000000 is above the int limit of 2147483647 but fits an int64, so the two reads differ.
    EXPECT_EQ(at("big").AsInt(-1), -1) << "does not fit an int";
    EXPECT_EQ(at("big").AsInt64(-1), 3000000000);
    // The lowest int is itself in range, so a bounds check must include it.
    EXPECT_EQ(at("neg").AsInt(0), std::numeric_limits<int>::min());
    EXPECT_EQ(at("huge").AsInt64(-1), -1);
    EXPECT_EQ(at("huge").AsFloat(-1.0f), -1.0f) << "does not fit a float";
    EXPECT_EQ(at("huge").AsDouble(), 1e300);
    // 18446744073709551615 is 2^64 - 1, past the int64 limit, and must not wrap to a negative
    // number.
    EXPECT_EQ(at("u").AsInt64(-1), -1);
    EXPECT_EQ(at("half").AsFloat(), 2.5f);
    EXPECT_EQ(at("i").AsDouble(), 7.0);
    EXPECT_EQ(at("s").AsInt(-1), -1) << "a string is never read as a number";
    EXPECT_EQ(at("i").AsString("none"), "none");
    EXPECT_EQ(at("s").AsString(), "7");
    EXPECT_EQ(at("t").AsBool(), true);
    EXPECT_EQ(at("i").AsBool(false), false);
    EXPECT_EQ(doc.Size(), 9u);
}

// The argument is the number of spaces for each level. Empty arrays and objects stay on one line
// at any depth.
TEST(Json, PrettyTextPutsOneMemberOnALine) {
    Json object = Json::Object();
    object["slotCount"] = 2;
    object["items"] = Json::Array();
    object["items"].Push("Chair");
    object["items"].Push(Json::Array());
    object["empty"] = Json::Object();
    EXPECT_EQ(object.Dump(4),
              "{\n"
              "    \"slotCount\": 2,\n"
              "    \"items\": [\n"
              "        \"Chair\",\n"
              "        []\n"
              "    ],\n"
              "    \"empty\": {}\n"
              "}");
    EXPECT_EQ(MustParse(object.Dump(4)), object);
}

TEST(JsonHelpers, VectorsAndColoursReadBackOnlyWhenEveryChannelIsANumber) {
    // 0.1 and 0.001 have no exact binary form, so the comparison depends on texts that read back
    // as the same float.
    const Vector3 position(0.1f, -2.0f, 1e-3f);
    Vector3 read;
    ASSERT_TRUE(ReadVector3(MustParse(FromVector3(position).Dump()), read));
    EXPECT_EQ(read, position);

    const Color color(0.2f, 0.4f, 0.6f, 0.5f);
    EXPECT_EQ(FromColor(color).Dump(), R"({"r":0.2,"g":0.4,"b":0.6,"a":0.5})");
    Color readColor;
    ASSERT_TRUE(ReadColor(MustParse(FromColor(color).Dump()), readColor));
    EXPECT_EQ(readColor, color);

    // The rows are a missing channel, a number given as a string, an array in place of an object,
    // and a null channel.
    const char* const badVectors[] = {R"({"x":1,"y":2})", R"({"x":1,"y":"2","z":3})", R"([1,2,3])",
                                      R"({"x":1,"y":2,"z":null})"};
    for (const char* text : badVectors) {
        // Storing channels as they are read would leave (1, 2, 9) after the first row, so all
        // three must be checked before the target is written.
        Vector3 untouched(9, 9, 9);
        EXPECT_FALSE(ReadVector3(MustParse(text), untouched)) << text;
        EXPECT_EQ(untouched, Vector3(9, 9, 9)) << "a failed read leaves the target as it was";
    }
    Color untouched = Color::Red();
    // Alpha is required too: three channels are not taken as an opaque colour.
    EXPECT_FALSE(ReadColor(MustParse(R"({"r":1,"g":0,"b":0})"), untouched));
    EXPECT_EQ(untouched, Color::Red());
}
