// The table of script commands: what each is called, what it takes, how --help and errors show
// it, and the one function that runs it. A new subsystem adds snapshot fields and targets, not
// rows here.
#include <algorithm>
#include <array>

#include "command_handlers.h"

namespace app {

namespace {
constexpr int kAny = Command::kAnyCount;

// Rows are filled by position, in the order of Command's fields: name, arguments, minimum and
// maximum count, summary, handler, and runsAfterQuit, which is false when left out.
// ScriptRunner::Run checks the two counts before it calls the handler, so a handler may index up
// to its minimum without checking again. expect-log has no maximum because unquoted text with
// spaces arrives as several words, while the value of expect must be quoted to hold a space.
constexpr std::array kCommands = {
    // Time.
    Command{"advance", "SECONDS", 1, 1, "run the game SECONDS seconds of 1/60 s frames", RunAdvance},
    Command{"frames", "N", 1, 1, "run the game N frames", RunFramesCommand},
    // Player and fingers.
    Command{"goto", "TARGET", 1, 1, "place the player on the floor 1.5 units from TARGET, facing it",
            RunGoto},
    Command{"look", "TARGET", 1, 1, "turn the view so its centre ray points at TARGET", RunLook},
    Command{"press", "interact", 1, 1, "the interact button down, until release", RunPress},
    Command{"release", "interact", 1, 1, "the interact button up", RunRelease},
    Command{"touch", "TARGET", 1, 1, "a finger down on TARGET, until untouch", RunTouch},
    Command{"untouch", "", 0, 0, "that finger up", RunUntouch},
    Command{"stick", "X Y SECONDS", 3, 3, "the joystick held at (X, Y), each -1..1, for SECONDS", RunStick},
    Command{"swipe", "DX DY", 2, 2, "a look drag of DX, DY reference pixels over 10 frames", RunSwipe},
    Command{"key", "KEY", 1, 1, "a key pressed and released (W, Up, F11, ...)", RunKey},
    // Widgets.
    Command{"click", "TARGET", 1, 1, "a UI widget clicked", RunClick},
    Command{"hold", "TARGET SECONDS", 2, 2, "a UI button held down for SECONDS, then released", RunHold},
    Command{"slider", "TARGET VALUE", 2, 2, "a slider set as a drag would", RunSlider},
    // App.
    Command{"pause", "", 0, 0, "the app paused", RunPause},
    Command{"resume", "", 0, 0, "the app resumed", RunResume},
    Command{"quit", "", 0, 0, "the app quit", RunQuit},
    Command{"relaunch", "", 0, 0, "quit, then start again on the same data", RunRelaunch, true},
    // The clock may move while the game is closed, between quit and relaunch.
    Command{"clock", "+SECONDS", 1, 1, "the wall clock moved SECONDS forward", RunClock, true},
    Command{"ads", "success|fail", 1, 1, "how the next advert request answers", RunAds},
    Command{"screenshot", "FILE", 1, 1, "a PNG of the current frame (window runs only)", RunScreenshot},
    // Snapshot and expectations.
    Command{"dump", "[FILE]", 0, 1, "the state snapshot as one line of JSON", RunDump},
    Command{"expect", "PATH OP VALUE", 3, 3,
            "a snapshot field compared with ==, !=, <, <=, >, >=", RunExpect},
    Command{"expect-log", "TEXT", 1, kAny, "some log line so far contains TEXT", RunExpectLog},
};
}  // namespace

// The span points into the constant table, so it stays valid for the whole run.
std::span<const Command> ScriptCommands() {
    return kCommands;
}

// Matches the whole name, case included, by a scan from the top; with two rows of one name the
// first would win. The pointer refers to the table itself and needs no freeing.
const Command* FindScriptCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

std::string CommandUsage(const Command& command) {
    std::string usage(command.name);
    // A command without arguments, such as untouch, is shown by its name alone, with no trailing
    // space.
    if (!command.arguments.empty()) usage += " " + std::string(command.arguments);
    return usage;
}

std::string ScriptCommandsHelp() {
    constexpr size_t kUsageColumn = 26;  // where the summaries start, as in the options list
    std::string out;
    for (const Command& command : kCommands) {
        std::string line = "  " + CommandUsage(command);
        // Pads the usage to the summary column. "  goto TARGET" is 13 characters and grows to 26;
        // a usage of 30 would grow to 31, because the max keeps at least one space and stops
        // resize from cutting the text.
        line.resize(std::max(line.size() + 1, kUsageColumn), ' ');
        out += line + std::string(command.summary) + "\n";
    }
    return out;
}

// The text goes into output, not reason; the runner prints output before it reports the outcome.
CommandResult Ok(std::string output) {
    return {CommandResult::Outcome::Ok, {}, std::move(output)};
}

// In a script file this outcome ends the run at that line; in a conversation the next line is
// still read.
CommandResult Error(std::string reason) {
    return {CommandResult::Outcome::Error, std::move(reason), {}};
}

// A script file goes on after this outcome, but its exit status remembers it.
CommandResult Fail(std::string reason) {
    return {CommandResult::Outcome::Fail, std::move(reason), {}};
}

CommandResult UsageError(const CommandContext& context, std::string reason) {
    // The command is set only while ScriptRunner::Run is working on one; without it there is no
    // usage to add. With it, two words after advance give "advance takes 1 argument, not 2; usage:
    // advance SECONDS".
    if (!context.command) return Error(std::move(reason));
    return Error(std::move(reason) + "; usage: " + CommandUsage(*context.command));
}

}  // namespace app
