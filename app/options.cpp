/*
 * Turns the command line into an Options value and builds the help text. ParseOptions walks argv
 * once from left to right, filling fields as it goes, and the first bad word ends the walk with a
 * sentence for the user. Rules that tie options together are checked after the walk, so the order
 * of the options does not matter to them. If an option that takes a value is repeated, the last
 * one wins. The help ends with the script command list, which is fetched from the command table's
 * own text.
 */
#include "options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "script_command.h"

namespace app {

namespace {
// Succeeds only if the whole text is one number that fits T: "12x" stops short of the end, and too
// large a value sets `ec`. Leading spaces and a plus sign are refused too. `out` may already be
// written when the answer is false, as with "12x", so use it only on true.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::string UsageText() {
    return std::string(
               "Usage: trattoria [options]\n"
               "  --headless              run without a window or sound device, 1/60 s per frame\n"
               "  --frames N              run N frames, then quit\n"
               "  --script FILE           run a play script (FILE '-' reads commands from standard input)\n"
               "  --screenshot FILE       render and write the last frame as a PNG (with --frames)\n"
               "  --data-dir DIR          where saves live (default $TRATTORIA_DATA_DIR, else\n"
               "                          $XDG_DATA_HOME/trattoria, else ~/.local/share/trattoria)\n"
               "  --seed N                seed of the random generator\n"
               "  --clock YYYY-MM-DDTHH:MM:SS  the wall clock supply deliveries use\n"
               "  --size WxH              window size in pixels (default 1280x720)\n"
               "  --fullscreen            start fullscreen (F11 toggles)\n"
               "  --help                  this text\n"
               "\n"
               "Script commands (one a line, '#' starts a comment):\n") +
           ScriptCommandsHelp();
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error) {
    Options o;
    // Each refusal returns through here, so the message and the empty result go together; a caller
    // may pass null for `error`.
    auto fail = [error](std::string message) -> std::optional<Options> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next word as the option's value and moves `i` on, so the loop does not read it
        // again as an option. At the end of argv it returns null, which callers must test before
        // use. The word is taken as it stands, even if it starts with dashes.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            int64_t n = 0;
            if (!v || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = n;
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            uint64_t n = 0;
            // The target is unsigned, so "-1" fails in the parse and needs no range test, unlike
            // the signed frame count.
            if (!v || !ParseNumber(v, n)) return fail("--seed needs a whole number, 0 or more");
            o.seed = n;
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            // An empty word is refused because an empty dataDir already means the default
            // directory.
            if (!v || !*v) return fail("--data-dir needs a directory");
            o.dataDir = v;
        } else if (arg == "--clock") {
            const char* v = value("--clock");
            if (!v) return fail("--clock needs a date and time, YYYY-MM-DDTHH:MM:SS");
            // Only its presence is checked here; main parses the date and stops the start if it is
            // malformed.
            o.clock = v;
        } else if (arg == "--script") {
            const char* v = value("--script");
            if (!v || !*v) return fail("--script needs a file, or - for standard input");
            o.script = v;
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v || !*v) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (arg == "--size") {
            const char* v = value("--size");
            // A missing value becomes empty text, which has no 'x' and so ends in the same message
            // as a malformed size.
            const std::string_view s = v ? v : "";
            const size_t x = s.find('x');
            int w = 0, h = 0;
            // "1280x720" splits at index 4 into 1280 and 720. "800x600x2" splits at the first 'x'
            // and fails, because "600x2" is not wholly a number. Both limits are inclusive:
            // 320x240 and 8192x8192 pass.
            if (x == std::string_view::npos || !ParseNumber(s.substr(0, x), w) ||
                !ParseNumber(s.substr(x + 1), h) || w < 320 || h < 240 || w > 8192 || h > 8192) {
                return fail("--size needs WIDTHxHEIGHT in pixels, at least 320x240");
            }
            o.width = w;
            o.height = h;
        } else {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    if (!o.screenshot.empty() && !o.frames) return fail("--screenshot needs --frames N");
    // Without a window there is nothing for the user to close, so a headless run needs a frame
    // count or a script to end it.
    if (o.headless && !o.frames && o.script.empty())
        return fail("--headless needs --frames N or --script FILE");
    if (!o.screenshot.empty() && o.headless)
        return fail("--screenshot renders a frame and cannot run --headless");
    return o;
}

}  // namespace app
