// A whole session: boot through the loading bar into the restaurant, relaunch on the same data,
// a data directory that cannot be used, and the same seed and script giving the same state.
#include <unistd.h>

#include "app_fixture.h"

namespace app_test {

TEST(Session, BootsThroughTheLoadingBarIntoTheRestaurant) {
    FreshData data("boot");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    EXPECT_EQ(game.Snapshot().Find("scene")->AsInt(), 0);
    // 4.9 seconds end just before the timed part of the bar does, and one more second makes 5.9,
    // enough to reach the restaurant. Together they bracket the change of scene.
    game.Run("advance 4.9");
    EXPECT_EQ(game.Snapshot().Find("scene")->AsInt(), 0) << "the timed half of the bar lasts 5 s";
    game.Run("advance 1");
    EXPECT_EQ(game.Snapshot().Find("scene")->AsInt(), 1);
    const engine::Json snapshot = game.Snapshot();
    EXPECT_TRUE(snapshot.Has("player"));
    EXPECT_TRUE(snapshot.Find("log")->Size() == 0) << snapshot.Find("log")->Dump();
}

TEST(Session, ADataDirectoryThatCannotBeCreatedIsNamedInTheError) {
    FreshData data("blocked");
    const std::string blocker = data.Dir() + "/file";
    // A regular file stands where a parent directory is needed, so creating the directory below it
    // fails whatever rights the test runs with.
    FILE* f = std::fopen(blocker.c_str(), "w");
    std::fclose(f);
    app::Options o = HeadlessOptions(blocker + "/saves");
    app::Session session(o, nullptr);
    std::string error;
    EXPECT_FALSE(session.Start(&error));
    EXPECT_NE(error.find(blocker + "/saves"), std::string::npos) << error;
}

TEST(Session, RelaunchStartsAgainOnTheSameData) {
    FreshData data("relaunch");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    game.Run("advance 6");
    // Taken before the relaunch, to be compared with the balance after it.
    const double money = game.Snapshot().Find("money")->AsDouble();
    game.Run("relaunch");
    game.Run("advance 6");
    EXPECT_EQ(game.Snapshot().Find("scene")->AsInt(), 1);
    EXPECT_DOUBLE_EQ(game.Snapshot().Find("money")->AsDouble(), money);
    // An equal balance could also come from starting afresh with the same default, so the stored
    // key is checked too.
    EXPECT_TRUE(engine::Prefs::HasKey("Money")) << "the balance was stored on the first launch";
}

TEST(Session, PausingWritesThePreferencesToDisk) {
    FreshData data("pause");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    game.Run("advance 6");
    engine::Prefs::SetInt("PauseProbe", 7);  // a key written without a flush of its own
    game.Run("pause");
    // If the file cannot be opened the text stays empty, and the check below fails instead of the
    // read crashing.
    const std::string text = [&] {
        FILE* f = std::fopen((data.Dir() + "/prefs.json").c_str(), "r");
        std::string out;
        char buffer[4096];
        size_t n = 0;
        while (f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
        if (f) std::fclose(f);
        return out;
    }();
    // Matches the exact characters on disk, without spaces, so a change in how preferences are
    // written shows up here as well.
    EXPECT_NE(text.find("\"PauseProbe\":{\"int\":7}"), std::string::npos) << text;
    game.Run("resume");
}

TEST(Session, TheSameSeedAndScriptGiveTheSameSnapshot) {
    // Each run has its own data directory, and the game is destroyed on return, so the second run
    // inherits nothing from the first.
    auto play = [](const std::string& tag) {
        FreshData data(tag);
        ScriptedGame game(HeadlessOptions(data.Dir()));
        game.Run("advance 6");
        game.Run("stick 0.3 1 1.5");
        game.Run("swipe 120 -40");
        game.Run("stick -1 0 0.5");
        game.Run("advance 1");
        engine::Json snapshot = game.Snapshot();
        // The log is kept out of the comparison; everything else in the snapshot must match to the
        // character.
        snapshot.Erase("log");
        return snapshot.Dump();
    };
    EXPECT_EQ(play("first"), play("second"));
}

TEST(Session, ScriptCommandsAnswerErrorsForWhatTheyCannotDo) {
    FreshData data("errors");
    ScriptedGame game(HeadlessOptions(data.Dir()));
    struct Case {
        const char* line;
        app::ScriptRunner::Outcome outcome;
    };
    // Error is for a command that cannot be carried out, Fail for a well-formed expectation that
    // does not hold. The game is still in scene 0 here, so scene == 7 is a plain mismatch, and a
    // path that leads nowhere also fails rather than being an error. The screenshot is an error
    // because this game was given no window.
    const Case cases[] = {{"advance -1", app::ScriptRunner::Outcome::Error},
                          {"fly 3", app::ScriptRunner::Outcome::Error},
                          {"click NoSuchThing", app::ScriptRunner::Outcome::Error},
                          {"screenshot shot.png", app::ScriptRunner::Outcome::Error},
                          {"expect scene == 7", app::ScriptRunner::Outcome::Fail},
                          {"expect nothing.here == 1", app::ScriptRunner::Outcome::Fail},
                          {"expect-log \"never said\"", app::ScriptRunner::Outcome::Fail},
                          {"key Nope", app::ScriptRunner::Outcome::Error}};
    for (const Case& c : cases) EXPECT_EQ(game.Try(c.line).outcome, c.outcome) << c.line;
}

}  // namespace app_test
