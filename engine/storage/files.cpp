// [SECTION] Paths and reads   [SECTION] Atomic write   [SECTION] Save failures
// [SECTION] Temporary files   [SECTION] Data directory    [SECTION] Test hooks
#include "engine/storage/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/deferred_writes.h"

namespace engine {
namespace {

// Atomic: the storage writer thread reads them while a test on the game thread may set them.
std::atomic<WriteFailpoints::Step> failpoint{WriteFailpoints::Step::None};
std::atomic<ReadFailpoints::Step> readFailpoint{ReadFailpoints::Step::None};
std::atomic<bool> keepAsideFails{false};
// Numbers the temporary files of this process, so two writes never share one.
std::atomic<unsigned long> temporaryCounter{0};
std::atomic<unsigned long> writesDone{0};

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kProbeName = ".write-probe";
constexpr std::string_view kAppFolder = "trattoria";
// Mode of a new file; an existing file keeps its own.
constexpr mode_t kNewFileMode = 0644;
// Links followed from a save's name before giving up (the kernel's own limit for one lookup).
constexpr int kMaxLinkHops = 40;
constexpr size_t kReadChunk = 16384;

std::string Reason(int error) {
    return std::strerror(error);
}

// The directory part of a path ("." when there is none) and the file name.
void SplitPath(const std::string& path, std::string& dir, std::string& name) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir = ".";
        name = path;
    } else {
        dir = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

bool IsAllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Parses ".NAME.tmp-PID-N"; fills the writer's process id.
bool ParseTemporaryName(std::string_view fileName, long& pid) {
    if (fileName.size() < 2 || fileName[0] != '.') return false;
    const size_t lastDash = fileName.rfind('-');
    if (lastDash == std::string_view::npos || !IsAllDigits(fileName.substr(lastDash + 1))) return false;
    const std::string_view head = fileName.substr(0, lastDash);
    const size_t marker = head.rfind(kTemporaryMarker);
    // At least one character of NAME between the leading dot and the marker.
    if (marker == std::string_view::npos || marker < 2) return false;
    const std::string_view pidText = head.substr(marker + kTemporaryMarker.size());
    if (!IsAllDigits(pidText) || pidText.size() > 9) return false;
    pid = std::strtol(std::string(pidText).c_str(), nullptr, 10);
    return true;
}

// What a file that is not a regular one is, for the messages.
const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

std::string NotRegular(mode_t mode) {
    return std::string("it is ") + KindName(mode) + ", not a regular file";
}

bool WriteAll(int fd, std::string_view contents, int& error) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Makes a finished rename durable. Some file systems cannot sync a directory (EINVAL); the rename
// is still atomic there, so that is no failure.
void SyncDirectory(const std::string& dir, const std::string& path, std::string& warning) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = 0;
    if (fd < 0) {
        error = errno;
    } else {
        if (::fsync(fd) != 0) error = errno;
        ::close(fd);
    }
    if (error != 0 && error != EINVAL && error != ENOTSUP) {
        // The new contents are in place and readable; only their survival of a power loss is unsure.
        warning = "Saved \"" + path + "\", but its folder could not be synced: " + Reason(error);
    }
}

// Follows symbolic links from `path` to the name that bears the data, so a save kept behind a link
// is written where the link leads and the link stays. `exists` false: nothing is there yet.
bool ResolveTarget(const std::string& path, std::string& target, struct stat& info, bool& exists,
                   std::string& reason) {
    target = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                exists = false;
                return true;
            }
            reason = "its place could not be examined: " + Reason(errno);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return true;
        }
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), buffer, sizeof buffer);
        if (length < 0 || static_cast<size_t>(length) >= sizeof buffer) {
            reason = "its link could not be read: " + Reason(length < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        std::string next(buffer, static_cast<size_t>(length));
        if (next.empty() || next.front() != '/') {
            std::string dir, name;
            SplitPath(target, dir, name);
            next = PathJoin(dir, next);
        }
        target = std::move(next);
    }
    reason = "it leads through too many symbolic links: " + Reason(ELOOP);
    return false;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Paths and reads

std::string PathJoin(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    std::string joined;
    joined.reserve(dir.size() + 1 + name.size());
    joined.append(dir);
    if (joined.back() != '/') joined.push_back('/');
    joined.append(name);
    return joined;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

ReadResult ReadRegularFile(const std::string& path, size_t maxBytes) {
    // A write of this path asked earlier in the frame, or under way on the writer thread, lands first.
    DeferredWrites::FinishWritesTo(path);
    ReadResult result;
    auto fail = [&result](std::string reason) {
        result.status = ReadResult::Status::Failed;
        result.reason = std::move(reason);
        result.text.clear();
        return result;
    };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever. It changes
    // nothing for a regular file, the only kind read past the check below.
    int fd = -1;
    if (readFailpoint == ReadFailpoints::Step::Open) {
        errno = EACCES;
    } else {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    }
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;  // Missing
        return fail(Reason(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(Reason(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        result.isDirectory = S_ISDIR(info.st_mode);
        return fail(NotRegular(info.st_mode));
    }
    const std::string tooLarge =
        "it is larger than the " + std::to_string(maxBytes >> 20) + " MB it may hold";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(tooLarge);
    }
    result.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[kReadChunk];
    for (;;) {
        ssize_t got = 0;
        if (readFailpoint == ReadFailpoints::Step::Read) {
            got = -1;
            errno = EIO;
        } else {
            got = ::read(fd, buffer, sizeof buffer);
        }
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return fail(Reason(error));
        }
        // A file that grows while it is read (another program appending) is held to the same cap.
        if (result.text.size() + static_cast<size_t>(got) > maxBytes) {
            ::close(fd);
            return fail(tooLarge);
        }
        result.text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    result.status = ReadResult::Status::Read;
    return result;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    ReadResult read = ReadRegularFile(path);
    if (read.status == ReadResult::Status::Read) return std::move(read.text);
    if (read.status == ReadResult::Status::Failed)
        Log::Error("Could not read \"" + path + "\": " + read.reason);
    return std::nullopt;
}

std::string KeepAside(const std::string& path, bool* kept) {
    if (kept) *kept = false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return "it is a directory and is left where it is";
    }
    const std::string aside = path + std::string(kKeptAsideSuffix);
    int error = 0;
    if (keepAsideFails) {
        error = EACCES;
    } else if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) return "it could not be moved aside (" + Reason(error) + ") and is left as it is";
    if (kept) *kept = true;
    return "it is kept as \"" + aside + "\"";
}

// ---------------------------------------------------------------- [SECTION] Atomic write

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& reason,
                         std::string& warning) {
    std::string target;
    struct stat existing {};
    bool exists = false;
    if (!ResolveTarget(path, target, existing, exists, reason)) return false;
    if (exists && !S_ISREG(existing.st_mode)) {
        reason = target == path ? NotRegular(existing.st_mode)
                                : "it leads to \"" + target + "\", which is " + KindName(existing.st_mode) +
                                      ", not a regular file";
        return false;
    }
    std::string dir, name;
    SplitPath(target, dir, name);
    if (name.empty()) {
        reason = "the path names no file";
        return false;
    }
    const std::string temporary =
        PathJoin(dir, "." + name + std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" +
                          std::to_string(++temporaryCounter));
    const mode_t mode = exists ? (existing.st_mode & 07777) : kNewFileMode;

    int fd = -1;
    if (failpoint == WriteFailpoints::Step::CreateTemporary) {
        errno = ENOSPC;
    } else {
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    }
    if (fd < 0) {
        reason = "its temporary file could not be created: " + Reason(errno);
        return false;
    }
    // From here on every failure removes the temporary file; the target was never touched.
    auto fail = [&](const std::string& what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        reason = what + ": " + Reason(error);
        return false;
    };
    if (mode != kNewFileMode && ::fchmod(fd, mode) != 0) return fail("setting its mode failed", errno);
    int error = 0;
    if (failpoint == WriteFailpoints::Step::Write) return fail("writing failed", EIO);
    if (!WriteAll(fd, contents, error)) return fail("writing failed", error);
    if (failpoint == WriteFailpoints::Step::Sync) return fail("syncing to disk failed", EIO);
    if (::fsync(fd) != 0) return fail("syncing to disk failed", errno);
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0) return fail("closing failed", errno);
    if (failpoint == WriteFailpoints::Step::CrashBeforeRename) ::_exit(WriteFailpoints::kCrashExitCode);
    if (failpoint == WriteFailpoints::Step::Rename) return fail("replacing the old file failed", EIO);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("replacing the old file failed", errno);
    ++writesDone;
    SyncDirectory(dir, path, warning);
    return true;
}

unsigned long AtomicWritesDone() {
    return writesDone;
}

bool AtomicWriteFile(const std::string& path, std::string_view contents) {
    std::string reason, warning;
    if (WriteFileAtomically(path, contents, reason, warning)) {
        if (!warning.empty()) Log::Warning(warning);
        SaveFailures::ReportSuccess(path);
        return true;
    }
    Log::Error("Could not save \"" + path + "\": " + reason + "; the previous file is kept");
    SaveFailures::Report(path, reason);
    return false;
}

bool RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("Could not remove \"" + path + "\": " + Reason(errno));
    return false;
}

// ---------------------------------------------------------------- [SECTION] Save failures

namespace {

// True between a failed save into the data directory and the next one that works.
bool saveFailing = false;
std::string failedPath;
std::string failedReason;

bool InDataDirectory(const std::string& path) {
    const std::string& dir = DataDirectory::Path();
    return !dir.empty() && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
           (dir.back() == '/' || path[dir.size()] == '/');
}

}  // namespace

Event<const std::string&, const std::string&>& SaveFailures::OnFailed() {
    static Event<const std::string&, const std::string&> event;
    return event;
}

void SaveFailures::Report(const std::string& path, const std::string& reason) {
    if (!InDataDirectory(path) || saveFailing) return;
    saveFailing = true;
    failedPath = path;
    failedReason = reason;
    OnFailed().Raise(path, reason);
}

bool SaveFailures::Failing(std::string* path, std::string* reason) {
    if (saveFailing && path) *path = failedPath;
    if (saveFailing && reason) *reason = failedReason;
    return saveFailing;
}

void SaveFailures::ReportSuccess(const std::string& path) {
    if (InDataDirectory(path)) saveFailing = false;
}

// ---------------------------------------------------------------- [SECTION] Temporary files

bool IsTemporaryFileName(std::string_view fileName) {
    long pid = 0;
    return ParseTemporaryName(fileName, pid);
}

int RemoveLeftoverTemporaryFiles(const std::string& dir) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0;
    const long self = static_cast<long>(::getpid());
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        long pid = 0;
        if (!ParseTemporaryName(entry->d_name, pid)) continue;
        // This process writes on one thread and is not writing now, so a file of its own id comes
        // from an earlier process that had the same id. Another live writer may be mid-write.
        const bool writerAlive = pid != self && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (writerAlive) continue;
        if (::unlink(PathJoin(dir, entry->d_name).c_str()) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

// ---------------------------------------------------------------- [SECTION] Data directory

namespace {

std::string& DataPath() {
    static std::string path;
    return path;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The directory to use and where its name came from (for the error sentence).
std::string ResolveDataDirectory(const std::string& fromCommandLine, std::string& source) {
    if (!fromCommandLine.empty()) {
        source = "--data-dir";
        return fromCommandLine;
    }
    if (std::string value = Environment("TRATTORIA_DATA_DIR"); !value.empty()) {
        source = "TRATTORIA_DATA_DIR";
        return value;
    }
    if (std::string value = Environment("XDG_DATA_HOME"); !value.empty() && value.front() == '/') {
        source = "XDG_DATA_HOME";
        return PathJoin(value, kAppFolder);
    }
    if (std::string value = Environment("HOME"); !value.empty()) {
        source = "HOME";
        return PathJoin(PathJoin(value, ".local/share"), kAppFolder);
    }
    return {};
}

}  // namespace

bool DataDirectory::Initialize(const std::string& fromCommandLine, std::string* error) {
    auto failWith = [error](const std::string& sentence) {
        if (error) *error = sentence;
        return false;
    };
    std::string source;
    const std::string chosen = ResolveDataDirectory(fromCommandLine, source);
    if (chosen.empty()) {
        return failWith(
            "No data directory: none of --data-dir, TRATTORIA_DATA_DIR, XDG_DATA_HOME and HOME is set.");
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // Absolute, so a later change of the working directory cannot move the saves.
    fs::path absolute = fs::absolute(fs::path(chosen), ec).lexically_normal();
    if (ec) absolute = fs::path(chosen);
    std::string dir = absolute.string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string named = "The data directory \"" + dir + "\" (from " + source + ")";

    fs::create_directories(dir, ec);
    if (ec) return failWith(named + " could not be created: " + ec.message() + ".");
    if (!fs::is_directory(dir, ec)) return failWith(named + " is not a directory.");

    const std::string probe = PathJoin(dir, kProbeName);
    std::string reason, warning;
    if (!WriteFileAtomically(probe, "probe", reason, warning))
        return failWith(named + " is not writable: " + reason + ".");
    if (::unlink(probe.c_str()) != 0) {
        return failWith(named + " does not let its files be removed: " + Reason(errno) + ".");
    }
    RemoveLeftoverTemporaryFiles(dir);
    DataPath() = dir;
    return true;
}

const std::string& DataDirectory::Path() {
    return DataPath();
}

std::string DataDirectory::File(std::string_view name) {
    return PathJoin(DataPath(), name);
}

void DataDirectory::SetPathForTests(std::string path) {
    DataPath() = std::move(path);
}

// ---------------------------------------------------------------- [SECTION] Test hooks

void ReadFailpoints::Set(Step step) {
    readFailpoint = step;
}
ReadFailpoints::Step ReadFailpoints::Current() {
    return readFailpoint;
}
void ReadFailpoints::SetKeepAsideFails(bool fails) {
    keepAsideFails = fails;
}
bool ReadFailpoints::KeepAsideFails() {
    return keepAsideFails;
}

void WriteFailpoints::Set(Step step) {
    failpoint = step;
}
WriteFailpoints::Step WriteFailpoints::Current() {
    return failpoint;
}

}  // namespace engine
