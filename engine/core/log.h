// Log: info, warning and error messages with their origin.
//
// Every message goes to the listeners (tests capture them, the snapshot keeps the last warnings
// and errors) and, unless muted, to standard error. Messages of the game are fixed texts; Format()
// fills their "{0}" style holes.
#pragma once

#include <cstdint>
#include <functional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : uint8_t { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string_view file;  // source file of the call that raised it (static text)
    uint32_t line = 0;
    std::string_view function;  // static text
};

class Log {
  public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, std::source_location where = std::source_location::current());
    static void Warning(std::string_view message,
                        std::source_location where = std::source_location::current());
    static void Error(std::string_view message, std::source_location where = std::source_location::current());
    static void Write(LogLevel level, std::string_view message, std::source_location where);

    // Listeners are called synchronously, in the order they were added. Returns an id for Remove.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // When muted nothing reaches standard error; listeners still hear everything.
    static void SetEcho(bool toStandardError);
    // Echo only messages at or above this level (default Info).
    static void SetEchoLevel(LogLevel level);

    // The last `kRecentCapacity` warnings and errors, oldest first.
    static constexpr size_t kRecentCapacity = 20;
    static std::vector<LogEntry> RecentProblems();
    // Every message text seen since the last ClearHistory (for "expect-log").
    static bool HistoryContains(std::string_view text);
    static void ClearHistory();
};

// Collects every message raised while it lives (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries.clear(); }

  private:
    std::vector<LogEntry> entries;
    int listenerId = 0;
};

// Replaces "{0}", "{1}", ... with the given texts; other braces are kept as they are.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
// The same into `buffer`, cut off at its size: for messages of events in play, which must not
// allocate (a line of the log goes into the log's reserved history).
std::string_view FormatInto(std::span<char> buffer, std::string_view pattern,
                            std::initializer_list<std::string_view> args);

}  // namespace engine
