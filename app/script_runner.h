// ScriptRunner: scripted play. One command a line ('#' starts a comment); the commands are the
// table in script_commands.cpp. Each command answers "ok", "fail: REASON" (an expect that did
// not hold) or "error: REASON" (a command that could not run).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "script_command.h"
#include "session.h"

namespace app {

class ScriptRunner {
  public:
    using Outcome = CommandResult::Outcome;
    using Result = CommandResult;
    using ScreenshotFn = app::ScreenshotFn;

    // Exit statuses of a run: the worst of what happened.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;  // an expect did not hold
    static constexpr int kExitError = 2;   // a command could not run, or the script could not be read

    ScriptRunner(Session& session, ScreenshotFn screenshot = nullptr);
    // The context refers to the runner's own screenshot function.
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // One line: a command, a comment or nothing. A line holding a NUL byte or longer than
    // kLongestScriptLine is an error, whatever else it holds.
    Result Run(std::string_view line);
    bool QuitRequested() const { return context.quitRequested; }

    // Runs a whole script: 0 when every expect held, 1 when one failed, 2 for a script error
    // (reported on stderr with `name` and its line number; the run stops there).
    int RunText(const std::string& name, std::string_view text);
    // Reads the file (a regular file only, see ReadScriptFile) and runs it; 2 when it cannot.
    int RunFile(const std::string& path);
    // Conversation on standard input: after each line its output, then the answer line, flushed.
    // Every line read gets exactly one answer; the status is the worst of them, as in a file run.
    int RunConversation(std::FILE* in, std::FILE* out);

  private:
    ScreenshotFn screenshot;
    CommandContext context;
};

}  // namespace app
