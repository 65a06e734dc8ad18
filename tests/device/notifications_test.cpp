// Desktop notifications: recorded in the data directory, atomically, read back at start with
// validation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/device/notifications.h"
#include "engine/storage/files.h"
#include "engine/storage/format.h"
#include "engine/storage/json.h"

using namespace engine;

namespace {

// Gives each test a fresh temporary data directory and a fixed wall clock, then creates the
// notifications object, changes it and reads the JSON file back from disk. Loading happens in the
// constructor, so a test about a damaged file writes that file and starts capturing the log before
// it creates the object. Entries that cannot be used are left out, and the original file is set
// aside before anything new replaces it.
class DesktopNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array because mkdtemp replaces the six X's in place.
        char pattern[] = "/tmp/trattoria-notifications-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        DataDirectory::SetPathForTests(dir);
        file = DataDirectory::File(DesktopNotifications::kFileName);
        // With the clock stopped at 10:00:00, the stored firing times can be compared as exact
        // text.
        WallClock::Override({2026, 1, 5, 10, 0, 0});
    }
    void TearDown() override {
        WallClock::ClearOverride();
        DataDirectory::SetPathForTests("");
        std::filesystem::remove_all(dir);
    }
    Json ReadBack() const {
        const auto text = ReadTextFile(file);
        EXPECT_TRUE(text.has_value()) << "notifications.json was not written";
        // A missing file is parsed as `null`, so the helper reports the failure and still returns
        // a value.
        auto json = Json::Parse(text.value_or("null"));
        EXPECT_TRUE(json.has_value());
        return json.value_or(Json());
    }

    std::string dir;
    std::string file;
};

TEST_F(DesktopNotificationsTest, RecordsChannelsAndScheduleInTheDataDirectory) {
    {
        // The scope destroys the first object before the file is read, so what follows can come
        // from disk alone.
        DesktopNotifications n;
        EXPECT_EQ(n.FilePath(), file);
        n.RegisterChannel("daily", "Daily", "A reminder a day");
        n.Schedule("Open up", "Lunch is near", 3600.0);
        n.Schedule("Delivery", "Boxes at the door", 90.5);
    }
    const Json root = ReadBack();
    ASSERT_EQ(root.Find("channels")->Size(), 1u);
    EXPECT_EQ(root.Find("channels")->At(0).Find("description")->AsString(), "A reminder a day");
    const Json& scheduled = *root.Find("scheduled");
    ASSERT_EQ(scheduled.Size(), 2u);
    EXPECT_EQ(scheduled.At(0).Find("title")->AsString(), "Open up");
    EXPECT_EQ(scheduled.At(0).Find("fireAt")->AsString(), "2026-01-05T11:00:00") << "wall clock + 1 h";
    EXPECT_DOUBLE_EQ(scheduled.At(1).Find("fireInSeconds")->AsDouble(), 90.5);
    // 90.5 s after 10:00:00 is 10:01:30.5. The stored time has whole seconds and drops the half,
    // while `fireInSeconds` beside it keeps it.
    EXPECT_EQ(scheduled.At(1).Find("fireAt")->AsString(), "2026-01-05T10:01:30");

    // The next start reads the schedule back, and CancelAll clears it on disk.
    DesktopNotifications again;
    ASSERT_EQ(again.ScheduledNotifications().size(), 2u);
    EXPECT_EQ(again.ScheduledNotifications()[1].text, "Boxes at the door");
    ASSERT_EQ(again.Channels().size(), 1u);
    again.CancelAll();
    EXPECT_EQ(ReadBack().Find("scheduled")->Size(), 0u);
    EXPECT_EQ(ReadBack().Find("channels")->Size(), 1u) << "channels survive CancelAll";
}

TEST_F(DesktopNotificationsTest, AnUnusableFileIsKeptAsideBeforeTheNextChangeIsWritten) {
    // Ends in the middle of a string, like a file whose writing was interrupted, so the parser
    // must reject all of it.
    const std::string damaged = "{\"scheduled\": [{\"title\": \"cut off";
    ASSERT_TRUE(AtomicWriteFile(file, damaged));
    LogCapture log;
    DesktopNotifications n;
    EXPECT_TRUE(log.Contains(LogLevel::Error, file));
    EXPECT_TRUE(n.ScheduledNotifications().empty());
    // The copy exists before the first change, so by the time Schedule writes a new file the old
    // content is already kept.
    EXPECT_EQ(ReadTextFile(file + ".bad").value_or(""), damaged) << "the damaged file is kept, byte for byte";
    n.Schedule("Fresh", "Start", 5.0);
    EXPECT_EQ(ReadBack().Find("scheduled")->Size(), 1u);
}

TEST_F(DesktopNotificationsTest, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    const std::string damaged = "not json";
    ASSERT_TRUE(AtomicWriteFile(file, damaged));
    // A switch for the whole process, turned off again below so that later tests can move files
    // aside.
    ReadFailpoints::SetKeepAsideFails(true);
    LogCapture log;
    {
        DesktopNotifications n;
        n.Schedule("Fresh", "Start", 5.0);
        EXPECT_EQ(n.ScheduledNotifications().size(), 1u) << "still recorded in memory";
    }
    ReadFailpoints::SetKeepAsideFails(false);
    // Read after the object is gone, which shows that neither Schedule nor the destructor touched
    // the damaged file.
    EXPECT_EQ(ReadTextFile(file).value_or(""), damaged);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
}

// Four entries are unusable, one warning each: a channel with a number for its id, and three
// notifications with no `fireAt`, an unreadable one and a negative delay. One good entry of each
// kind is left.
TEST_F(DesktopNotificationsTest, EntriesOfTheWrongShapeAreSkippedAndTheRestKept) {
    ASSERT_TRUE(AtomicWriteFile(file, R"({"channels": [{"id": "daily", "name": "Daily", "description": "d"},
        {"id": 7}],
      "scheduled": [{"title": "ok", "text": "t", "fireInSeconds": 10, "fireAt": "2026-01-05T10:00:10"},
        {"title": "no time", "text": "t", "fireInSeconds": 10},
        {"title": "bad time", "text": "t", "fireInSeconds": 10, "fireAt": "tomorrow"},
        {"title": "negative", "text": "t", "fireInSeconds": -5, "fireAt": "2026-01-05T10:00:10"}]})"));
    LogCapture log;
    DesktopNotifications n;
    EXPECT_EQ(n.Channels().size(), 1u);
    ASSERT_EQ(n.ScheduledNotifications().size(), 1u);
    EXPECT_EQ(n.ScheduledNotifications()[0].title, "ok");
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(ReadTextFile(file + ".bad").has_value()) << "the next save would drop the skipped entries";
}

// A negative delay passed to Schedule is raised to 0 and kept, unlike one read from the file,
// which is skipped. NaN has no place in time to move to, so that notification is dropped with a
// warning that names its title.
TEST_F(DesktopNotificationsTest, TimesThatCannotBeShownAreHandledAsAPhoneWould) {
    DesktopNotifications n;
    LogCapture log;
    n.Schedule("late", "already past", -30.0);
    n.Schedule("never", "no time", std::nan(""));
    ASSERT_EQ(n.ScheduledNotifications().size(), 1u);
    EXPECT_EQ(n.ScheduledNotifications()[0].fireInSeconds, 0.0) << "a past time fires at once";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "never"));
    // A channel is known by its id, so one with an empty id is not recorded.
    n.RegisterChannel("", "nameless", "");
    EXPECT_TRUE(n.Channels().empty());
}

}  // namespace
