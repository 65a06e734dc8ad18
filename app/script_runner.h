// ScriptRunner: scripted play. One command a line ('#' starts a comment); see README.md for the
// commands. Each command answers "ok", "fail: REASON" (an expect that did not hold) or
// "error: REASON" (a command that could not run).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "session.h"

namespace app {

class ScriptRunner {
  public:
    enum class Outcome { Ok, Fail, Error };
    struct Result {
        Outcome outcome = Outcome::Ok;
        std::string reason;
        std::string output;  // what the command printed (a dump)
    };

    // `screenshot` takes a path and answers with an error text, empty on success; null when there
    // is no window (the command then answers error).
    using ScreenshotFn = std::function<std::string(const std::string& path)>;

    ScriptRunner(Session& session, ScreenshotFn screenshot = nullptr);

    Result Run(std::string_view line);
    bool QuitRequested() const { return quitRequested; }

    // Runs a whole file: 0 when every expect held, 1 when one failed, 2 for a script error
    // (reported on stderr with its line number; the run stops there).
    int RunFile(const std::string& path);
    // Conversation on standard input: after each command its output, then the answer line, flushed.
    int RunConversation(std::FILE* in, std::FILE* out);

  private:
    using Words = std::vector<std::string>;
    Result Dispatch(const Words& words);
    void StepSeconds(float seconds);
    void StepFrames(int frames);

    Session& session;
    ScreenshotFn screenshot;
    bool quitRequested = false;
    int touchPointer = 1;  // the finger `touch` keeps down until `untouch`
    bool touching = false;
};

}  // namespace app
