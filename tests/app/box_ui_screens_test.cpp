// Screenshots of a delivered box of spaghetti in an offscreen window: its label while the player
// looks at it on the sidewalk, and the crate in the hands at the raw pasta shelf with the three box
// buttons above the interact button and the shelf's pasta bubble. Each is checked by a few regions
// and written to screens/ in the build directory for a person to look at.
#include <cstdlib>

#include "engine/storage/format.h"
#include "windowed_game.h"

namespace app_test {
namespace {

constexpr const char* kBox = "Street/Deliveries/RawSpagettiBox0";

// Pixels of a rectangle (fractions of the frame, top left first) close to `r, g, b`.
int Near(const Shot& shot, float x0, float y0, float x1, float y1, int r, int g, int b) {
    int n = 0;
    for (int y = static_cast<int>(y0 * shot.height); y < static_cast<int>(y1 * shot.height); ++y) {
        for (int x = static_cast<int>(x0 * shot.width); x < static_cast<int>(x1 * shot.width); ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 4;
            n +=
                std::abs(shot.rgba[i] - r) + std::abs(shot.rgba[i + 1] - g) + std::abs(shot.rgba[i + 2] - b) <
                60;
        }
    }
    return n;
}

class BoxScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        engine::WallClock::Override(engine::DateTime{2026, 1, 5, 10, 0, 0});
        std::string error;
        if (!StartInWindow("box_screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
        // One pack of spaghetti, bought at the computer and delivered 10 s later.
        for (const char* line :
             {"goto OrderComputerEntry", "look OrderComputerEntry", "press interact", "release interact",
              "advance 0.3", "click RawSpagettiOrderData.buyButton", "click OrderCartManager.buyButton",
              "click OrderComputerUI.closeButton", "advance 1", "clock +10", "advance 1"})
            game->Run(line);
        ASSERT_EQ(game->Snapshot().Find("boxes")->Size(), 1u);
    }
    void TearDown() override {
        WindowedGameTest::TearDown();
        engine::WallClock::ClearOverride();
    }
};

TEST_F(BoxScreenshots, TheLabelBesideABoxLookedAt) {
    game->Run(std::string("goto ") + kBox);
    game->Run(std::string("look ") + kBox);
    const Shot plain = Take("box_label_none");
    game->Run("advance 0.6");
    const Shot shown = Take("box_label");
    const engine::Json label = *game->Snapshot().Find("boxLabel");
    EXPECT_TRUE(label.Find("shown")->AsBool());
    EXPECT_EQ(label.Find("name")->AsString(), "Spaghetti");
    EXPECT_EQ(label.Find("count")->AsString(), "Count: 20");
    // The card sits right of the box, which the look put at the screen's centre.
    EXPECT_GT(shown.Changed(plain, 0.62f, 0.42f, 0.78f, 0.58f), 0.5f) << "the label card right of centre";
    EXPECT_LT(shown.Changed(plain, 0.0f, 0.3f, 0.4f, 0.7f), 0.05f) << "nothing left of the box changes";
}

TEST_F(BoxScreenshots, ABoxInTheHandsWithItsButtonsAndThePastaBubble) {
    for (const char* line :
         {"goto Street/Deliveries/RawSpagettiBox0", "look Street/Deliveries/RawSpagettiBox0",
          "press interact", "release interact", "advance 1", "click BoxButtons.coverButton",
          "goto RawPastaDeposit", "look RawPastaDeposit", "advance 0.5"})
        game->Run(line);
    const engine::Json snapshot = game->Snapshot();
    EXPECT_EQ(snapshot.Find("player")->Find("box")->AsString(), "Player/Camera/CarryPoint/RawSpagettiBox0");
    EXPECT_TRUE(snapshot.Find("boxButtons")->Find("shown")->AsBool());
    EXPECT_EQ(snapshot.Find("boxButtons")->Find("cover")->AsString(), "closeCover");
    const Shot held = Take("box_in_hands");
    // The three cream discs in a row above the interact button, bottom right; the gold pasta bubble
    // over the shelf ahead.
    EXPECT_GT(Near(held, 0.7f, 0.57f, 0.95f, 0.71f, 250, 240, 218), 12000) << "the three box buttons";
    EXPECT_GT(Near(held, 0.36f, 0.15f, 0.6f, 0.55f, 246, 196, 64), 20000) << "the pasta bubble";
    // Put down, the crate takes its buttons along.
    game->Run("click BoxButtons.throwButton");
    game->Run("advance 0.5");
    const Shot thrown = Take("box_thrown");
    EXPECT_LT(Near(thrown, 0.7f, 0.57f, 0.95f, 0.71f, 250, 240, 218), 1000) << "no box buttons";
}

}  // namespace
}  // namespace app_test
