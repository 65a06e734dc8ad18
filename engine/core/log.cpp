/*
 * Passes each message through one process-wide state: it is echoed to standard error if the echo
 * settings allow, appended to a searchable history, and then, if it is a warning or error or if
 * somebody listens, made into an entry for the recent list and the listeners. The three level
 * functions all end in Write, and a capture is an ordinary listener that stores what it hears. No
 * lock guards the state, so calls from several threads need ordering by the callers. The
 * formatting functions do not touch that state and share one walk over the pattern.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <deque>

namespace engine {
namespace {

struct LogState {
    // Kept in the order of adding, which is also the calling order. Ids come from a counter that
    // only goes up, so removing a listener does not free its id for the next one.
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::deque<LogEntry> recent;
    // Every message since the last clear, each ended by a NUL: one growing text rather than a
    // string a message, so a line raised in play (an angry customer) rarely allocates.
    std::string history;
    LogState() { history.reserve(kHistoryReserve); }
    static constexpr size_t kHistoryReserve = 64 * 1024;  // bytes, a busy day's worth of lines
};

// A function-local static is built on first use, so code that logs during the static
// initialization of another source file still finds a complete state.
LogState& State() {
    static LogState state;
    return state;
}
// Made while the program loads, not by the first line logged in play (an angry customer's).
[[maybe_unused]] const bool kStateMade = (State(), true);

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the three enumerators, such as a cast number.
    return "?";
}

// The default for `where` is evaluated at the call site, so it must be handed on unchanged for the
// entry to name the caller and not this wrapper.
void Log::Info(std::string_view message, std::source_location where) {
    Write(LogLevel::Info, message, where);
}
void Log::Warning(std::string_view message, std::source_location where) {
    Write(LogLevel::Warning, message, where);
}
void Log::Error(std::string_view message, std::source_location where) {
    Write(LogLevel::Error, message, where);
}

void Log::Write(LogLevel level, std::string_view message, std::source_location where) {
    LogState& state = State();
    // The precision of "%.*s" is an int, and a string_view need not end in a NUL, so the length is
    // passed explicitly and capped to fit.
    const int length = static_cast<int>(std::min<size_t>(message.size(), INT_MAX));
    // The comparison relies on LogLevel being declared from least to most severe.
    if (state.echo && level >= state.echoLevel) {
        if (level == LogLevel::Info) {
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), length, message.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s\n    at %s:%u\n", LogLevelName(level), length, message.data(),
                         where.file_name(), static_cast<unsigned>(where.line()));
        }
    }
    // Recorded even when the echo is muted, and before the listeners run, so a listener that
    // searches the history finds the message it is being told about.
    state.history.append(message);
    state.history.push_back('\0');
    // An entry is made only for those who keep or hear it: an info line nobody listens to is
    // echoed and remembered without one.
    if (level == LogLevel::Info && state.listeners.empty()) return;
    LogEntry entry;
    entry.level = level;
    entry.message = std::string(message);
    entry.file = where.file_name();
    entry.line = where.line();
    entry.function = where.function_name();
    if (level != LogLevel::Info) {
        state.recent.push_back(entry);
        while (state.recent.size() > kRecentCapacity) state.recent.pop_front();
    }
    // A listener may add or remove listeners while it runs: walk a snapshot of the ids.
    const size_t count = state.listeners.size();
    // The count is taken before the first call, so a listener added meanwhile waits for the next
    // message. The second test keeps the index valid when removals shorten the vector.
    for (size_t i = 0; i < count && i < state.listeners.size(); ++i) {
        // Called through a copy, because the listener may remove itself or add another, which
        // would destroy or move the stored function while it runs.
        Listener listener = state.listeners[i].second;
        if (listener) listener(entry);
    }
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    const int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    // An unknown or already removed id matches nothing and leaves the list as it is.
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->first == id) {
            listeners.erase(it);
            return;
        }
    }
}

void Log::SetEcho(bool toStandardError) {
    State().echo = toStandardError;
}
void Log::SetEchoLevel(LogLevel level) {
    State().echoLevel = level;
}

std::vector<LogEntry> Log::RecentProblems() {
    const auto& recent = State().recent;
    return {recent.begin(), recent.end()};
}

bool Log::HistoryContains(std::string_view text) {
    const std::string_view all = State().history;
    // Searches message by message, so text spanning the end of one and the start of the next does
    // not match: after "ab" and "cd", "bc" is not found. Write ends each message with a NUL, so
    // `end` is found for each piece.
    for (size_t at = 0; at < all.size();) {
        const size_t end = all.find('\0', at);
        if (all.substr(at, end - at).find(text) != std::string_view::npos) return true;
        at = end + 1;
    }
    return false;
}

void Log::ClearHistory() {
    // Listeners, their ids and the echo settings survive; only the remembered messages go.
    State().history.clear();
    State().recent.clear();
}

LogCapture::LogCapture() {
    // The listener holds `this`, so the capture must stay at its address until the destructor
    // removes the listener.
    listenerId = Log::AddListener([this](const LogEntry& entry) { entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(listenerId);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogEntry& entry : entries) {
        if (entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogEntry& entry : entries) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t count = 0;
    for (const LogEntry& entry : entries) count += entry.level == level ? 1 : 0;
    return count;
}

namespace {
// Walks `pattern`, handing each piece to `put`: a literal character or the text of a hole.
template <typename Put>
void FillHoles(std::string_view pattern, std::initializer_list<std::string_view> args, Put&& put) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i + 1);
            // "{}" has nothing between its braces and stays literal, as does a brace that is not
            // closed.
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                // An index without a matching argument falls through, so with one argument "{3}"
                // comes out as "{3}".
                if (digits && index < args.size()) {
                    put(*(args.begin() + index));
                    // Jumps to the closing brace and the loop steps past it: in "a{0}b" the hole
                    // starts at 1, i becomes 3, and 'b' at 4 is next. Inserted text is not scanned
                    // again, so braces inside an argument stay literal.
                    i = close;
                    continue;
                }
            }
        }
        put(pattern.substr(i, 1));
    }
}
}  // namespace

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    FillHoles(pattern, args, [&out](std::string_view piece) { out.append(piece); });
    return out;
}

std::string_view FormatInto(std::span<char> buffer, std::string_view pattern,
                            std::initializer_list<std::string_view> args) {
    size_t used = 0;
    FillHoles(pattern, args, [&](std::string_view piece) {
        // Once the buffer is full n is 0 for each later piece. With 4 chars, "ab{0}" and "xyz"
        // give "abxy".
        const size_t n = std::min(piece.size(), buffer.size() - used);
        std::copy_n(piece.data(), n, buffer.data() + used);
        used += n;
    });
    // The view points into the caller's buffer, has no terminating NUL, and is valid only as long
    // as that buffer is.
    return {buffer.data(), used};
}

}  // namespace engine
