// The log's memory of a run: what "expect-log" searches, and the problems the snapshot shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

using namespace engine;

TEST(LogHistory, FindsATextInsideOneMessageButNeverAcrossTwo) {
    // Keeps these messages off the output; the history records them all the same.
    Log::SetEcho(false);
    // The history is shared by the whole process, so entries left by earlier tests must go first.
    Log::ClearHistory();
    EXPECT_FALSE(Log::HistoryContains("")) << "an empty history holds nothing, not even the empty text";
    Log::Info("Customer09 leaves angry: Forget it");
    Log::Warning("Oven is cold");
    EXPECT_TRUE(Log::HistoryContains("leaves angry"));
    EXPECT_TRUE(Log::HistoryContains("Oven is cold"));
    // This text would match if the messages were searched as one joined string.
    EXPECT_FALSE(Log::HistoryContains("Forget itOven")) << "a match must lie inside one message";
    // Stops the test here if the list is empty, since back() needs an element.
    ASSERT_FALSE(Log::RecentProblems().empty());
    const LogEntry problem = Log::RecentProblems().back();
    EXPECT_EQ(problem.message, "Oven is cold");
    EXPECT_NE(problem.file.find("log_test.cpp"), std::string_view::npos) << "the entry names its origin";
    Log::ClearHistory();
    EXPECT_FALSE(Log::HistoryContains("leaves angry"));
    EXPECT_TRUE(Log::RecentProblems().empty());
    Log::SetEcho(true);
}
