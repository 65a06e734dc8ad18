#include "frame/save_files.h"

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace game {

std::string SavePath(std::string_view fileName) {
    return engine::DataDirectory::File(fileName);
}

std::optional<engine::Json> ReadWrapper(const std::string& path, std::string_view listKey) {
    if (!engine::FileExists(path)) return std::nullopt;
    std::optional<std::string> text = engine::ReadTextFile(path);
    if (!text) return std::nullopt;
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        engine::Log::Warning("JSON is empty!");
        return std::nullopt;
    }
    std::optional<engine::Json> parsed = engine::Json::Parse(*text);
    const bool shaped = parsed && parsed->IsObject() &&
                        (listKey.empty() || (parsed->Find(std::string(listKey)) &&
                                             parsed->Find(std::string(listKey))->IsArray()));
    if (!shaped) {
        engine::Log::Error("JSON deserialize unsuccesfull.");
        return std::nullopt;
    }
    return parsed;
}

bool WriteWrapper(const std::string& path, const engine::Json& wrapper, bool indented) {
    return engine::AtomicWriteFile(path, wrapper.Dump(indented ? 4 : -1));
}

}  // namespace game
