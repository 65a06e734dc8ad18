// Reading script lines and the expect command's paths and comparisons.
#include <gtest/gtest.h>

#include "script_parse.h"

using namespace app;
using engine::Json;

// A hash sign outside quotes ends the line, so a line that is empty or only a comment yields no
// words.
TEST(ScriptLines, SplitIntoWordsKeepingQuotedTextWholeAndDroppingComments) {
    EXPECT_TRUE(SplitCommand("   # only a comment").empty());
    EXPECT_TRUE(SplitCommand("").empty());
    const auto words = SplitCommand("expect-log \"Clean restaurant first!\"  # the refusal");
    ASSERT_EQ(words.size(), 2u);
    // The quotes stay part of the word; the expected value of a comparison is likewise passed on
    // with its quotes.
    EXPECT_EQ(words[1], "\"Clean restaurant first!\"");
    // A script saved with CRLF line ends leaves a carriage return, which must not count as a fifth
    // word.
    EXPECT_EQ(SplitCommand("stick 0 1 2\r").size(), 4u);
}

TEST(SnapshotPaths, FollowObjectsArraysAndLengths) {
    auto snapshot =
        Json::Parse(R"({"money":12.5,"day":{"number":2},"tickets":[{"food":"Spaghetti"},{"food":"Steak"}]})");
    ASSERT_TRUE(snapshot);
    Json scratch;
    struct Case {
        const char* path;
        const char* expected;  // dump of the value, or null when absent
    };
    // A length is answered for an array but not for a number. An index past the end, a missing key
    // and an index that is no number are all absent, not errors.
    const Case cases[] = {
        {"money", "12.5"},         {"day.number", "2"},     {"tickets[1].food", "\"Steak\""},
        {"tickets.length", "2"},   {"tickets[2]", nullptr}, {"day.missing", nullptr},
        {"money.length", nullptr}, {"tickets[x]", nullptr}};
    for (const Case& c : cases) {
        const Json* v = FollowPath(*snapshot, c.path, scratch);
        if (!c.expected) {
            EXPECT_EQ(v, nullptr) << c.path;
        } else {
            ASSERT_NE(v, nullptr) << c.path;
            EXPECT_EQ(v->Dump(), c.expected) << c.path;
        }
    }
}

TEST(Expectations, CompareNumbersWithToleranceAndTextByValue) {
    std::string why;
    // Widened to double, 0.1f is about 0.10000000149, so an exact comparison with 0.1 would fail.
    EXPECT_TRUE(*Compare(Json(0.1f), "==", ParseExpectedValue("0.1"), &why))
        << "a float reads as its decimal";
    EXPECT_TRUE(*Compare(Json(90.25), ">", ParseExpectedValue("90"), &why));
    EXPECT_FALSE(*Compare(Json(90.0), ">", ParseExpectedValue("90"), &why));
    EXPECT_TRUE(*Compare(Json(90.0), ">=", ParseExpectedValue("90"), &why));
    EXPECT_TRUE(*Compare(Json("DAY : 2"), "==", ParseExpectedValue("\"DAY : 2\""), &why));
    EXPECT_TRUE(*Compare(Json("NotStarted"), "==", ParseExpectedValue("NotStarted"), &why));
    EXPECT_TRUE(*Compare(Json(true), "==", ParseExpectedValue("true"), &why));
    EXPECT_TRUE(*Compare(Json(), "==", ParseExpectedValue("null"), &why));
    // An empty result means the comparison cannot be made, which differs from a comparison that is
    // false. Callers must check for it before dereferencing.
    EXPECT_FALSE(Compare(Json("a"), "<", ParseExpectedValue("b"), &why).has_value()) << "text has no order";
    EXPECT_FALSE(Compare(Json(1), "=~", ParseExpectedValue("1"), &why).has_value());
    // The reason must quote the unknown operator.
    EXPECT_NE(why.find("=~"), std::string::npos);
}
