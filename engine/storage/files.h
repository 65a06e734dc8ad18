// Files: paths, whole-file reads, atomic writes and the persistent data directory.
//
// Every file the game keeps is rewritten whole through AtomicWriteFile, so a reader sees either the
// previous contents or the new ones, never a mix, even when the process dies or the machine loses
// power half way. The steps:
//   1. find what the path names: nothing (a new file), a regular file, or a symbolic link, which is
//      followed to the file it names (the link stays a link); a device, FIFO, socket or directory
//      is refused with an error naming it, as it holds no save of ours;
//   2. write the new contents to a temporary file in the target's own directory (a rename is only
//      atomic within one file system), named ".NAME.tmp-PID-N";
//   3. flush and fsync it, so its bytes are on disk before its name is;
//   4. rename it over the target (atomic on POSIX: the name points at the old file or the new one);
//   5. fsync the directory, so the rename itself survives a power loss.
// A failure in steps 1 to 4 logs an error naming the path and the reason, removes the temporary
// file and leaves the target byte for byte as it was. A temporary file left by a crash is never
// read as data: no save has a name of that form, and DataDirectory::Initialize removes the ones
// whose writer is gone.
//
// Reads take regular files only (a FIFO or device is refused without blocking) and at most
// kMaxReadBytes, so a stray link to /dev/zero or a runaway file cannot hang or exhaust the game.
// A loader that cannot use a file keeps it aside as NAME.bad (KeepAside) before it starts afresh,
// so the next save never overwrites what a person may still recover.
//
// The atomic write may run on the storage writer thread (deferred_writes.h); everything else here
// belongs to the game thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

// Joins with exactly one '/' between the parts ("dir/" + "/name" gives "dir/name"). An empty
// directory gives the name alone.
std::string PathJoin(std::string_view dir, std::string_view name);

// True for an existing file or directory.
bool FileExists(const std::string& path);

// The most any loader reads. The largest save the game writes is well under 1 MB.
constexpr size_t kMaxReadBytes = size_t{4} << 20;
// Suffix of a file kept aside by a loader that could not use it.
constexpr std::string_view kKeptAsideSuffix = ".bad";

struct ReadResult {
    enum class Status : unsigned char { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string text;    // Read: the whole file
    std::string reason;  // Failed: why, as a clause ("it is a FIFO, not a regular file")
    bool isDirectory = false;
};
// The whole of a regular file of at most `maxBytes`, without logging. Missing covers a missing
// folder on the way too.
ReadResult ReadRegularFile(const std::string& path, size_t maxBytes = kMaxReadBytes);

// The whole file. nullopt when it is missing (no message) or cannot be read (an error naming it).
std::optional<std::string> ReadTextFile(const std::string& path);

// Moves a file a loader could not use to `path` + ".bad", replacing an older one. Gives the
// clause to put in the loader's message: where the file is now, or why it stayed (a directory is
// never moved: it is not ours to shuffle). `kept` tells which.
std::string KeepAside(const std::string& path, bool* kept = nullptr);

// Replaces the file's contents atomically (steps above). False, with an error logged, on failure.
bool AtomicWriteFile(const std::string& path, std::string_view contents);
// The same steps without logging or notifying: `reason` says what failed (a clause), and
// `warning` gets a note when only the folder's sync failed. Safe on any one thread at a time per
// path; used by the storage writer thread.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& reason,
                         std::string& warning);

// Saving into the data directory failed or recovered. The game subscribes to tell the player; it
// is raised once per run of failures (the first failure after a success, or at all), on the game
// thread, with the path and the reason.
class SaveFailures {
  public:
    static Event<const std::string&, const std::string&>& OnFailed();
    // Called by every writer of the data directory (AtomicWriteFile does it itself).
    static void Report(const std::string& path, const std::string& reason);
    static void ReportSuccess(const std::string& path);
    // Whether the latest save into the data directory failed, and which (for a listener that
    // arrives after the notice was raised).
    static bool Failing(std::string* path = nullptr, std::string* reason = nullptr);
};

// Atomic writes that reached the rename since the process started (any thread): what benchmarks
// and tests count writes by.
unsigned long AtomicWritesDone();

// Removes a file. A missing file counts as removed; any other failure logs an error.
bool RemoveFile(const std::string& path);

// True for the names AtomicWriteFile gives its temporary files (".NAME.tmp-PID-N", no directory).
bool IsTemporaryFileName(std::string_view fileName);

// Removes the temporary files in `dir` left by writers that no longer run (a crash between write and
// rename). Files of a live process are kept: it may be writing them now. Returns how many went.
int RemoveLeftoverTemporaryFiles(const std::string& dir);

// Where the game keeps its saves and preferences.
class DataDirectory {
  public:
    // Resolves the directory: `fromCommandLine` (--data-dir) when non-empty, else
    // $TRATTORIA_DATA_DIR, else $XDG_DATA_HOME/trattoria (an absolute XDG_DATA_HOME only, as the
    // XDG rules ask), else $HOME/.local/share/trattoria. Creates it with its parents, proves it
    // writable with an atomic probe write and removal, and removes leftover temporary files.
    // On failure fills `error` (when given) with a sentence naming the directory and the reason,
    // and keeps the previous path.
    static bool Initialize(const std::string& fromCommandLine, std::string* error);

    // Empty until Initialize or SetPathForTests succeeded.
    static const std::string& Path();
    // PathJoin(Path(), name).
    static std::string File(std::string_view name);
    // Uses `path` as it is: no creation, no probe.
    static void SetPathForTests(std::string path);
};

// Test hooks of reads, for the failures a test running as root cannot cause with permissions.
class ReadFailpoints {
  public:
    enum class Step : unsigned char {
        None,
        Open,  // opening the file fails (EACCES)
        Read,  // reading its bytes fails (EIO)
    };
    static void Set(Step step);
    static void Reset() {
        Set(Step::None);
        SetKeepAsideFails(false);
    }
    static Step Current();
    // KeepAside cannot move the file (EACCES, as in a folder the game may not change).
    static void SetKeepAsideFails(bool fails);
    static bool KeepAsideFails();
};

// Test hooks of AtomicWriteFile: make every following write fail at one step, as a full disk or a
// broken device would, or end the process there as a crash would. Set stays until Reset.
class WriteFailpoints {
  public:
    enum class Step : unsigned char {
        None,
        CreateTemporary,    // creating the temporary file fails (ENOSPC)
        Write,              // writing its bytes fails (EIO)
        Sync,               // its fsync fails (EIO)
        Rename,             // the rename over the target fails (EIO)
        CrashBeforeRename,  // _exit(kCrashExitCode) after the fsync, before the rename
    };
    static constexpr int kCrashExitCode = 86;

    static void Set(Step step);
    static void Reset() { Set(Step::None); }
    static Step Current();
};

}  // namespace engine
