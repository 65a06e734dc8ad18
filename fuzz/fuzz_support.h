// What the fuzz targets share: a quiet log, one scratch folder per process, and a check that ends
// the run the way a sanitizer would, so libFuzzer and the replay both report it as a crash.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

// Aborts with a message naming the broken property.
inline void Check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

// A folder of this process's own under the system's temporary folder, made once, emptied by the
// caller between inputs.
inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        engine::Log::SetEcho(false);
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("trattoria-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return dir;
}

// Removes everything inside the scratch folder.
inline void ClearScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace fuzz
