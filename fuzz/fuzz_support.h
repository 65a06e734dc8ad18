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

// A folder of this process's own, made once, emptied by the caller between inputs. In memory
// (/dev/shm) where there is one: every input is saved a few times, and an fsync on disk would
// hold the fuzzer to a few dozen inputs a second.
inline const std::string& ScratchDir() {
    struct Scratch {
        std::string dir;
        Scratch() {
            engine::Log::SetEcho(false);
            std::error_code ec;
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                                   ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
            const std::filesystem::path path = base / ("trattoria-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(path);
            dir = path.string();
        }
        // Gone with the process, so runs leave nothing in memory behind them.
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.dir;
}

// Removes everything inside the scratch folder.
inline void ClearScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace fuzz
