// Scripted play: the commands.
//
// [SECTION] Time   [SECTION] Player and fingers   [SECTION] Widgets   [SECTION] App
// [SECTION] Snapshot and expectations   [SECTION] Files and conversation
#include "script_runner.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/input/input.h"
#include "engine/storage/files.h"
#include "engine/storage/format.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_driver.h"
#include "player_control.h"
#include "script_parse.h"
#include "snapshot.h"
#include "target.h"

namespace app {

namespace {
constexpr int kSwipeFrames = 10;  // a swipe's drag lasts this many frames

bool ParseFloat(const std::string& text, float& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

bool ParseInt(const std::string& text, long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

std::string Unquote(const std::string& word) {
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
    return word;
}

std::string Rest(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += Unquote(words[i]);
    }
    return out;
}

ScriptRunner::Result Ok(std::string output = {}) {
    return {ScriptRunner::Outcome::Ok, {}, std::move(output)};
}
ScriptRunner::Result Error(std::string reason) {
    return {ScriptRunner::Outcome::Error, std::move(reason), {}};
}
ScriptRunner::Result Fail(std::string reason) {
    return {ScriptRunner::Outcome::Fail, std::move(reason), {}};
}
}  // namespace

ScriptRunner::ScriptRunner(Session& session_, ScreenshotFn screenshot_)
    : session(session_), screenshot(std::move(screenshot_)) {}

// ---------------------------------------------------------------- [SECTION] Time
void ScriptRunner::StepFrames(int frames) {
    for (int i = 0; i < frames && session.Running(); ++i) session.Step();
}

void ScriptRunner::StepSeconds(float seconds) {
    // Whole frames of 1/60 s; a tiny tolerance keeps 0.25 s at exactly 15 frames.
    const int frames = static_cast<int>(std::ceil(seconds / Session::kFixedFrame - 1e-4f));
    StepFrames(std::max(0, frames));
}

ScriptRunner::Result ScriptRunner::Run(std::string_view line) {
    const Words words = SplitCommand(line);
    if (words.empty()) return Ok();
    if (!session.Running() && words[0] != "relaunch") {
        return Error("the game has quit; only relaunch can follow");
    }
    return Dispatch(words);
}

ScriptRunner::Result ScriptRunner::Dispatch(const Words& w) {
    const std::string& cmd = w[0];
    auto arity = [&](size_t n) { return w.size() == n + 1; };

    // -------------------------------------------------------- time
    if (cmd == "advance") {
        float s = 0;
        if (!arity(1) || !ParseFloat(w[1], s) || s < 0)
            return Error("advance needs a number of seconds, 0 or more");
        StepSeconds(s);
        return Ok();
    }
    if (cmd == "frames") {
        long n = 0;
        if (!arity(1) || !ParseInt(w[1], n) || n < 0) return Error("frames needs a whole number, 0 or more");
        StepFrames(static_cast<int>(n));
        return Ok();
    }

    engine::World& world = session.GetWorld();
    engine::UITestDriver driver(world);
    std::string why;

    // -------------------------------------------------------- [SECTION] Player and fingers
    if (cmd == "goto" || cmd == "look" || cmd == "touch") {
        if (!arity(1)) return Error(cmd + " needs a TARGET");
        engine::GameObject* target = ResolveTarget(world, Unquote(w[1]), &why);
        if (!target) return Error(why);
        // The game sees the new pose in the frame that follows (its look ray runs per frame).
        if (cmd == "goto" || cmd == "look") {
            const bool done =
                cmd == "goto" ? GotoTarget(world, *target, &why) : LookAtTarget(world, *target, &why);
            if (!done) return Error(why);
            StepFrames(1);
            return Ok();
        }
        engine::Vector2 pixels;
        if (!TargetScreenPixel(world, *target, pixels, &why)) return Error(why);
        if (touching) driver.Release(touchPointer);
        driver.PressAtPixels(pixels, touchPointer);
        touching = true;
        return Ok();
    }
    if (cmd == "untouch") {
        if (!arity(0)) return Error("untouch takes nothing");
        if (!touching) return Error("no finger is down (touch first)");
        driver.Release(touchPointer);
        touching = false;
        return Ok();
    }
    if (cmd == "press" || cmd == "release") {
        if (!arity(1) || w[1] != "interact") return Error(cmd + " takes 'interact'");
        return SetInteractButton(driver, world, cmd == "press", &why) ? Ok() : Error(why);
    }
    if (cmd == "stick") {
        float x = 0, y = 0, s = 0;
        if (!arity(3) || !ParseFloat(w[1], x) || !ParseFloat(w[2], y) || !ParseFloat(w[3], s) || s < 0 ||
            std::fabs(x) > 1 || std::fabs(y) > 1) {
            return Error("stick needs X Y (each -1..1) and seconds");
        }
        if (!HoldStick(driver, world, x, y, &why)) return Error(why);
        StepSeconds(s);
        ReleaseStick(driver);
        return Ok();
    }
    if (cmd == "swipe") {
        float dx = 0, dy = 0;
        if (!arity(2) || !ParseFloat(w[1], dx) || !ParseFloat(w[2], dy)) return Error("swipe needs DX DY");
        return Swipe(driver, world, dx, dy, kSwipeFrames, &why) ? Ok() : Error(why);
    }
    if (cmd == "key") {
        if (!arity(1)) return Error("key needs a key name");
        const engine::Key key = engine::KeyFromName(Unquote(w[1]).c_str());
        if (key == engine::Key::Unknown) return Error("unknown key '" + w[1] + "'");
        auto& input = engine::InputSystem::Of(world);
        input.PushKey(key, true);
        StepFrames(1);
        input.PushKey(key, false);
        StepFrames(1);
        return Ok();
    }

    // -------------------------------------------------------- [SECTION] Widgets
    if (cmd == "click" || cmd == "hold" || cmd == "slider") {
        if (w.size() < 2) return Error(cmd + " needs a TARGET");
        engine::GameObject* target = ResolveTarget(world, Unquote(w[1]), &why);
        if (!target) return Error(why);
        if (cmd == "slider") {
            float v = 0;
            if (!arity(2) || !ParseFloat(w[2], v)) return Error("slider needs TARGET VALUE");
            auto* slider = target->GetComponent<engine::Slider>();
            if (!slider) return Error("'" + w[1] + "' has no slider");
            if (!driver.SetSlider(*slider, v)) return Fail("the slider '" + w[1] + "' is not interactable");
            return Ok();
        }
        auto* button = target->GetComponent<engine::Button>();
        if (cmd == "click") {
            if (!arity(1)) return Error("click takes one TARGET");
            if (button) {
                if (!driver.Click(*button))
                    return Fail("the click on '" + w[1] + "' did not reach an interactable button");
                return Ok();
            }
            auto* rect = target->GetComponent<engine::RectTransform>();
            if (!rect) return Error("'" + w[1] + "' is not a widget");
            driver.ClickAt(*rect);
            return Ok();
        }
        float s = 0;
        if (!arity(2) || !ParseFloat(w[2], s) || s < 0) return Error("hold needs TARGET SECONDS");
        if (!button) return Error("'" + w[1] + "' has no button");
        if (!driver.Hold(*button)) return Fail("the press on '" + w[1] + "' did not reach the button");
        StepSeconds(s);
        driver.Release();
        return Ok();
    }

    // -------------------------------------------------------- [SECTION] App
    if (cmd == "pause" || cmd == "resume") {
        if (!arity(0)) return Error(cmd + " takes nothing");
        world.SendAppPause(cmd == "pause");
        return Ok();
    }
    if (cmd == "quit") {
        if (!arity(0)) return Error("quit takes nothing");
        session.Quit();
        quitRequested = true;
        return Ok();
    }
    if (cmd == "relaunch") {
        if (!arity(0)) return Error("relaunch takes nothing");
        if (session.Running()) session.Quit();
        touching = false;
        std::string error;
        if (!session.Start(&error)) return Error("relaunch failed: " + error);
        quitRequested = false;
        return Ok();
    }
    if (cmd == "clock") {
        float s = 0;
        if (!arity(1) || w[1].empty() || w[1][0] != '+' || !ParseFloat(w[1].substr(1), s) || s < 0) {
            return Error("clock needs +SECONDS");
        }
        engine::WallClock::Advance(s);
        return Ok();
    }
    if (cmd == "ads") {
        if (!arity(1) || (w[1] != "success" && w[1] != "fail")) return Error("ads takes success or fail");
        auto* ads = dynamic_cast<engine::TestAds*>(&engine::Services::RewardedAds());
        if (!ads) return Error("this run does not use the test advert service");
        ads->NextAnswer(w[1] == "success");
        return Ok();
    }
    if (cmd == "screenshot") {
        if (!arity(1)) return Error("screenshot needs a FILE");
        if (!screenshot) return Error("screenshots need the window (this run is headless)");
        const std::string problem = screenshot(Unquote(w[1]));
        return problem.empty() ? Ok() : Error(problem);
    }

    // -------------------------------------------------------- [SECTION] Snapshot and expectations
    if (cmd == "dump") {
        if (w.size() > 2) return Error("dump takes at most a FILE");
        const std::string text = BuildSnapshot(world).Dump();
        if (w.size() == 2) {
            if (!engine::AtomicWriteFile(Unquote(w[1]), text + "\n")) return Error("could not write " + w[1]);
            return Ok();
        }
        return Ok(text);
    }
    if (cmd == "expect") {
        if (w.size() != 4) return Error("expect needs PATH OP VALUE");
        const engine::Json snapshot = BuildSnapshot(world);
        engine::Json scratch;
        const engine::Json* actual = FollowPath(snapshot, w[1], scratch);
        if (!actual) return Fail(w[1] + " is not in the snapshot");
        const engine::Json expected = ParseExpectedValue(w[3]);
        std::optional<bool> held = Compare(*actual, w[2], expected, &why);
        if (!held) return Error(why);
        if (!*held) {
            return Fail(w[1] + " is " +
                        (actual->IsString() ? "\"" + actual->AsString() + "\"" : actual->Dump()) +
                        ", expected " + w[2] + " " + w[3]);
        }
        return Ok();
    }
    if (cmd == "expect-log") {
        if (w.size() < 2) return Error("expect-log needs TEXT");
        const std::string text = Rest(w, 1);
        if (!engine::Log::HistoryContains(text)) return Fail("no log line contains \"" + text + "\"");
        return Ok();
    }
    return Error("unknown command '" + cmd + "'");
}

// ---------------------------------------------------------------- [SECTION] Files and conversation
int ScriptRunner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "trattoria: cannot open script %s\n", path.c_str());
        return 2;
    }
    std::string line;
    int lineNumber = 0;
    bool failed = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        const Result r = Run(line);
        if (!r.output.empty()) std::printf("%s\n", r.output.c_str());
        if (r.outcome == Outcome::Fail) {
            std::fprintf(stderr, "%s:%d: fail: %s\n", path.c_str(), lineNumber, r.reason.c_str());
            failed = true;
        } else if (r.outcome == Outcome::Error) {
            std::fprintf(stderr, "%s:%d: error: %s\n    %s\n", path.c_str(), lineNumber, r.reason.c_str(),
                         line.c_str());
            return 2;
        }
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}

int ScriptRunner::RunConversation(std::FILE* in, std::FILE* out) {
    bool failed = false;
    char buffer[4096];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, in)) {
        line += buffer;
        if (line.empty() || line.back() != '\n') {
            if (!std::feof(in)) continue;  // a line longer than the buffer
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        const Result r = Run(line);
        line.clear();
        if (!r.output.empty()) std::fprintf(out, "%s\n", r.output.c_str());
        switch (r.outcome) {
            case Outcome::Ok:
                std::fputs("ok\n", out);
                break;
            case Outcome::Fail:
                std::fprintf(out, "fail: %s\n", r.reason.c_str());
                failed = true;
                break;
            case Outcome::Error:
                std::fprintf(out, "error: %s\n", r.reason.c_str());
                break;
        }
        std::fflush(out);
    }
    return failed ? 1 : 0;
}

}  // namespace app
