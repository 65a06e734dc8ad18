// Files: paths, whole-file reads, atomic writes and the persistent data directory.
//
// Every file the game keeps is rewritten whole through AtomicWriteFile, so a reader sees either the
// previous contents or the new ones, never a mix, even when the process dies or the machine loses
// power half way. The steps:
//   1. write the new contents to a temporary file in the target's own directory (a rename is only
//      atomic within one file system), named ".NAME.tmp-PID-N";
//   2. flush and fsync it, so its bytes are on disk before its name is;
//   3. rename it over the target (atomic on POSIX: the name points at the old file or the new one);
//   4. fsync the directory, so the rename itself survives a power loss.
// A failure in steps 1 to 3 logs an error naming the path and the reason, removes the temporary
// file and leaves the target byte for byte as it was. A temporary file left by a crash is never
// read as data: no save has a name of that form, and DataDirectory::Initialize removes the ones
// whose writer is gone.
//
// Single-threaded, like the rest of the game's storage.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Joins with exactly one '/' between the parts ("dir/" + "/name" gives "dir/name"). An empty
// directory gives the name alone.
std::string PathJoin(std::string_view dir, std::string_view name);

// True for an existing file or directory.
bool FileExists(const std::string& path);

// The whole file. nullopt when it is missing (no message) or cannot be read (an error naming it).
std::optional<std::string> ReadTextFile(const std::string& path);

// Replaces the file's contents atomically (steps above). False, with an error logged, on failure.
bool AtomicWriteFile(const std::string& path, std::string_view contents);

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
