// The pieces of one scripted-play command: its answer, what a handler works on, and the entry of
// the command table (name, arguments, usage, handler). The table itself is in script_commands.cpp;
// the handlers live in commands_*.cpp, one function each.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace app {

class Session;

struct CommandResult {
    enum class Outcome { Ok, Fail, Error };
    Outcome outcome = Outcome::Ok;
    std::string reason;
    std::string output;  // what the command printed (a dump)
};

// `screenshot` takes a path and answers with an error text, empty on success; null when there is
// no window (the command then answers error).
using ScreenshotFn = std::function<std::string(const std::string& path)>;

struct Command;

// What a handler works on: the running game and the runner's own state.
struct CommandContext {
    Session& session;
    const ScreenshotFn& screenshot;
    bool quitRequested = false;
    const Command* command = nullptr;  // the one being run, for its usage in errors
};

// A handler gets the words after the command's name, already counted against the table.
using CommandArgs = std::span<const std::string>;
using CommandHandler = CommandResult (*)(CommandContext& context, CommandArgs args);

struct Command {
    static constexpr int kAnyCount = -1;  // maxArgs of a command that takes the rest of the line

    std::string_view name;
    std::string_view arguments;  // as --help and errors show them ("TARGET SECONDS")
    int minArgs = 0;
    int maxArgs = 0;
    std::string_view summary;  // one line for --help
    CommandHandler handler = nullptr;
    bool runsAfterQuit = false;  // only relaunch can follow a quit
};

// The table, in the order --help lists it.
std::span<const Command> ScriptCommands();
// The entry named so, or null.
const Command* FindScriptCommand(std::string_view name);
// "advance SECONDS"
std::string CommandUsage(const Command& command);
// Every command with its usage and summary, one a line, for --help.
std::string ScriptCommandsHelp();

// Answers.
CommandResult Ok(std::string output = {});
CommandResult Error(std::string reason);
CommandResult Fail(std::string reason);
// An error about a bad argument: the reason, then the running command's usage.
CommandResult UsageError(const CommandContext& context, std::string reason);

}  // namespace app
