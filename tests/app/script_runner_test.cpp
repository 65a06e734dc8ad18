// Scripted play telling the truth: fingers that stay down between commands, times and counts a
// script cannot mean, script files that are not files, NUL bytes and long lines in a conversation,
// exit statuses, and the writers' refusals.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app_fixture.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/storage/files.h"
#include "options.h"
#include "player/interact_button.h"
#include "player_control.h"
#include "script_command.h"
#include "script_file.h"

namespace app_test {

using Outcome = app::ScriptRunner::Outcome;

namespace {
// A world without the button counts as not pressed, so an EXPECT_FALSE on this also passes when no
// button is found.
bool InteractPressed(ScriptedGame& game) {
    auto* button = game.session.GetWorld().FindComponent<game::InteractButton>(false);
    return button && button->IsPressed();
}

int64_t Frame(ScriptedGame& game) {
    return game.Snapshot().Find("frame")->AsInt();
}

// Runs `input` as a conversation; the answers come back in `output`.
int Converse(app::ScriptRunner& runner, const std::string& input, std::string& output) {
    // The size is passed explicitly, so a NUL byte inside the input is read like any other and
    // does not end it. The stream is read only, which is why casting away const does no harm.
    FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    const int status = runner.RunConversation(in, out);
    std::fclose(in);
    // open_memstream settles buffer and size when the stream is flushed or closed, so this must
    // come before the copy. The buffer is allocated by the library and is the caller's to free.
    std::fclose(out);
    output.assign(buffer, size);
    std::free(buffer);
    return status;
}

// Counts newlines, so a last line without one is not counted.
int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
}  // namespace

TEST(ScriptFingers, StayDownAcrossCommandsUntilTheCommandThatLiftsThem) {
    FreshData data("fingers");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    game.Run("advance 6");
    game.Run("goto DemoBell");
    game.Run("look DemoBell");

    game.Run("press interact");
    game.Run("advance 0.5");
    EXPECT_TRUE(InteractPressed(game)) << "the button is held while the game runs";
    // Try hands back the outcome, which lets the test look at a refusal. The first press is still
    // down here, as no release has run.
    EXPECT_EQ(game.Try("press interact").outcome, Outcome::Error) << "one finger cannot press it twice";
    game.Run("release interact");
    EXPECT_FALSE(InteractPressed(game)) << "release lifts the finger press put down";
    EXPECT_EQ(game.Try("release interact").outcome, Outcome::Error) << "nothing is held any more";

    const auto& input = engine::InputSystem::Of(game.session.GetWorld());
    game.Run("touch DemoBell");
    // Running frames between touch and untouch shows that the finger outlives the command that put
    // it down.
    game.Run("advance 0.2");
    EXPECT_TRUE(input.IsPointerDown(app::kTouchPointer)) << "the touch stays down";
    game.Run("untouch");
    EXPECT_FALSE(input.IsPointerDown(app::kTouchPointer)) << "untouch lifts it";
    EXPECT_EQ(game.Try("untouch").outcome, Outcome::Error);
}

// Both kinds of finger are left down on purpose, so the relaunch has something to clear.
TEST(ScriptFingers, ARelaunchStartsWithNoFingerDownAndNoButtonHeld) {
    FreshData data("relaunch-fingers");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    game.Run("advance 6");
    game.Run("goto DemoBell");
    game.Run("look DemoBell");
    game.Run("press interact");
    game.Run("touch DemoBell");
    game.Run("relaunch");
    game.Run("advance 6");
    EXPECT_FALSE(InteractPressed(game));
    const auto& input = engine::InputSystem::Of(game.session.GetWorld());
    EXPECT_FALSE(input.IsPointerDown(app::kTouchPointer));
    EXPECT_FALSE(input.IsPointerDown(app::kInteractPointer));
    // The input system showing no pointer is not enough: the script's own commands must also find
    // nothing to lift. The press at the end then shows that the interact finger is free to be used
    // again.
    EXPECT_EQ(game.Try("release interact").outcome, Outcome::Error);
    EXPECT_EQ(game.Try("untouch").outcome, Outcome::Error);
    game.Run("goto DemoBell");
    game.Run("look DemoBell");
    game.Run("press interact");
    EXPECT_TRUE(InteractPressed(game));
}

TEST(ScriptLimits, TimesAndCountsBeyondAGameYearAreErrorsThatRunNoFrame) {
    FreshData data("limits");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    game.Run("advance 6");
    const int64_t before = Frame(game);
    // The values sit at different edges: 4e7 seconds is about 463 days, 1e400 does not fit a
    // double, 4294967296 is 2^32 and would wrap to 0 in 32 bits, and the last does not fit 64
    // bits. Each must be refused for its size, hence the check on the reason.
    for (const char* line : {"advance 1e30", "advance 4e7", "advance 1e400", "stick 0 1 1e30",
                             "hold Settings.settingsButton 1e30", "frames 4294967296",
                             "frames 99999999999999", "frames 99999999999999999999999"}) {
        const app::ScriptRunner::Result r = game.Try(line);
        EXPECT_EQ(r.outcome, Outcome::Error) << line;
        EXPECT_NE(r.reason.find("game year"), std::string::npos) << line << ": " << r.reason;
    }
    // These are wrong in kind rather than too large: negative, a fraction of a frame, not a
    // number, and a stick pushed beyond its range. Only the outcome is checked.
    for (const char* line : {"advance -1", "frames -1", "frames 1.5", "advance nan", "stick 0 2 1"}) {
        EXPECT_EQ(game.Try(line).outcome, Outcome::Error) << line;
    }
    EXPECT_EQ(Frame(game), before) << "no refused command ran a frame";
    game.Run("frames 3");
    game.Run("advance 0.25");
    // A quarter of a second is 15 frames, at 60 frames a second, so the two commands add 18.
    EXPECT_EQ(Frame(game), before + 3 + 15);
}

TEST(ScriptFiles, OnlyARegularFileOfBoundedSizeIsRead) {
    FreshData data("files");
    const std::string fifo = data.Dir() + "/pipe";
    // A plain blocking open of a pipe with no writer would wait for ever, so the reader has to
    // refuse it without hanging.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = data.Dir() + "/big.txt";
    {
        FILE* f = std::fopen(big.c_str(), "w");
        std::string line(1000, '#');
        line += '\n';
        // Each line is 1001 bytes, and the loop stops only once the total has passed the limit, so
        // the file ends up 1 to 1001 bytes too long.
        for (size_t written = 0; written <= app::kLongestScriptFile; written += line.size())
            std::fputs(line.c_str(), f);
        std::fclose(f);
    }
    struct Case {
        std::string path;
        const char* reason;
    };
    // /dev/zero never ends, so reading to the end would not return. /proc/self/mem presents itself
    // as a regular file, and the failure comes only when it is read.
    const Case cases[] = {{data.Dir(), "directory"},
                          {fifo, "pipe"},
                          {"/dev/zero", "device"},
                          {"/proc/self/mem", "error"},
                          {data.Dir() + "/missing.txt", "No such file"},
                          {big, "larger than"}};
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(app::ReadScriptFile(c.path, &why).has_value()) << c.path;
        // The path must appear in single quotes in the reason, next to the cause.
        EXPECT_NE(why.find("'" + c.path + "'"), std::string::npos) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }

    ScriptedGame game(HeadlessOptions(data.Dir()));
    EXPECT_EQ(game.runner.RunFile(data.Dir()), app::ScriptRunner::kExitError) << "a directory is no script";
}

TEST(ScriptConversation, EveryLineGetsOneAnswerAndTheStatusIsTheWorst) {
    FreshData data("conversation");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    std::string output;
    // The NUL is appended as a character, because a string built from a literal would stop at it.
    // There are five lines: the one with the NUL, a command, a comment, a blank, and a last
    // command without a newline. Each gets an answer, comments and blanks included.
    const std::string withNul = std::string("frames 1") + '\0' + "garbage\nframes 2\n# a comment\n\nframes 1";
    EXPECT_EQ(Converse(game.runner, withNul, output), app::ScriptRunner::kExitError);
    EXPECT_EQ(output, "error: the line holds a NUL byte\nok\nok\nok\nok\n");

    struct Case {
        std::string input;
        int status;
    };
    // An error outranks a failed expectation wherever it stands, and later successes do not
    // improve the status. Scene 0 holds because the game has run only a few frames and is still
    // loading.
    const Case cases[] = {{"frames 1\n", app::ScriptRunner::kExitOk},
                          {"expect scene == 7\nframes 1\n", app::ScriptRunner::kExitFailed},
                          {"fly\nexpect scene == 0\n", app::ScriptRunner::kExitError},
                          {"expect scene == 7\nfly\nexpect scene == 0\n", app::ScriptRunner::kExitError}};
    for (const Case& c : cases) {
        EXPECT_EQ(Converse(game.runner, c.input, output), c.status) << c.input;
        EXPECT_EQ(CountLines(output), CountLines(c.input)) << output;
    }

    // A line of megabytes: one short answer, then the game goes on.
    const std::string huge = "click " + std::string(3 * app::kLongestScriptLine, 'x') + "\nframes 1\n";
    EXPECT_EQ(Converse(game.runner, huge, output), app::ScriptRunner::kExitError);
    EXPECT_EQ(CountLines(output), 2);
    EXPECT_LT(output.size(), 200u) << output;
}

TEST(ScriptErrors, QuoteOnlyAShortPrefixOfTheBadInput) {
    FreshData data("quotes");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    game.Run("advance 6");
    // The junk stands in turn as command, target, type, number, operator, expected value and key,
    // so each place that quotes its input is tried.
    const std::string junk(20000, 'y');
    for (const std::string& line :
         {junk, "click " + junk, "goto Type#" + junk, "advance " + junk, "expect money " + junk + " 1",
          "expect money == " + junk, "key " + junk}) {
        const app::ScriptRunner::Result r = game.Try(line);
        // Not Ok rather than Error, since an expectation with a strange value may simply fail.
        EXPECT_NE(r.outcome, Outcome::Ok) << line.substr(0, 20);
        EXPECT_LT(r.reason.size(), 200u) << r.reason.substr(0, 300);
    }
}

TEST(ScriptCommands, HelpAndUsageErrorsComeFromTheTable) {
    const std::string help = app::UsageText();
    for (const app::Command& command : app::ScriptCommands()) {
        // The spaces around the usage make it match as an entry of its own, not as the start of a
        // longer one.
        EXPECT_NE(help.find("  " + app::CommandUsage(command) + " "), std::string::npos) << command.name;
    }
    FreshData data("usage");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    struct Case {
        const char* line;
        const char* usage;
    };
    // The cases cover missing arguments, too many arguments and a word outside the allowed choice.
    // Each answer must include the usage of the command that was tried.
    const Case cases[] = {{"advance", "usage: advance SECONDS"},    {"stick 0 1", "usage: stick X Y SECONDS"},
                          {"untouch now", "usage: untouch"},        {"dump a b", "usage: dump [FILE]"},
                          {"ads maybe", "usage: ads success|fail"}, {"press jump", "usage: press interact"}};
    for (const Case& c : cases) {
        const app::ScriptRunner::Result r = game.Try(c.line);
        EXPECT_EQ(r.outcome, Outcome::Error) << c.line;
        EXPECT_NE(r.reason.find(c.usage), std::string::npos) << c.line << ": " << r.reason;
    }
}

TEST(ScriptFiles, ADumpTheWriterRefusesIsAnErrorNamingTheFileAndTheReason) {
    FreshData data("dump");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    // The parent directories do not exist, so the refusal comes from writing the file, not from
    // reading the command.
    const std::string missing = data.Dir() + "/no/such/dir/state.json";
    app::ScriptRunner::Result r = game.Try("dump " + missing);
    EXPECT_EQ(r.outcome, Outcome::Error);
    EXPECT_NE(r.reason.find("'" + missing + "'"), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find("No such file"), std::string::npos) << "the writer's reason: " << r.reason;

    r = game.Try("dump /dev/null");
    EXPECT_EQ(r.outcome, Outcome::Error) << "a device is never replaced by a dump";
    EXPECT_NE(r.reason.find("'/dev/null'"), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find("device"), std::string::npos) << r.reason;

    // The directory must still be there after the refusal, which an outcome alone would not show.
    r = game.Try("dump \"" + data.Dir() + "\"");
    EXPECT_EQ(r.outcome, Outcome::Error) << "a directory is not replaced by a dump";
    EXPECT_TRUE(std::filesystem::is_directory(data.Dir()));

    game.Run("dump \"" + data.Dir() + "/state.json\"");
    // The dump is read back and parsed, so a file that is empty or cut short would fail here.
    EXPECT_TRUE(engine::Json::Parse(*engine::ReadTextFile(data.Dir() + "/state.json")).has_value());
}

TEST(ScriptFiles, AScreenshotTheWriterRefusesIsAnErrorNamingTheFileAndTheReason) {
    std::string error;
    // The window is declared before the game that uses its pointer, so it is destroyed after it.
    auto window = engine::Window::Open({320, 240, false, false, "Trattoria"}, &error);
    if (!window) GTEST_SKIP() << "no offscreen window: " << error;
    FreshData data("screenshot");
    app::Options options = HeadlessOptions(data.Dir());
    // The shared options are for a game without a window, so this has to be turned off for the
    // game to draw into the one passed in.
    options.headless = false;
    ScriptedGame game(options, window.get());
    game.Run("frames 2");
    const std::string missing = data.Dir() + "/no/such/dir/shot.png";
    const app::ScriptRunner::Result r = game.Try("screenshot " + missing);
    EXPECT_EQ(r.outcome, Outcome::Error);
    EXPECT_NE(r.reason.find("'" + missing + "'"), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find("No such file"), std::string::npos) << "the writer's reason: " << r.reason;
    game.Run("screenshot " + data.Dir() + "/shot.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(data.Dir() + "/shot.png"));
}

}  // namespace app_test
