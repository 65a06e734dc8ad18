/*
 * Loads and stores JSON wrapper objects and checks their shape before a caller sees them.
 * ReadWrapper works from a path, logs its own failures and returns the whole wrapper;
 * WrapperListFromText works from text in memory, returns just the list and leaves reporting to its
 * caller.
 */
#include "frame/save_files.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace game {

std::string SavePath(std::string_view fileName) {
    return engine::DataDirectory::File(fileName);
}

namespace {

// After the message of the failure itself: where the unusable file went.
void KeepAside(const std::string& path) {
    // The qualified call does the move itself and returns the end of the message, so dropping this
    // log line would also leave the file in place.
    engine::Log::Error("The save file \"" + path + "\" could not be used; " + engine::KeepAside(path));
}

}  // namespace

std::optional<engine::Json> WrapperListFromText(const std::string& text, std::string_view listKey,
                                                std::vector<std::string>& problems) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        problems.emplace_back("JSON is empty!");
        return std::nullopt;
    }
    std::string error;
    std::optional<engine::Json> parsed = engine::Json::Parse(text, &error);
    if (!parsed) {
        problems.push_back("JSON deserialize unsuccesfull. (" + error + ")");
        return std::nullopt;
    }
    engine::Json* list = parsed->IsObject() ? parsed->Find(listKey) : nullptr;
    if (!list || !list->IsArray()) {
        problems.push_back("JSON deserialize unsuccesfull. (no \"" + std::string(listKey) + "\" list)");
        return std::nullopt;
    }
    // The list points into the parsed document, a local, so it is moved out before that document
    // goes away.
    return std::move(*list);
}

std::optional<engine::Json> ReadWrapper(const std::string& path, std::string_view listKey) {
    engine::ReadResult read = engine::ReadRegularFile(path);
    if (read.status == engine::ReadResult::Status::Missing) return std::nullopt;
    if (read.status == engine::ReadResult::Status::Failed) {
        engine::Log::Error("Could not read \"" + path + "\": " + read.reason);
        KeepAside(path);
        return std::nullopt;
    }
    // Checked before parsing, so a file of mere whitespace gets a warning and stays where it is
    // instead of being moved aside.
    if (read.text.find_first_not_of(" \t\r\n") == std::string::npos) {
        engine::Log::Warning("JSON is empty!");
        return std::nullopt;
    }
    std::optional<engine::Json> parsed = engine::Json::Parse(read.text);
    const engine::Json* list =
        parsed && parsed->IsObject() && !listKey.empty() ? parsed->Find(listKey) : nullptr;
    // An empty key leaves the list null, and any object passes. With the key "items", {"items": 3}
    // parses but is refused because 3 is no array.
    const bool shaped = parsed && parsed->IsObject() && (listKey.empty() || (list && list->IsArray()));
    if (!shaped) {
        engine::Log::Error("JSON deserialize unsuccesfull.");
        KeepAside(path);
        return std::nullopt;
    }
    return parsed;
}

bool WriteWrapper(const std::string& path, const engine::Json& wrapper, bool indented) {
    // The full text is built before the writer runs, and the writer's result is passed on
    // unchanged.
    return engine::AtomicWriteFile(path, wrapper.Dump(indented ? 4 : -1));
}

}  // namespace game
