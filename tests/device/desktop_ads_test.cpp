// The simulated advert: a full-screen overlay that counts down 5 s, answers exactly once from the
// frame loop, and can be skipped (failure) or, once watched, closed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/device/desktop_ads.h"
#include "engine/device/main_thread.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_draw_system.h"
#include "engine/ui/ui_test_driver.h"

using namespace engine;

namespace {

// Shows an advert through the service interface, steps the world frame by frame and counts the
// success and failure answers. An advert ends in one of three ways, watched to the end, skipped or
// destroyed early, and the sum of both counters must then be one. The answer arrives in a later
// frame step than the event that caused it, so the tests step once more before they look. A game
// button under the overlay shows whether touches get through.
constexpr int kCountdownFrames = 300;  // 5 s at 60 frames a second

class DesktopAdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<DesktopAds>();
        // Taken before ownership moves to Services; the pointer stays good until TearDown resets
        // them.
        ads = owned.get();
        Services::Install(std::move(owned));
    }
    void TearDown() override { Services::Reset(); }

    // The overlay must exist as soon as the call returns, while neither callback may have run yet:
    // a caller can finish its own work before it is answered.
    void Show() {
        Services::RewardedAds().Show([this] { ++successes; }, [this] { ++failures; });
        overlay = ads->Showing();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(successes + failures, 0) << "answered inside Show";
    }
    // A full-screen game button under the overlay, as the game's panels are.
    Button* GameButtonBehind() {
        RectTransform* root = ui::CreateUIObject("GameCanvas");
        root->GetGameObject().AddComponent<Canvas>();
        RectTransform* rect = ui::CreateUIObject("Play", root);
        rect->Stretch();
        rect->GetGameObject().AddComponent<Image>();
        auto* button = rect->GetGameObject().AddComponent<Button>();
        // Kept in the fixture so that the subscription lasts as long as the test that counts the
        // clicks.
        subscription = button->onClick.Subscribe([this] { ++gameClicks; });
        return button;
    }
    bool CloseVisible() const { return overlay->closeButton->GetGameObject().ActiveInHierarchy(); }
    bool SkipVisible() const { return overlay->skipButton->GetGameObject().ActiveInHierarchy(); }

    // Declared before the driver, which takes a reference to it when constructed.
    World world;
    UITestDriver driver{world};
    DesktopAds* ads = nullptr;
    // Not cleared when the advert goes away, so tests ask `ads->Showing()` about removal and leave
    // this pointer alone afterwards.
    AdvertOverlay* overlay = nullptr;
    int successes = 0;
    int failures = 0;
    int gameClicks = 0;
    Subscription subscription;
};

TEST_F(DesktopAdsTest, WatchedToTheEndItSucceedsOnceAndOnlyThenOffersTheClose) {
    Show();
    EXPECT_FALSE(ads->IsAvailable()) << "one advert at a time";
    // After 299 of 300 frames 1/60 s is left, about 0.017, and the label still says 1 s because it
    // rounds up.
    driver.Step(kCountdownFrames - 1);
    EXPECT_EQ(overlay->GetState(), AdvertOverlay::State::Playing);
    EXPECT_NEAR(overlay->SecondsLeft(), 1.0f / 60.0f, 1e-3f);
    EXPECT_EQ(overlay->countdownLabel->text, "Reward in 1 s");
    EXPECT_FALSE(CloseVisible()) << "no way out but Skip before the countdown ends";
    EXPECT_TRUE(SkipVisible());

    driver.Step(1);
    EXPECT_EQ(overlay->GetState(), AdvertOverlay::State::Watched);
    EXPECT_TRUE(CloseVisible());
    EXPECT_FALSE(SkipVisible());
    EXPECT_EQ(successes, 0) << "the answer waits for the next frame step";
    // Frame 300 ends the countdown and swaps the buttons; frame 301 delivers the success.
    driver.Step(1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);

    EXPECT_TRUE(driver.Click(*overlay->closeButton));
    driver.Step(1);
    EXPECT_EQ(ads->Showing(), nullptr);
    EXPECT_TRUE(ads->IsAvailable());
    // Another second, so that a late failure caused by closing would show up.
    driver.Step(60);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0) << "closing a watched advert is no second answer";
}

// Ninety frames are 1.5 s, which leaves 3.5 s, shown as 4. After the skip a whole countdown is
// stepped, long enough for the success to arrive if the timer were still running.
TEST_F(DesktopAdsTest, SkipFailsOnceAndRemovesTheOverlay) {
    Show();
    driver.Step(90);
    EXPECT_EQ(overlay->countdownLabel->text, "Reward in 4 s");
    EXPECT_TRUE(driver.Click(*overlay->skipButton));
    driver.Step(1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(ads->Showing(), nullptr);
    driver.Step(kCountdownFrames);
    EXPECT_EQ(successes + failures, 1) << "a skipped advert must not also succeed";
}

TEST_F(DesktopAdsTest, TheOverlayCoversTheWholeScreenAndTakesEveryTouch) {
    Button* behind = GameButtonBehind();
    driver.Step(1);
    // A click that works before the advert opens; otherwise the refused click below could just as
    // well come from a button that never worked.
    EXPECT_TRUE(driver.Click(*behind));
    ASSERT_EQ(gameClicks, 1);

    const int drawnBefore = UIDrawSystem::Of(world).LastFrame().nodesDrawn;
    Show();
    driver.Step(1);
    EXPECT_GT(UIDrawSystem::Of(world).LastFrame().nodesDrawn, drawnBefore) << "the overlay is drawn";
    RectTransform* backdrop =
        overlay->GetTransform().Find("Backdrop")->GetGameObject().GetComponent<RectTransform>();
    const UIRect r = backdrop->Rect();
    const Vector2 canvas = Canvas::ScreenCanvasSize();
    EXPECT_FLOAT_EQ(r.width, canvas.x);
    EXPECT_FLOAT_EQ(r.height, canvas.y);
    EXPECT_FALSE(driver.Click(*behind)) << "the game behind the advert must not take a press";
    EXPECT_EQ(gameClicks, 1);

    // Called directly, without a click. Once the overlay is gone, the same button must take
    // presses again.
    overlay->Skip();
    driver.Step(2);
    EXPECT_TRUE(driver.Click(*behind));
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(DesktopAdsTest, ACountdownRunsOnRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    Show();
    driver.Step(kCountdownFrames + 1);
    // The time scale is shared by the whole process, so it is put back before the result is
    // checked.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(successes, 1);
}

// The second request is refused in the same way as other answers, from the frame loop and not
// inside Show. The first advert has by then had 1 + 300 steps, just enough for its countdown and
// its answer.
TEST_F(DesktopAdsTest, ASecondRequestWhileOneShowsFailsAndLeavesTheFirstAlone) {
    Show();
    int secondFailures = 0;
    Services::RewardedAds().Show([] {}, [&] { ++secondFailures; });
    EXPECT_EQ(secondFailures, 0);
    driver.Step(1);
    EXPECT_EQ(secondFailures, 1);
    EXPECT_EQ(ads->Showing(), overlay);
    driver.Step(kCountdownFrames);
    EXPECT_EQ(successes, 1);
}

// Nobody pressed anything here: the overlay's object is destroyed ten frames in, as when a scene
// goes away. The caller still gets its one answer, a failure.
TEST_F(DesktopAdsTest, AnOverlayTornDownBeforeItsEndAnswersFailure) {
    Show();
    driver.Step(10);
    Destroy(&overlay->GetGameObject());
    driver.Step(2);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
}

}  // namespace
