// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;  // run this many frames, then quit
    std::string dataDir;            // empty: the default data directory
    std::optional<uint64_t> seed;   // empty: seeded from the clock
    std::string clock;              // YYYY-MM-DDTHH:MM:SS wall clock for deliveries
    std::string script;             // a script file, or "-" for standard input
    std::string screenshot;         // write the last frame as a PNG
    int width = 1280;               // window size in pixels
    int height = 720;
    bool fullscreen = false;
    bool showHelp = false;
};

// Parses argv. On a bad command line returns nullopt and fills `error` with a sentence.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error);
// The options, then the script commands (from their table).
std::string UsageText();

}  // namespace app
