// Where script text comes from: a whole file, or standard input one line at a time.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace app {

// The largest script file read (bytes). The longest scenario is a few kilobytes; a file of
// megabytes is not a script.
inline constexpr size_t kLongestScriptFile = 4u << 20;
// The longest line a command may be (bytes); a longer one answers error, without being kept.
inline constexpr size_t kLongestScriptLine = 64u << 10;

// The whole script, read only when `path` is a regular file of at most kLongestScriptFile bytes.
// Anything else (a directory, a device, a FIFO, a file that cannot be read) gives nullopt with
// `why` naming the file and the reason.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string* why);

// Reads one line from `in`, up to and without its '\n' (and a '\r' before it). NUL bytes are kept
// so the command can be refused; bytes past kLongestScriptLine + 1 are dropped, so a longer line
// is recognised as one without being held. False at the end of input with nothing read.
bool ReadScriptLine(std::FILE* in, std::string& line);

}  // namespace app
