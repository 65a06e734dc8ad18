// Scripted play: one line to one answer, and the two ways lines arrive (a file, a conversation).
#include "script_runner.h"

#include <algorithm>

#include "script_args.h"
#include "script_file.h"
#include "script_parse.h"

namespace app {

namespace {
// Maps a command's outcome to the exit status that RunConversation accumulates.
int StatusOf(CommandResult::Outcome outcome) {
    switch (outcome) {
        case CommandResult::Outcome::Ok:
            return ScriptRunner::kExitOk;
        case CommandResult::Outcome::Fail:
            return ScriptRunner::kExitFailed;
        case CommandResult::Outcome::Error:
            return ScriptRunner::kExitError;
    }
    return ScriptRunner::kExitError;
}

// "advance takes 1 argument, not 2"
std::string ArgumentCountError(const Command& command, int count) {
    std::string wanted;
    if (command.maxArgs == Command::kAnyCount) {
        wanted = "at least " + std::to_string(command.minArgs);
    } else if (command.minArgs == command.maxArgs) {
        wanted = std::to_string(command.minArgs);
    } else {
        // Only dump has differing limits, and its message reads "dump takes 0 to 1 argument, not
        // 2".
        wanted = std::to_string(command.minArgs) + " to " + std::to_string(command.maxArgs);
    }
    // The noun follows the upper limit, or the lower one when there is no upper limit.
    const bool one = command.maxArgs == 1 || (command.maxArgs == Command::kAnyCount && command.minArgs == 1);
    return std::string(command.name) + " takes " + wanted + (one ? " argument" : " arguments") + ", not " +
           std::to_string(count);
}
}  // namespace

// The context refers to the member screenshot, not to the parameter, which is emptied by the move
// and gone after construction. The session is held by reference too and must outlive the runner.
ScriptRunner::ScriptRunner(Session& session_, ScreenshotFn screenshot_)
    : screenshot(std::move(screenshot_)), context{session_, screenshot} {}

// Runs one line in a fixed order: refuse bad text, split, find the command, check that the game
// runs, check the argument count, then call the handler. Each refusal returns before the handler
// is reached, so a refused line changes nothing in the game.
ScriptRunner::Result ScriptRunner::Run(std::string_view line) {
    // A NUL would cut the line short for anything reading it as C text: refused, never half-run.
    if (line.find('\0') != std::string_view::npos) return Error("the line holds a NUL byte");
    // ReadScriptLine keeps one byte more than the limit, so an overlong line from a conversation
    // is caught here as well.
    if (line.size() > kLongestScriptLine) {
        return Error("the line is longer than " + std::to_string(kLongestScriptLine) + " bytes");
    }
    const std::vector<std::string> words = SplitCommand(line);
    // Blank and comment lines answer ok, even after the game has quit.
    if (words.empty()) return Ok();
    const Command* command = FindScriptCommand(words[0]);
    if (!command) return Error("unknown command " + QuoteInput(words[0]) + " (--help lists them)");
    if (!context.session.Running() && !command->runsAfterQuit) {
        return Error("the game has quit; only relaunch can follow");
    }
    const int count = static_cast<int>(words.size()) - 1;
    // Set before the count is checked, so that a wrong count can also be reported with the usage.
    context.command = command;
    const bool counted =
        count >= command->minArgs && (command->maxArgs == Command::kAnyCount || count <= command->maxArgs);
    // The arguments are a view into words with the command's name dropped; they are valid only
    // until this call returns.
    const CommandResult result = counted ? command->handler(context, CommandArgs(words).subspan(1))
                                         : UsageError(context, ArgumentCountError(*command, count));
    // Cleared so that a later UsageError cannot quote the usage of a finished command.
    context.command = nullptr;
    return result;
}

// Runs a whole script. A fail is reported and the run goes on, so one run can show several failed
// expectations; an error stops it, and the lines after it are not run.
int ScriptRunner::RunText(const std::string& name, std::string_view text) {
    int status = kExitOk;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Past the newline, or past the end of the text after a last line without one. A final
        // newline therefore adds no empty line.
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const Result r = Run(line);
        if (!r.output.empty()) std::printf("%s\n", r.output.c_str());
        if (r.outcome == Outcome::Fail) {
            std::fprintf(stderr, "%s:%d: fail: %s\n", name.c_str(), lineNumber, r.reason.c_str());
            status = std::max(status, kExitFailed);
        } else if (r.outcome == Outcome::Error) {
            std::fprintf(stderr, "%s:%d: error: %s\n    %s\n", name.c_str(), lineNumber, r.reason.c_str(),
                         QuoteInput(line).c_str());
            status = kExitError;
            break;
        }
    }
    std::fflush(stdout);
    return status;
}

// The path also serves as the script's name in the file:line messages.
int ScriptRunner::RunFile(const std::string& path) {
    std::string why;
    const std::optional<std::string> text = ReadScriptFile(path, &why);
    if (!text) {
        std::fprintf(stderr, "trattoria: %s\n", why.c_str());
        return kExitError;
    }
    return RunText(path, *text);
}

// Answers each line with optional output and then one line starting with ok, fail or error. Unlike
// RunText it continues after an error, until the input ends, and returns the highest status seen.
int ScriptRunner::RunConversation(std::FILE* in, std::FILE* out) {
    int status = kExitOk;
    std::string line;
    while (ReadScriptLine(in, line)) {
        const Result r = Run(line);
        if (!r.output.empty()) std::fprintf(out, "%s\n", r.output.c_str());
        switch (r.outcome) {
            case Outcome::Ok:
                std::fputs("ok\n", out);
                break;
            case Outcome::Fail:
                std::fprintf(out, "fail: %s\n", r.reason.c_str());
                break;
            case Outcome::Error:
                std::fprintf(out, "error: %s\n", r.reason.c_str());
                break;
        }
        // The other side may wait for this answer before it sends its next line, and output to a
        // pipe is normally held in a buffer, so without the flush both could wait forever.
        std::fflush(out);
        // Taking the maximum keeps an earlier error only as long as the exit constants rise from
        // ok through failed to error.
        status = std::max(status, StatusOf(r.outcome));
    }
    return status;
}

}  // namespace app
