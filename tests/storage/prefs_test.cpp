// The preference store: typed values, the file's form, damaged files, the global facade.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "temp_dir.h"

using namespace engine;
using storage_test::TempDir;

namespace {

// Each test gets a new fixture with its own directory and file path. The failpoints and the log
// echo are process-wide, so TearDown resets them. Google Test runs it even when an ASSERT ends the
// test early, so a simulated failure cannot carry over into the next test.
class PreferenceFile : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        WriteFailpoints::Reset();
        ReadFailpoints::Reset();
        Log::SetEcho(true);
    }
    // This goes through the same atomic write as the code under test, so it must be called before
    // a write failpoint is set. The ASSERT leaves this helper but not the test that called it.
    void WriteFile(const std::string& text) { ASSERT_TRUE(AtomicWriteFile(path, text)); }

    TempDir dir;
    // Members are initialized in declaration order, so dir has to stand before path. The global
    // store test also relies on this file name.
    std::string path = dir.File("prefs.json");
};

}  // namespace

// The inner scope ends the first store before the second one opens, so the values checked below
// come from the file and not from memory. The string mixes quotes, a backslash, a line break and
// UTF-8, and the ints include the lowest one.
TEST_F(PreferenceFile, ValuesAndTheirTypesSurviveAReopen) {
    {
        PreferenceStore store(path);
        store.SetFloat("Money", 1234.56f);
        store.SetInt("Day", 12);
        store.SetInt("Energy", -3);
        store.SetString("Orders", "0;2;\"x\"\\\n\xc3\xa8");
        store.SetFloat("CycleTime", 0.1f);
        store.SetInt("isMusicOpen", std::numeric_limits<int>::min());
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.GetFloat("Money"), 1234.56f);
    EXPECT_EQ(store.GetInt("Day"), 12);
    EXPECT_EQ(store.GetInt("Energy"), -3);
    EXPECT_EQ(store.GetString("Orders"), "0;2;\"x\"\\\n\xc3\xa8");
    EXPECT_EQ(store.GetFloat("CycleTime"), 0.1f);
    EXPECT_EQ(store.GetInt("isMusicOpen"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.KindOf("Money"), PreferenceStore::Kind::Float);
    EXPECT_EQ(store.KindOf("Day"), PreferenceStore::Kind::Int);
    EXPECT_EQ(store.KindOf("Orders"), PreferenceStore::Kind::String);
    // Keys keep the order in which they were first set, even after a reopen.
    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"Money", "Day", "Energy", "Orders", "CycleTime", "isMusicOpen"}));
    // Loading fills the store without marking it as changed, so opening a file does not cause a
    // rewrite.
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(PreferenceFile, FlushWritesTheFileAtOnceInItsDocumentedForm) {
    PreferenceStore store(path);
    store.SetInt("Day", 1);
    store.SetFloat("Money", 100.5f);
    store.SetString("OrderTime", "3/14/2024 5:07:09 PM");
    EXPECT_FALSE(FileExists(path)) << "nothing is written before Flush";
    ASSERT_TRUE(store.Flush());
    // Each value sits in a small object named after its type. A whole float is written without a
    // point, so the number alone could not tell it from an int. The flush has only queued the
    // write at this point, and reading the file through ReadTextFile brings it about first.
    EXPECT_EQ(ReadTextFile(path),
              R"({"Day":{"int":1},"Money":{"float":100.5},"OrderTime":{"string":"3/14/2024 5:07:09 PM"}})");

    // A key written with another type changes type in place and keeps its position.
    store.SetFloat("Day", 2.5f);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(
        ReadTextFile(path),
        R"({"Day":{"float":2.5},"Money":{"float":100.5},"OrderTime":{"string":"3/14/2024 5:07:09 PM"}})");
}

TEST_F(PreferenceFile, EveryFloatStoredReadsBackAfterAReopen) {
    const float values[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), -0.0f, 2147483648.0f};
    {
        PreferenceStore store(path);
        for (size_t i = 0; i < std::size(values); ++i) store.SetFloat("v" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.FlushNow());
    }
    // Loading logs its warnings from the constructor, so the capture has to exist before the store
    // does.
    LogCapture log;
    PreferenceStore store(path);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "nothing was dropped";
    for (size_t i = 0; i < std::size(values); ++i) {
        // Bits are compared because -0.0f == 0.0f would hide a lost sign. The fallback 1.0f is
        // none of the values, so a dropped key is noticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("v" + std::to_string(i), 1.0f)),
                  std::bit_cast<uint32_t>(values[i]))
            << values[i];
    }
}

// The stored type decides which getter answers, and no pair converts: an int is not widened to a
// float either. HasKey looks at the name alone, so it is true even where a getter of another type
// gives its default.
TEST_F(PreferenceFile, AKeyReadWithAnotherTypesGetterGivesTheDefault) {
    PreferenceStore store(path);
    store.SetFloat("Money", 10.0f);
    store.SetInt("Day", 3);
    store.SetString("Orders", "5");
    EXPECT_EQ(store.GetInt("Money", -1), -1) << "a float key is not converted to an int";
    EXPECT_EQ(store.GetString("Money", "none"), "none");
    EXPECT_EQ(store.GetFloat("Day", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("Orders", -1), -1) << "a string holding digits is still a string";
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    EXPECT_TRUE(store.HasKey("Money"));
    EXPECT_FALSE(store.HasKey("Missing"));
}

TEST_F(PreferenceFile, FlushWritesOnlyWhenSomethingChanged) {
    PreferenceStore store(path);
    store.SetInt("Energy", 5);
    ASSERT_TRUE(store.FlushNow());
    // With the file gone, its return is the sign that a flush really wrote. The store goes by its
    // own record of changes and does not notice the removal.
    ASSERT_TRUE(RemoveFile(path));
    store.SetInt("Energy", 5);
    ASSERT_TRUE(store.FlushNow());
    EXPECT_FALSE(FileExists(path)) << "setting the value a key already holds is no change";
    // Values are compared together with their types, so the float 5 replaces the int 5 and counts
    // as a change.
    store.SetFloat("Energy", 5.0f);
    ASSERT_TRUE(store.FlushNow());
    EXPECT_TRUE(FileExists(path)) << "the same number as another type is a change";
}

TEST_F(PreferenceFile, AFailedFlushReportsFalseAndKeepsTheChangesPending) {
    PreferenceStore store(path);
    store.SetInt("Energy", 5);
    ASSERT_TRUE(store.FlushNow());
    store.SetInt("Energy", 6);
    LogCapture log;
    // A failure at the sync step leaves the old file in place, which the check for 5 below
    // confirms.
    WriteFailpoints::Set(WriteFailpoints::Step::Sync);
    EXPECT_FALSE(store.FlushNow());
    WriteFailpoints::Reset();
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(ReadTextFile(path), R"({"Energy":{"int":5}})");
    ASSERT_TRUE(store.FlushNow()) << "the next flush retries";
    EXPECT_EQ(ReadTextFile(path), R"({"Energy":{"int":6}})");

    // The same through a write at the frame's end, on the writer thread.
    store.SetInt("Energy", 7);
    WriteFailpoints::Set(WriteFailpoints::Step::Rename);
    // Flush returns true here because it has only queued the write. The failure becomes known once
    // Settle has had the write carried out, and it must then find its way back to the store as an
    // unsaved change.
    ASSERT_TRUE(store.Flush());
    DeferredWrites::Settle(true);
    WriteFailpoints::Reset();
    EXPECT_TRUE(store.HasUnsavedChanges()) << "a failed write leaves the change pending";
    EXPECT_EQ(ReadTextFile(path), R"({"Energy":{"int":6}})");
    // No new Set is needed: the value 7 is still pending, so this flush queues it again.
    ASSERT_TRUE(store.Flush());
    DeferredWrites::Settle(true);
    EXPECT_EQ(ReadTextFile(path), R"({"Energy":{"int":7}})");
}

TEST_F(PreferenceFile, DeletingKeysKeepsTheOthersReachableAndPersists) {
    {
        PreferenceStore store(path);
        // Each value is the character code of its key, so a lookup that lands on a neighbour after
        // the deletion gives a visibly wrong number.
        for (const char* key : {"a", "b", "c", "d"}) store.SetInt(key, key[0]);
        // Deleting "b" moves "c" and "d" one place forward, so whatever maps keys to positions has
        // to follow.
        store.DeleteKey("b");
        store.DeleteKey("absent");
        EXPECT_EQ(store.GetInt("c"), 'c') << "keys after the deleted one are still found";
        EXPECT_EQ(store.GetInt("d"), 'd');
        store.SetInt("b", 1);  // comes back at the end
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c", "d", "b"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(store.GetInt("a", -1), -1);
    ASSERT_TRUE(store.Flush());
    // Deleting everything leaves an empty object in the file and does not remove the file.
    EXPECT_EQ(ReadTextFile(path), "{}");
}

TEST_F(PreferenceFile, ADamagedFileIsLoggedKeptAsideAndPlayStartsFromDefaults) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The garbled text starts with a zero byte, so its length of 11 is given explicitly. An
    // existing file with no bytes counts as damaged too.
    const Case cases[] = {
        {"truncated", R"({"Money":{"float":100.5},"Day":{"in)"},
        {"garbled", std::string("\x00\x13\xff{garbage", 11)},
        {"not an object", R"([{"Money":{"float":1}}])"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy put aside in the previous pass is still there, so each later pass also checks
        // that it gets replaced.
        WriteFile(c.text);
        LogCapture log;
        PreferenceStore store(path);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << "the error names the file";
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(store.GetFloat("Money", 50.0f), 50.0f);
        // The damaged file is moved away, which leaves the path free for the save below.
        EXPECT_FALSE(FileExists(path));
        EXPECT_EQ(ReadTextFile(path + ".bad"), c.text)
            << "the damaged file is kept byte for byte, the newest "
               "replacing an older one";
        store.SetInt("Day", 1);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(ReadTextFile(path), R"({"Day":{"int":1}})");
    }
}

TEST_F(PreferenceFile, AnEntryOfTheWrongShapeIsSkippedWithAWarningAndTheRestKept) {
    // Kept are a, f, i and j. Dropped are b (no object), c (2.5 is not whole), d (text in a
    // float), e (two types at once), g (3000000000 exceeds an int), h (unknown type), k (1e300
    // exceeds a float) and l (no type). 4.0 in j is whole and so is accepted as an int.
    WriteFile(
        R"({"a":{"int":1},"b":5,"c":{"int":2.5},"d":{"float":"x"},"e":{"int":1,"float":2},)"
        R"("f":{"string":"ok"},"g":{"int":3000000000},"h":{"long":1},"i":{"float":100},"j":{"int":4.0},)"
        R"("k":{"float":1e300},"l":{}})");
    const std::string original = *ReadTextFile(path);
    LogCapture log;
    PreferenceStore store(path);
    // Unlike a damaged file, this one is still usable, so the log holds warnings and no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    for (const char* key : {"\"b\"", "\"c\"", "\"d\"", "\"e\"", "\"g\"", "\"h\"", "\"k\"", "\"l\""})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << "each dropped key is named: " << key;
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "f", "i", "j"}));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("f"), "ok");
    EXPECT_EQ(store.GetFloat("i"), 100.0f) << "a tool may write a whole float without a point";
    EXPECT_EQ(store.GetInt("j"), 4);
    EXPECT_EQ(ReadTextFile(path + ".bad"), original) << "what a rewrite drops is kept aside first";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, path + ".bad"));
    // This flush rewrites the file without the dropped entries. The copy must still hold the
    // original bytes afterwards, since it is then the last place where they exist.
    store.SetInt("Day", 3);
    ASSERT_TRUE(store.FlushNow());
    EXPECT_EQ(ReadTextFile(path + ".bad"), original);

    // A file whose entries are all usable makes no copy.
    ASSERT_TRUE(RemoveFile(path + ".bad"));
    // The flush above left only usable entries in the file, and the old copy has been removed, so
    // a new copy could come only from this open.
    PreferenceStore clean(path);
    EXPECT_FALSE(FileExists(path + ".bad"));
}

TEST_F(PreferenceFile, AFileThatCannotBeReadIsKeptAsideNeverOverwritten) {
    // Each case names the read step to fail, if any, and a function that puts the troublesome file
    // in place. The first two failures are simulated, so they also occur when the tests run as
    // root, whom permission bits would not stop.
    struct Case {
        const char* what;
        ReadFailpoints::Step failure;
        std::function<void(const std::string&)> make;
    };
    const std::string saved = R"({"Day":{"int":9}})";
    // Opening a FIFO for reading can block until a writer appears, and /dev/zero has no end, so
    // the store has to refuse such files before it reads them.
    const Case cases[] = {
        {"no permission", ReadFailpoints::Step::Open,
         [&](const std::string& p) { AtomicWriteFile(p, saved); }},
        {"read error", ReadFailpoints::Step::Read, [&](const std::string& p) { AtomicWriteFile(p, saved); }},
        {"a FIFO", ReadFailpoints::Step::None, [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
        {"a link to /dev/zero", ReadFailpoints::Step::None,
         [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
        {"50 MB", ReadFailpoints::Step::None,
         [&](const std::string& p) {
             AtomicWriteFile(p, saved);
             // This extends the small file with zero bytes to 50 * 2^20 = 52428800 bytes, so the
             // length is what makes it unreadable.
             std::filesystem::resize_file(p, 50u << 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous pass left a regular file here, and mkfifo and symlink both fail when the
        // path already exists.
        RemoveFile(path);
        RemoveFile(path + ".bad");
        c.make(path);
        struct stat before {};
        // lstat describes the link itself, where stat would follow it to /dev/zero.
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        LogCapture log;
        ReadFailpoints::Set(c.failure);
        PreferenceStore store(path);
        // The failpoint covers the opening alone and is cleared here, so the later read of the new
        // file works normally.
        ReadFailpoints::Reset();
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, path + ".bad"));
        EXPECT_TRUE(store.Keys().empty()) << "play starts from defaults";
        struct stat aside {};
        ASSERT_EQ(::lstat((path + ".bad").c_str(), &aside), 0) << "the unreadable file is kept aside";
        // A rename keeps the inode number. It also works for the FIFO and the link, whose contents
        // could not be copied.
        EXPECT_EQ(aside.st_ino, before.st_ino) << "moved, not copied";
        store.SetInt("Day", 1);
        ASSERT_TRUE(store.FlushNow());
        EXPECT_EQ(ReadTextFile(path), R"({"Day":{"int":1}})");
    }
}

TEST_F(PreferenceFile, AnUnreadableFileThatCannotBeMovedStopsSavingAndTellsThePlayer) {
    const std::string previous = DataDirectory::Path();
    DataDirectory::SetPathForTests(dir.path);
    std::vector<std::string> told;
    // The handler holds a reference to told, which is declared first and so outlives the
    // subscription.
    Subscription listening = SaveFailures::OnFailed().Subscribe(
        [&told](const std::string& p, const std::string&) { told.push_back(p); });
    WriteFile(R"({"Day":{"int":9}})");
    LogCapture log;
    ReadFailpoints::Set(ReadFailpoints::Step::Open);
    // With both steps failing, the file can be neither read nor put aside, so any save would
    // destroy the one copy of the player's data.
    ReadFailpoints::SetKeepAsideFails(true);
    {
        PreferenceStore store(path);
        // The failpoints are reset before the flushes, so the refusals below come from the state
        // the store took on while opening.
        ReadFailpoints::Reset();
        EXPECT_TRUE(store.SavingStopped());
        store.SetInt("Day", 1);
        // Even the deferred form reports false at once, because nothing is queued.
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.FlushNow());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences are not saved"));
    }  // nor does the destructor write
    EXPECT_EQ(ReadTextFile(path), R"({"Day":{"int":9}})");
    // The opening and two refused flushes add up to a single notice.
    EXPECT_EQ(told, std::vector<std::string>{path}) << "told once";
    DataDirectory::SetPathForTests(previous);
}

TEST_F(PreferenceFile, FlushesOfOneFrameAreWrittenOnceAtItsEnd) {
    PreferenceStore store(path);
    // The counter covers the whole process, so the checks use the difference from this starting
    // value.
    const unsigned long before = AtomicWritesDone();
    // Five changes and five flushes merge into one write that holds the last value, 4.
    for (int i = 0; i < 5; ++i) {
        store.SetInt("OpenCloseBoardStatus", i);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_FALSE(FileExists(path)) << "nothing is written before the frame ends";
    DeferredWrites::Settle(true);
    EXPECT_EQ(AtomicWritesDone() - before, 1u);
    EXPECT_EQ(ReadTextFile(path), R"({"OpenCloseBoardStatus":{"int":4}})");

    // A read of the file sees what was asked, even before the frame's end.
    store.SetInt("OpenCloseBoardStatus", 9);
    store.Flush();
    // Opening a second store on the same path first brings the queued write about, which raises
    // the count to 2. The Settle that follows then has nothing to do.
    EXPECT_EQ(PreferenceStore(path).GetInt("OpenCloseBoardStatus"), 9);
    EXPECT_EQ(AtomicWritesDone() - before, 2u);
    DeferredWrites::Settle(true);
    EXPECT_EQ(AtomicWritesDone() - before, 2u) << "nothing left to write";
    EXPECT_TRUE(DeferredWrites::Idle());
}

TEST_F(PreferenceFile, TheGlobalStoreOpensInTheDataDirectoryAndCloseFlushes) {
    const std::string previous = DataDirectory::Path();
    DataDirectory::SetPathForTests(dir.path);
    // A global store left open would keep its old path, so it is closed to make the next use open
    // one in the new directory.
    Prefs::Close();
    Prefs::SetInt("isVibrationOpen", 0);  // first use opens prefs.json in the data directory
    EXPECT_EQ(Prefs::Store().Path(), path);
    Prefs::SetString("Orders", "1;2");
    EXPECT_EQ(Prefs::GetInt("isVibrationOpen", 1), 0);
    // Close writes what is pending and returns whether that worked, so no Flush is needed before
    // it.
    EXPECT_TRUE(Prefs::Close());
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(ReadTextFile(path), R"({"isVibrationOpen":{"int":0},"Orders":{"string":"1;2"}})");

    const std::string other = dir.File("other.json");
    Prefs::Open(other);
    // There is one global store at a time, and opening another file leaves none of the previous
    // keys visible.
    EXPECT_FALSE(Prefs::HasKey("Orders"));
    Prefs::SetFloat("Money", 3.5f);
    Prefs::Open(path);  // reopening flushes the store it replaces
    EXPECT_EQ(Prefs::GetString("Orders"), "1;2");
    EXPECT_EQ(ReadTextFile(other), R"({"Money":{"float":3.5}})");
    Prefs::DeleteKey("Orders");
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"isVibrationOpen"});
    // Closing before the directory is put back keeps a store on the temporary path from staying
    // open into later tests.
    Prefs::Close();
    DataDirectory::SetPathForTests(previous);
}
