// Screenshots of the computer's packs and workers menus in an offscreen window, checked by a few
// regions and written to screens/ in the build directory for a person to look at.
#include <string>

#include "windowed_game.h"

namespace app_test {
namespace {

class ShopScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!StartInWindow("shop_screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
        for (const char* line : {"goto OrderComputerEntry", "look OrderComputerEntry", "press interact",
                                 "release interact", "advance 0.3"})
            game->Run(line);
    }
    // Pixels of a rectangle (fractions of the frame, top left first) close to `r, g, b`.
    static int Near(const Shot& s, float x0, float y0, float x1, float y1, int r, int g, int b) {
        int n = 0;
        for (int y = static_cast<int>(y0 * s.height); y < static_cast<int>(y1 * s.height); ++y) {
            for (int x = static_cast<int>(x0 * s.width); x < static_cast<int>(x1 * s.width); ++x) {
                const size_t i =
                    (static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4;
                n += std::abs(s.rgba[i] - r) + std::abs(s.rgba[i + 1] - g) + std::abs(s.rgba[i + 2] - b) < 60;
            }
        }
        return n;
    }
};

TEST_F(ShopScreenshots, ThePacksMenuWithItsThreeMoneyPacks) {
    game->Run("click OrderComputerUI.packsButton");
    game->Run("advance 0.2");
    const Shot shot = Take("shop_packs");
    ASSERT_GT(shot.width, 0);
    const engine::Json snapshot = game->Snapshot();
    const engine::Json& packs = *snapshot.Find("shop")->Find("moneyPacks");
    ASSERT_EQ(packs.Size(), 3u);
    for (size_t i = 0; i < packs.Size(); ++i)
        EXPECT_TRUE(packs.At(i).Find("interactable")->AsBool()) << "pack " << i << " can be watched";
    // The three gold WATCH buttons along the lower half of the menu.
    EXPECT_GT(Near(shot, 0.25f, 0.6f, 0.95f, 0.9f, 236, 178, 48), 3000) << "the advert buttons";
}

TEST_F(ShopScreenshots, TheWorkersMenuWithTheLockedPacks) {
    game->Run("click OrderComputerUI.workerButton");
    game->Run("advance 0.2");
    const Shot shot = Take("shop_workers");
    ASSERT_GT(shot.width, 0);
    const engine::Json snapshot = game->Snapshot();
    const engine::Json& packs = *snapshot.Find("shop")->Find("workerPacks");
    ASSERT_EQ(packs.Size(), 4u);
    EXPECT_FALSE(packs.At(0).Find("locked")->AsBool()) << "the chef's pack from level 1";
    EXPECT_TRUE(packs.At(1).Find("locked")->AsBool()) << "the waiter's pack from level 2";
}

}  // namespace
}  // namespace app_test
