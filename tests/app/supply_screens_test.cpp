// Screenshots of the supply computer in an offscreen window: the shop with a full cart and the
// delivery card counting down. Each is checked by a few regions and written to screens/ in the
// build directory for a person to look at.
#include <filesystem>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/storage/format.h"
#include "windowed_game.h"

namespace app_test {
namespace {

class SupplyScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        engine::WallClock::Override(engine::DateTime{2026, 1, 5, 10, 0, 0});
        std::string error;
        if (!StartInWindow("supply_screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
    }
    void TearDown() override {
        WindowedGameTest::TearDown();
        engine::WallClock::ClearOverride();
    }
    // The frame now on screen, also written to screens/NAME.png; false when it cannot be read.
    bool Shot(const std::string& name) {
        game->Run("frames 1");
        engine::Renderer* renderer = engine::Renderer::Of(game->session.GetWorld());
        if (!renderer || !renderer->CaptureFrame(width, height, rgba)) return false;
        std::filesystem::create_directories("screens");
        engine::WritePng("screens/" + name + ".png", width, height, rgba);
        return true;
    }
    // Pixels of a rectangle (fractions of the frame, top left first) close to `r, g, b`.
    int Near(float x0, float y0, float x1, float y1, int r, int g, int b) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                n += std::abs(rgba[i] - r) + std::abs(rgba[i + 1] - g) + std::abs(rgba[i + 2] - b) < 60 ? 1
                                                                                                        : 0;
            }
        }
        return n;
    }
    void OpenShop() {
        game->Run("goto OrderComputerEntry");
        game->Run("look OrderComputerEntry");
        game->Run("press interact");
        game->Run("release interact");
        game->Run("advance 0.3");
    }

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

TEST_F(SupplyScreenshots, TheShopWithAFullCart) {
    OpenShop();
    for (const char* line :
         {"click RawSpagettiOrderData.plusButton", "click RawSpagettiOrderData.buyButton",
          "click FreeSpagettiOrderData.buyButton", "advance 2.2", "click OrderComputerUI.furnitureButton",
          "advance 0.1", "click Table1OrderData.buyButton", "click Table2OrderData.buyButton",
          "click CurtainGoldOrderData.buyButton"})
        game->Run(line);
    ASSERT_TRUE(Shot("supply_shop"));
    const engine::Json snapshot = game->Snapshot();
    EXPECT_EQ(snapshot.Find("computer")->Find("cart")->Size(), 5u);
    // The cart's five rows (kCardRow) fill the right column; the green buy button sits under them.
    EXPECT_GT(Near(0.72f, 0.2f, 0.94f, 0.7f, 238, 226, 204), 20000) << "five cart lines";
    EXPECT_GT(Near(0.84f, 0.8f, 0.93f, 0.87f, 44, 140, 80), 1500) << "the buy button";
}

TEST_F(SupplyScreenshots, TheDeliveryCardCountsDown) {
    OpenShop();
    game->Run("click RawSpagettiOrderData.buyButton");
    game->Run("click OrderCartManager.buyButton");
    game->Run("click OrderComputerUI.closeButton");
    game->Run("advance 1");
    game->Run("clock +3");
    game->Run("advance 1");
    ASSERT_TRUE(Shot("delivery_card"));
    const engine::Json snapshot = game->Snapshot();
    EXPECT_TRUE(snapshot.Find("delivery")->Find("open")->AsBool());
    EXPECT_EQ(snapshot.Find("delivery")->Find("timer")->AsString(), "00:07");
    EXPECT_GT(Near(0.8f, 0.15f, 0.9f, 0.26f, 246, 196, 64), 1000) << "the gold skip button under the top bar";
}

}  // namespace
}  // namespace app_test
