// Screenshots of the star level, energy and staff screens in the real game: the top bar with stars
// in flight, the level reward panel, and the hire and information panels of a worker. Written to screens/ in
// the build directory; each picture is checked only for what must be seen.
#include <filesystem>
#include <vector>

#include "economy/energy_manager.h"
#include "economy/star_level_panel.h"
#include "economy/star_manager.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "frame/registries.h"
#include "staff/staff_jobs.h"
#include "staff/worker_information_ui.h"
#include "windowed_game.h"

namespace app_test {
namespace {

class StarScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!StartInWindow("star_screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
    }
    // The frame now on screen, also written to screens/NAME.png; the count of gold pixels in a
    // rectangle given in fractions of the frame.
    int GoldPixels(const std::string& name, float x0, float y0, float x1, float y1) {
        game->Run("frames 1");
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        engine::Renderer* renderer = engine::Renderer::Of(game->session.GetWorld());
        if (!renderer || !renderer->CaptureFrame(width, height, rgba)) return -1;
        std::filesystem::create_directories("screens");
        engine::WritePng("screens/" + name + ".png", width, height, rgba);
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                n += rgba[i] > 200 && rgba[i + 1] > 150 && rgba[i + 1] < 225 && rgba[i + 2] < 110 ? 1 : 0;
            }
        }
        return n;
    }
    game::StarManager* Stars() { return game::FromGame(&game::GameRegistry::starManager); }
};

TEST_F(StarScreenshots, StarsFlyToTheTopBarAndTheBarFills) {
    const int before = GoldPixels("star_bar_before", 0.2f, 0.2f, 0.8f, 0.8f);
    Stars()->IncreaseExp(6, {0.0f, 1.2f, 3.0f});
    game->Run("advance 0.5");
    const int flying = GoldPixels("star_bar_mid_flight", 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_GT(Stars()->StarsInFlight(), 0);
    EXPECT_GT(flying, before) << "gold stars on the way to the badge";
    game->Run("advance 2");
    GoldPixels("star_bar_after", 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(Stars()->exp, 6);
    EXPECT_EQ(game->Snapshot().Find("star")->Find("expLabel")->AsString(), "6 / 10");
}

TEST_F(StarScreenshots, TheRewardPanelShowsTheLevelReachedAndItsMoney) {
    Stars()->IncreaseExp(10, {0.0f, 1.2f, 3.0f});
    game->Run("advance 3");
    ASSERT_TRUE(Stars()->panel->IsOpen());
    EXPECT_GT(GoldPixels("star_reward_panel", 0.4f, 0.25f, 0.6f, 0.5f), 400) << "the big star of the level";
    game->Run("click StarLevelPanel.noButton");
    EXPECT_TRUE(game->Snapshot().Find("star")->Find("panel")->IsNull());
}

class StaffScreenshots : public StarScreenshots {
  protected:
    void SetUp() override {
        // As StartInWindow, on day 3 at level 4: the staff show and their room is open.
        std::string error;
        window = engine::Window::Open({1280, 720, false, false, "Trattoria"}, &error);
        if (!window) GTEST_SKIP() << "no offscreen window: " << error;
        data = std::make_unique<FreshData>("staff_screens");
        data->WritePrefs(
            R"({"OpenCloseBoardActiveStatus":{"int":1},"Day":{"int":3},"StarLevel":{"int":4},"Energy":{"int":10}})");
        app::Options o = HeadlessOptions(data->Dir());
        o.headless = false;
        game = std::make_unique<ScriptedGame>(o, window.get());
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
    }
};

TEST_F(StaffScreenshots, TheHirePanelBesideTheWorkerAndTheInformationPanelOnShift) {
    game->Run("goto Workers/Waiter");
    game->Run("look Workers/Waiter/Volume");
    game->Run("press interact");
    game->Run("release interact");
    game->Run("advance 2.2");
    EXPECT_GT(GoldPixels("staff_hire_panel", 0.0f, 0.0f, 1.0f, 1.0f), 0);
    const engine::Json hiring = game->Snapshot();
    ASSERT_EQ(hiring.Find("panels")->Size(), 1u);
    EXPECT_EQ(hiring.Find("panels")->At(0).AsString(), "BuyWorkerUI");

    game->Run("click BuyWorkerUI.energyButton");
    game->Run("advance 9");  // at its work point in the dining room
    game->Run("goto Workers/Waiter");
    game->Run("look Workers/Waiter/Volume");
    game->Run("frames 2");
    const engine::Json snapshot = game->Snapshot();
    const engine::Json* information = snapshot.Find("staff")->Find("information");
    ASSERT_FALSE(information->IsNull()) << "framing a worker on shift shows how long it has left";
    EXPECT_EQ(information->Find("text")->AsString().rfind("4 Minutes ", 0), 0u);
    game->Run("advance 0.6");  // the panel's scale-in
    GoldPixels("staff_information_panel", 0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace
}  // namespace app_test
