// The file conventions every saver follows: one JSON wrapper object per kind of saved object in
// the persistent data directory, rewritten whole and atomically on every save.
//
// A missing file means nothing was saved yet (no message). An empty file logs the warning
// "JSON is empty!"; text that is not a wrapper object, or lacks the wrapper's list, logs the error
// "JSON deserialize unsuccesfull."; both are then treated as missing. A file that cannot be read
// (no permission, a read error, not a regular file, larger than engine::kMaxReadBytes) logs an
// error naming it. Whatever could not be used, apart from an empty file, is first moved aside to
// NAME.bad (a second error line says where), so the next save never overwrites what it held.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json.h"

namespace game {

// The data directory joined with a file name.
std::string SavePath(std::string_view fileName);

// Reads a wrapper whose member `listKey` must be an array (empty key: any object will do).
// Returns nullopt for a missing, empty or undecodable file, after logging as described above.
std::optional<engine::Json> ReadWrapper(const std::string& path, std::string_view listKey);

// The array under `listKey` of a wrapper's text, for a loader that reports its own problems:
// nullopt with "JSON is empty!" or "JSON deserialize unsuccesfull. (why)" added to `problems`.
std::optional<engine::Json> WrapperListFromText(const std::string& text, std::string_view listKey,
                                                std::vector<std::string>& problems);

// Writes the wrapper through the atomic writer; false (and an error logged) on failure.
bool WriteWrapper(const std::string& path, const engine::Json& wrapper, bool indented = false);

}  // namespace game
