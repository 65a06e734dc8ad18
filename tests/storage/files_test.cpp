// Atomic writes, reads, leftover temporary files and the data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "temp_dir.h"

using namespace engine;
using storage_test::TempDir;

namespace {

// Old save contents with bytes a text-mode bug would mangle.
const std::string kOldContents = std::string("{\"money\":12.5}\r\n\0\xff", 19);

// Gives each test a target file that already holds the old contents, so a test can tell whether a
// write replaced the file whole or left it alone.
class AtomicWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        ASSERT_TRUE(AtomicWriteFile(target, kOldContents));
    }
    void TearDown() override {
        // Failpoints are set through static calls and outlive the test object. Without this reset,
        // a test that stopped early would make the writes of the next one fail.
        WriteFailpoints::Reset();
        Log::SetEcho(true);
    }

    // Declared before target, whose initialiser calls dir.File; members are initialised in the
    // order they are declared.
    TempDir dir;
    std::string target = dir.File("KitchenSave.json");
};

}  // namespace

TEST(PathJoin, PutsExactlyOneSlashBetweenTheParts) {
    struct Case {
        const char* dir;
        const char* name;
        const char* joined;
    };
    // Slashes are merged only where the parts meet: "/data//" and "//x" give "/data/x". The root
    // is the edge case, since its one slash is both the whole directory and the separator.
    const Case cases[] = {{"/data", "prefs.json", "/data/prefs.json"},
                          {"/data/", "prefs.json", "/data/prefs.json"},
                          {"/data", "/OrderedFoods.json", "/data/OrderedFoods.json"},
                          {"/data//", "//x", "/data/x"},
                          {"/", "x", "/x"},
                          {"", "x", "x"}};
    for (const Case& c : cases) EXPECT_EQ(PathJoin(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

TEST(ReadTextFile, GivesNothingQuietlyForAMissingFileAndAnErrorForAnUnreadableOne) {
    Log::SetEcho(false);
    TempDir dir;
    LogCapture log;
    EXPECT_FALSE(ReadTextFile(dir.File("missing.json")).has_value());
    // Here the parent folder is missing as well; that counts as a missing file and not as a read
    // error.
    EXPECT_FALSE(ReadTextFile(dir.File("no/such/folder.json")).has_value());
    // Counted before the directory is read below, because that read does log an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a missing save is normal, not an error";

    // A directory where a file should be exists but cannot be read as one.
    EXPECT_FALSE(ReadTextFile(dir.path).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, dir.path)) << "the error names the unreadable file";
    Log::SetEcho(true);
}

TEST(ReadRegularFile, RefusesWhatIsNotARegularFileOrTooLargeWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir.File("notifications.json");
    // Opening a FIFO to read normally waits for a writer, and none comes here, so a reader that
    // opened it in the plain way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.File("prefs.json");
    // /dev/zero never reaches an end of file, so reading until the end would not finish. The link
    // has to be followed and the type of what it names checked.
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    // Sparse: 50 MB on paper, nothing on disk.
    const std::string large = dir.File("large.json");
    ASSERT_TRUE(AtomicWriteFile(large, "{}"));
    // 50u << 20 is 52,428,800 bytes, far over the cap. Only the reported size grows, so the test
    // stays quick.
    std::filesystem::resize_file(large, 50u << 20);
    const std::string atCap = dir.File("cap.json");
    // The cap is inclusive: kMaxReadBytes bytes are still read, and only a larger file is refused.
    ASSERT_TRUE(AtomicWriteFile(atCap, std::string(kMaxReadBytes, ' ')));
    struct Case {
        std::string path;
        const char* reason;  // empty: read
    };
    const Case cases[] = {{fifo, "it is a FIFO, not a regular file"},
                          {zero, "it is a character device, not a regular file"},
                          {large, "larger than the 4 MB it may hold"},
                          {dir.path, "it is a directory"},
                          {atCap, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ReadResult read = ReadRegularFile(c.path);
        if (*c.reason == '\0') {
            EXPECT_EQ(read.status, ReadResult::Status::Read);
            EXPECT_EQ(read.text.size(), kMaxReadBytes) << "a file of exactly the cap is read whole";
            continue;
        }
        // A refusal gives Failed with a reason and no text, so a caller cannot take part of a file
        // for the whole.
        EXPECT_EQ(read.status, ReadResult::Status::Failed);
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
        EXPECT_TRUE(read.text.empty());
    }
    EXPECT_TRUE(ReadRegularFile(dir.path).isDirectory);
    // A missing file has a status of its own, so callers can tell a first launch from a file that
    // exists but cannot be read.
    EXPECT_EQ(ReadRegularFile(dir.File("missing")).status, ReadResult::Status::Missing);
}

TEST(KeepAside, MovesAFileOrLinkToNameBadButNeverADirectory) {
    Log::SetEcho(false);
    TempDir dir;
    const std::string file = dir.File("TraySave.json");
    // An older kept copy is planted first, so the move has to replace an existing ".bad" file and
    // not just create one.
    ASSERT_TRUE(AtomicWriteFile(file + ".bad", "older"));
    ASSERT_TRUE(AtomicWriteFile(file, "damaged"));
    bool kept = false;
    EXPECT_EQ(KeepAside(file, &kept), "it is kept as \"" + file + ".bad\"");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(ReadTextFile(file + ".bad"), "damaged") << "the newest damage replaces an older copy";

    const std::string link = dir.File("prefs.json");
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    // The link names an endless device, so KeepAside must move the directory entry; copying the
    // contents would not finish.
    KeepAside(link, &kept);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(std::filesystem::is_symlink(link + ".bad")) << "the link itself moves, not what it names";

    const std::string folder = dir.File("KitchenSave.json");
    std::filesystem::create_directory(folder);
    // kept is still true from the link above, so the check below proves that a refusal writes
    // false to it and does not leave the old value.
    EXPECT_NE(KeepAside(folder, &kept).find("directory"), std::string::npos);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    ASSERT_TRUE(AtomicWriteFile(file, "again"));
    // Makes the move itself fail. The failpoint stays on until Reset, so it is cleared before the
    // outcome is checked.
    ReadFailpoints::SetKeepAsideFails(true);
    EXPECT_NE(KeepAside(file, &kept).find("could not be moved aside"), std::string::npos);
    ReadFailpoints::Reset();
    EXPECT_FALSE(kept);
    // After a failed move the damaged file is still under its own name with its contents
    // unchanged.
    EXPECT_EQ(ReadTextFile(file), "again");
    Log::SetEcho(true);
}

TEST_F(AtomicWrite, ReplacesTheContentsWholeAndLeavesNoTemporaryFile) {
    std::string large(1 << 20, 'x');  // larger than one write call may take
    // A zero byte in the middle shows that the length of the string decides how much is written; C
    // string handling would stop after 12,345 bytes.
    large[12345] = '\0';
    ASSERT_TRUE(AtomicWriteFile(target, large));
    EXPECT_EQ(ReadTextFile(target), large);
    ASSERT_TRUE(AtomicWriteFile(target, ""));
    EXPECT_EQ(ReadTextFile(target), "");
    // The fixture made one file, so any second name here would be a temporary file left by one of
    // the writes.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"KitchenSave.json"});
}

TEST_F(AtomicWrite, KeepsTheModeOfTheFileItReplaces) {
    // The new contents arrive as a different file renamed over the old one, so the mode is lost
    // unless the writer copies it. Without that, a private 0600 save could become readable by
    // others.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_TRUE(AtomicWriteFile(target, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AtomicWrite, AFailureAtAnyStepLogsThePathAndReasonAndKeepsTheOldFileByteForByte) {
    struct Case {
        WriteFailpoints::Step step;
        const char* reason;  // strerror text of the simulated failure
    };
    // The steps are listed in the order a write takes them. From Write onward a temporary file
    // already exists, so those failures must also remove it.
    const Case cases[] = {{WriteFailpoints::Step::CreateTemporary, "No space left on device"},
                          {WriteFailpoints::Step::Write, "Input/output error"},
                          {WriteFailpoints::Step::Sync, "Input/output error"},
                          {WriteFailpoints::Step::Rename, "Input/output error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // A new capture for each step, so that a message from an earlier failure cannot satisfy
        // the checks of this one.
        LogCapture log;
        WriteFailpoints::Set(c.step);
        EXPECT_FALSE(AtomicWriteFile(target, "{\"money\":0}"));
        // Cleared before the checks; otherwise the failpoint would still be set when the next case
        // or the final write begins.
        WriteFailpoints::Reset();
        EXPECT_TRUE(log.Contains(LogLevel::Error, target));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        EXPECT_EQ(ReadTextFile(target), kOldContents);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"KitchenSave.json"})
            << "the temporary file is removed";
    }
    // The last write runs with no failpoint set, after four failures on the same target.
    EXPECT_TRUE(AtomicWriteFile(target, "after")) << "a failed write leaves nothing that blocks the next one";
}

TEST_F(AtomicWrite, ARealRenameFailureOverANonEmptyDirectoryKeepsItIntact) {
    const std::string blocked = dir.File("TablesSave.json");
    std::filesystem::create_directory(blocked);
    // The file inside serves as a witness: if the directory were replaced or emptied, reading it
    // back would fail.
    ASSERT_TRUE(AtomicWriteFile(blocked + "/inside.json", kOldContents));
    LogCapture log;
    EXPECT_FALSE(AtomicWriteFile(blocked, "{}"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, blocked));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a directory, not a regular file"));
    EXPECT_EQ(ReadTextFile(blocked + "/inside.json"), kOldContents);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"KitchenSave.json", "TablesSave.json"}));
}

TEST_F(AtomicWrite, ReplacesOnlyARegularFileOrNothingAndWritesThroughALink) {
    // A link to a save is followed: the file it names gets the contents, the link stays a link.
    const std::string real = dir.File("real.json");
    ASSERT_TRUE(AtomicWriteFile(real, "old"));
    const std::string link = dir.File("linked.json");
    // The link's target is relative, so it has to be resolved against the folder that holds the
    // link and not against the working directory.
    ASSERT_EQ(::symlink("real.json", link.c_str()), 0);
    // A rename onto the link's own name would put a regular file in its place and leave real.json
    // old, so the writer has to find the real path first.
    ASSERT_TRUE(AtomicWriteFile(link, "through"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadTextFile(real), "through");
    // A dangling link makes the file it names.
    const std::string dangling = dir.File("dangling.json");
    // made.json does not exist yet. The link can still be read, so the writer learns the name to
    // create from it.
    ASSERT_EQ(::symlink("made.json", dangling.c_str()), 0);
    ASSERT_TRUE(AtomicWriteFile(dangling, "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(ReadTextFile(dir.File("made.json")), "made");

    // What is not a regular file is refused, named, and left as it was.
    const std::string fifo = dir.File("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = dir.File("device.json");
    ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
    const std::string folder = dir.File("folder.json");
    std::filesystem::create_directory(folder);
    const std::string loop = dir.File("loop.json");
    // The link names itself, so following it has no end; the system gives up with its "too many
    // symbolic links" error.
    ASSERT_EQ(::symlink("loop.json", loop.c_str()), 0);
    struct Case {
        std::string path;
        // Not simply the file name of path: for the device link the error names /dev/null, the
        // place the link leads to.
        const char* named;  // in the error
        const char* reason;
    };
    const Case cases[] = {{fifo, "fifo.json", "it is a FIFO, not a regular file"},
                          {device, "/dev/null", "a character device, not a regular file"},
                          {folder, "folder.json", "it is a directory, not a regular file"},
                          {loop, "loop.json", "too many symbolic links"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(AtomicWriteFile(c.path, "{}"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.named));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
    }
    struct stat info {};
    // lstat looks at the entry itself without following links, and so shows that the FIFO was not
    // swapped for a regular file.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // With enough rights, a rename over the resolved path would have replaced the system's
    // /dev/null, so its type is checked after the attempt.
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device stays a device";
    EXPECT_TRUE(std::filesystem::is_symlink(device));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    for (const std::string& name : dir.Names()) EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

TEST_F(AtomicWrite, FailsWithTheReasonWhenTheFolderIsMissing) {
    LogCapture log;
    const std::string path = dir.File("gone/prefs.json");
    // The writer does not create missing parent folders; making the data directory is the job of
    // DataDirectory::Initialize.
    EXPECT_FALSE(AtomicWriteFile(path, "{}"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No such file or directory"));
}

TEST_F(AtomicWrite, ACrashBetweenSyncAndRenameNeverLeavesATornTarget) {
    // The crash has to happen in another process. The child works on the same directory, but the
    // failpoint it sets lives in its own copy of memory, so the parent's later writes are not
    // affected.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        WriteFailpoints::Set(WriteFailpoints::Step::CrashBeforeRename);
        // The new contents differ from the old in length and in every byte, so even a partial
        // overwrite would show in the comparison below.
        AtomicWriteFile(target, std::string(100000, 'n'));
        ::_exit(0);  // not reached: the failpoint ends the process first
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The exit code tells the two ways out apart: kCrashExitCode means the failpoint was hit,
    // while 0 would mean that the write returned and the child reached _exit.
    ASSERT_EQ(WEXITSTATUS(status), WriteFailpoints::kCrashExitCode) << "the child died at the failpoint";

    EXPECT_EQ(ReadTextFile(target), kOldContents) << "the target still holds the old save";
    // The crash left the finished temporary file behind, under a name no reader takes for a save.
    const std::vector<std::string> names = dir.Names();
    ASSERT_EQ(names.size(), 2u);
    // Two names remain, and the one that is not the save must be the leftover, whichever comes
    // first.
    const std::string leftover = names[0] == "KitchenSave.json" ? names[1] : names[0];
    EXPECT_TRUE(IsTemporaryFileName(leftover)) << leftover;
    // rfind with position 0 matches only at the start, so this is a prefix test. The name carries
    // the writer's process id, which later tells whether that writer is still running; the part
    // after the last hyphen is left open.
    EXPECT_EQ(leftover.rfind(".KitchenSave.json.tmp-" + std::to_string(child) + "-", 0), 0u) << leftover;

    // The child was reaped by waitpid above, so its id belongs to no running process and its file
    // may go. The return value is the number of files removed.
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir.path), 1);
    ASSERT_TRUE(AtomicWriteFile(target, "later"));
    EXPECT_EQ(ReadTextFile(target), "later");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"KitchenSave.json"});
}

TEST(TemporaryFiles, AreRecognisedByNameAndOnlyThoseOfFinishedWritersAreRemoved) {
    struct Case {
        const char* name;
        bool temporary;
    };
    // A temporary name is a dot, the file's name, ".tmp-", a number, a hyphen and a number, with
    // nothing after it. ".tmp-12-3" fails because no file name stands before the mark, and
    // "-12-3.json" because text follows the last number.
    const Case cases[] = {{".prefs.json.tmp-12-3", true},       {".a.tmp-1-1", true},
                          {"prefs.json.tmp-12-3", false},       {".prefs.json.tmp-12", false},
                          {".prefs.json.tmp-x-3", false},       {".tmp-12-3", false},
                          {".prefs.json.tmp-12-3.json", false}, {"prefs.json", false}};
    for (const Case& c : cases) EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;

    Log::SetEcho(false);
    TempDir dir;
    // The parent of this test process is alive; a child that has been reaped is not.
    const pid_t finished = ::fork();
    // _exit ends the child at once, without running the destructors and exit handlers it
    // inherited. Reaping it then frees its id; until that, even an ended child still occupies it.
    if (finished == 0) ::_exit(0);
    ::waitpid(finished, nullptr, 0);
    const std::string live = ".prefs.json.tmp-" + std::to_string(::getppid()) + "-1";
    const std::string dead = ".prefs.json.tmp-" + std::to_string(finished) + "-1";
    // The test's own id belongs to a running process, yet this file is expected to go: ids are
    // reused, so a matching id alone does not prove that the file is still being written.
    const std::string own = ".prefs.json.tmp-" + std::to_string(::getpid()) + "-999";
    for (const std::string& name : {live, dead, own, std::string("prefs.json")}) {
        ASSERT_TRUE(AtomicWriteFile(dir.File(name), "x"));
    }
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir.path), 2)
        << "the dead writer's file and one from an earlier run "
           "of this process id go";
    std::vector<std::string> expected{live, "prefs.json"};
    // The listing is compared as a sorted one; a dot sorts before a letter, so the live writer's
    // file comes ahead of prefs.json.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Names(), expected);
    Log::SetEcho(true);
}

TEST(RemoveFile, TakesAMissingFileAsRemoved) {
    TempDir dir;
    ASSERT_TRUE(AtomicWriteFile(dir.File("a"), "x"));
    EXPECT_TRUE(RemoveFile(dir.File("a")));
    EXPECT_FALSE(FileExists(dir.File("a")));
    LogCapture log;
    // The second call finds nothing to delete and still returns true without an error: what counts
    // is that the file is gone afterwards.
    EXPECT_TRUE(RemoveFile(dir.File("a")));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// ---------------------------------------------------------------- DataDirectory

namespace {

// Sets or clears environment variables for one test and restores them after.
class DataDirectoryTest : public ::testing::Test {
  protected:
    // Clears the three variables, so the settings of the machine running the tests cannot decide a
    // result; each test then sets just the ones it needs.
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied into a string before unsetenv, since the pointer from getenv may
            // not outlive a change to the environment. An optional keeps "not set" apart from "set
            // to nothing", so TearDown can restore either exactly.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        // The data directory is shared by the whole process, so the path is kept here and put back
        // in TearDown for the tests that follow.
        previousPath = DataDirectory::Path();
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
        DataDirectory::SetPathForTests(previousPath);
    }
    static void Set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

    // Listed in the order in which they are consulted once the command line gives no directory.
    static constexpr const char* kNames[] = {"TRATTORIA_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    // The names point at the literals in kNames, which live as long as the program, so plain
    // pointers are enough; the values need copies of their own.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    std::string previousPath;
    TempDir root;
};

}  // namespace

TEST_F(DataDirectoryTest, ResolvesCommandLineThenEnvironmentThenXdgThenHome) {
    // All the sources are set at once, each to a different folder, so the resulting path shows
    // which one won. The steps below take the winner away each time and let the next one decide.
    Set("TRATTORIA_DATA_DIR", root.File("env"));
    Set("XDG_DATA_HOME", root.File("xdg"));
    Set("HOME", root.File("home"));
    std::string error;
    ASSERT_TRUE(DataDirectory::Initialize(root.File("cli/deep/er"), &error)) << error;
    EXPECT_EQ(DataDirectory::Path(), root.File("cli/deep/er")) << "parents are created too";
    EXPECT_EQ(DataDirectory::File("prefs.json"), root.File("cli/deep/er/prefs.json"));

    ASSERT_TRUE(DataDirectory::Initialize("", &error)) << error;
    EXPECT_EQ(DataDirectory::Path(), root.File("env"));
    ::unsetenv("TRATTORIA_DATA_DIR");
    ASSERT_TRUE(DataDirectory::Initialize("", &error)) << error;
    // TRATTORIA_DATA_DIR is used exactly as given, while a general folder such as XDG_DATA_HOME
    // gets a "trattoria" folder of its own inside it.
    EXPECT_EQ(DataDirectory::Path(), root.File("xdg/trattoria"));
    Set("XDG_DATA_HOME", "relative/xdg");  // not absolute: ignored, as the XDG rules say
    ASSERT_TRUE(DataDirectory::Initialize("", &error)) << error;
    // HOME needs the longer ".local/share" part, which is the default the XDG rules give when
    // XDG_DATA_HOME cannot be used.
    EXPECT_EQ(DataDirectory::Path(), root.File("home/.local/share/trattoria"));

    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    EXPECT_FALSE(DataDirectory::Initialize("", &error));
    // With no source left there is nowhere to put saves, so the call fails and the message names
    // HOME as the last thing it looked for.
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
    EXPECT_EQ(DataDirectory::Path(), root.File("home/.local/share/trattoria"))
        << "a failure keeps the old path";
}

TEST_F(DataDirectoryTest, LeavesNoProbeAndClearsLeftoversOfCrashedWriters) {
    const std::string dir = root.File("data");
    std::filesystem::create_directory(dir);
    const pid_t finished = ::fork();
    if (finished == 0) ::_exit(0);
    ::waitpid(finished, nullptr, 0);
    // Plants what a crashed writer leaves: a temporary name with the id of a process that has
    // ended and been reaped.
    ASSERT_TRUE(AtomicWriteFile(dir + "/.prefs.json.tmp-" + std::to_string(finished) + "-4", "torn"));
    ASSERT_TRUE(AtomicWriteFile(dir + "/prefs.json", "{}"));
    std::string error;
    ASSERT_TRUE(DataDirectory::Initialize(dir, &error)) << error;
    std::vector<std::string> names;
    // The iterator's order is unspecified, but that does not matter here as one entry is expected.
    // Any other name would be the leftover or a file that Initialize made while trying out the
    // directory.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

TEST_F(DataDirectoryTest, ADirectoryThatCannotBeCreatedGivesFalseAndASentenceNamingIt) {
    // A regular file stands where a parent folder is needed, so creating the directory fails with
    // "Not a directory" whatever rights the test runs with.
    ASSERT_TRUE(AtomicWriteFile(root.File("file"), "a regular file, not a folder"));
    const std::string wanted = root.File("file/trattoria");
    std::string error;
    EXPECT_FALSE(DataDirectory::Initialize(wanted, &error));
    EXPECT_NE(error.find("\"" + wanted + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("could not be created"), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;

    // The data directory itself being a regular file.
    EXPECT_FALSE(DataDirectory::Initialize(root.File("file"), &error));
    // Here the path exists but is not a directory, so a check for existence alone would wrongly
    // accept it.
    EXPECT_NE(error.find(root.File("file")), std::string::npos) << error;
}

TEST_F(DataDirectoryTest, MakesARelativeDirectoryAbsolute) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(root.path);
    std::string error;
    const bool ok = DataDirectory::Initialize("saves", &error);
    // The working directory belongs to the whole process, so it is restored before the first
    // assertion; an ASSERT that failed earlier would return and leave later tests running inside
    // the temporary folder.
    std::filesystem::current_path(before);
    ASSERT_TRUE(ok) << error;
    // The path is read after the working directory has changed back, so it must have been made
    // absolute during Initialize. canonical is needed because the temporary folder may be reached
    // through a link, while the system reports the working directory with links resolved.
    EXPECT_EQ(DataDirectory::Path(), (std::filesystem::canonical(root.path) / "saves").string());
}
