// [SECTION] Paths and reads   [SECTION] Atomic write   [SECTION] Temporary files
// [SECTION] Data directory    [SECTION] Test hooks
#include "engine/storage/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

WriteFailpoints::Step failpoint = WriteFailpoints::Step::None;
// Numbers the temporary files of this process, so two writes never share one.
unsigned long temporaryCounter = 0;

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kProbeName = ".write-probe";
constexpr std::string_view kAppFolder = "trattoria";
// Mode of a new file; an existing file keeps its own.
constexpr mode_t kNewFileMode = 0644;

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
void SyncDirectory(const std::string& dir, const std::string& path) {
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
        Log::Warning("Saved \"" + path + "\", but its folder could not be synced: " + Reason(error));
    }
}

// The atomic write without logging; `reason` says which step failed and why.
bool WriteAtomically(const std::string& path, std::string_view contents, std::string& reason) {
    std::string dir, name;
    SplitPath(path, dir, name);
    if (name.empty()) {
        reason = "the path names no file";
        return false;
    }
    const std::string temporary =
        PathJoin(dir, "." + name + std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" +
                          std::to_string(++temporaryCounter));
    mode_t mode = kNewFileMode;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) mode = existing.st_mode & 07777;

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
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("replacing the old file failed", errno);
    SyncDirectory(dir, path);
    return true;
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

std::optional<std::string> ReadTextFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Log::Error("Could not read \"" + path + "\": " + Reason(errno));
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            ::close(fd);
            Log::Error("Could not read \"" + path + "\": " + Reason(EISDIR));
            return std::nullopt;
        }
        text.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            Log::Error("Could not read \"" + path + "\": " + Reason(error));
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
}

// ---------------------------------------------------------------- [SECTION] Atomic write

bool AtomicWriteFile(const std::string& path, std::string_view contents) {
    std::string reason;
    if (WriteAtomically(path, contents, reason)) return true;
    Log::Error("Could not save \"" + path + "\": " + reason + "; the previous file is kept");
    return false;
}

bool RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("Could not remove \"" + path + "\": " + Reason(errno));
    return false;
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
    std::string reason;
    if (!WriteAtomically(probe, "probe", reason))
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

void WriteFailpoints::Set(Step step) {
    failpoint = step;
}
WriteFailpoints::Step WriteFailpoints::Current() {
    return failpoint;
}

}  // namespace engine
