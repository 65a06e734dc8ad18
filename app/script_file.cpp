#include "script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {
constexpr size_t kReadChunk = 64u << 10;  // bytes read at a time

std::string Named(const std::string& path, const std::string& reason) {
    return "cannot run the script '" + path + "': " + reason;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    if (S_ISFIFO(mode)) return "it is a pipe (use --script - to read standard input)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a regular file";
}

// Closes the descriptor however the read ends.
class Descriptor {
  public:
    explicit Descriptor(int fd_) : fd(fd_) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }

  private:
    int fd;
};
}  // namespace

std::optional<std::string> ReadScriptFile(const std::string& path, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = Named(path, reason);
        return std::nullopt;
    };
    // Look before opening: opening a device or a FIFO can block or have effects of its own.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(before.st_mode)) return fail(KindOf(before.st_mode));
    // O_NONBLOCK: should the name have been swapped for a FIFO since, the open does not hang.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) return fail(std::strerror(errno));
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(opened.st_mode)) return fail(KindOf(opened.st_mode));
    if (static_cast<uint64_t>(opened.st_size) > kLongestScriptFile) {
        return fail("it is larger than " + std::to_string(kLongestScriptFile >> 20) + " MiB");
    }
    // The size stat reports is not trusted (files under /proc report 0): read to the end, with
    // the cap checked on what actually arrives.
    std::string text;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > kLongestScriptFile) {
            return fail("it is larger than " + std::to_string(kLongestScriptFile >> 20) + " MiB");
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

bool ReadScriptLine(std::FILE* in, std::string& line) {
    line.clear();
    bool any = false;
    int c = 0;
    while ((c = std::getc(in)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() <= kLongestScriptLine) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

}  // namespace app
