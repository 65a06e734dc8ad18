// Screenshots of the star level and energy widgets in the real game: the top bar with stars in
// flight, and the level reward panel. Written to screens/ in the build directory; each picture is
// checked only for what must be seen.
#include <filesystem>
#include <vector>

#include "economy/energy_manager.h"
#include "economy/star_level_panel.h"
#include "economy/star_manager.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "frame/registries.h"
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

}  // namespace
}  // namespace app_test
