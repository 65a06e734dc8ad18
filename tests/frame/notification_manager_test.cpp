// The warning banner: one warning at a time, the latest one's text and timer, and its tint.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "frame/notification_manager.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;
using game_test::StepSeconds;
using Color_ = NotificationManager::WarningColor;

namespace {

// Drives NotificationManager in a world that is stepped by hand and reads back its text,
// visibility, animator triggers, tints and rectangle. Each test builds a BannerFixture, which
// wires the manager to its animator, label and two images, then calls OpenNotification and
// advances the world so that the timer can run. The two tints differ from each other, so a test
// can tell which one was applied.
const Color kRed{0.9f, 0.2f, 0.2f, 1.0f};
const Color kGreen{0.2f, 0.8f, 0.3f, 1.0f};

// The sandbox is declared before the world, so it is set up first and torn down last.
struct BannerFixture {
    game_test::Sandbox sandbox;
    World world;
    NotificationManager* manager = nullptr;
    Animator* animator = nullptr;
    Image* icon = nullptr;
    Image* background = nullptr;

    BannerFixture() {
        // Stays open until the constructor returns, so every field below is set before the batch
        // ends.
        CreationBatch batch;
        GameObject* root = CreateObject("Notification");
        manager = root->AddComponent<NotificationManager>();
        animator = root->AddComponent<Animator>();
        manager->animator = animator;
        manager->notificationText = CreateObject("Text", &root->GetTransform())->AddComponent<Label>();
        icon = CreateObject("Icon", &root->GetTransform())->AddComponent<Image>();
        background = CreateObject("Background", &root->GetTransform())->AddComponent<Image>();
        manager->warningIcon = icon;
        manager->warningContentBackground = background;
        manager->red = kRed;
        manager->green = kGreen;
    }
};

}  // namespace

TEST(NotificationManager, TwoWarningsOneSecondApartShowTheSecondAndCloseThreeSecondsAfterIt) {
    BannerFixture f;
    // Would close at 3 s. The second warning opens at 1 s and so moves the close to 4 s.
    f.manager->OpenNotification("Tray is full!", 3.0f, Color_::Green);
    EXPECT_TRUE(f.manager->IsBannerVisible());
    StepSeconds(f.world, 1.0f);
    f.manager->OpenNotification("Clean restaurant first!", 3.0f, Color_::Green);
    EXPECT_EQ(f.manager->BannerText(), "Clean restaurant first!");

    StepSeconds(f.world, 2.5f);  // past the first warning's end
    EXPECT_TRUE(f.manager->IsBannerVisible()) << "the first warning's close must not fire";
    EXPECT_FALSE(f.animator->IsTriggerSet(NotificationManager::kCloseTrigger));

    // The clock has run 1 + 2.5 s; this brings it to one frame short of 4 s, and the single step
    // below covers that last frame.
    StepSeconds(f.world, 0.5f - kFrame);
    EXPECT_TRUE(f.manager->IsBannerVisible()) << "one frame before 3 s after the second call";
    f.world.Step(kFrame);
    EXPECT_FALSE(f.manager->IsBannerVisible());
    EXPECT_TRUE(f.animator->IsTriggerSet(NotificationManager::kCloseTrigger));
    EXPECT_FALSE(f.animator->IsTriggerSet(NotificationManager::kOpenTrigger))
        << "a pending open would bring the banner straight back";
    EXPECT_EQ(f.manager->BannerText(), "Clean restaurant first!");
}

TEST(NotificationManager, TheTimerRunsOnGameTime) {
    BannerFixture f;
    Time::SetTimeScale(0.5f);
    f.manager->OpenNotification("Not enough slot.", 2.5f, Color_::Green);
    StepSeconds(f.world, 4.0f);
    EXPECT_TRUE(f.manager->IsBannerVisible()) << "4 real seconds are 2 game seconds";
    // At half speed 2.5 game seconds take 5 real ones. The extra frame carries the total past that
    // point.
    StepSeconds(f.world, 1.0f + kFrame);
    EXPECT_FALSE(f.manager->IsBannerVisible());
}

TEST(NotificationManager, GreenTintsBothImagesGreenAndAnyOtherColourRed) {
    BannerFixture f;
    f.manager->OpenNotification("A customer using this.", 3.0f, Color_::Red);
    EXPECT_EQ(f.icon->color, kRed);
    EXPECT_EQ(f.background->color, kRed);
    // Opened over the red warning with no step between, so green has to replace the red on both
    // images.
    f.manager->OpenNotification("Not enough energy.", 2.5f, Color_::Green);
    EXPECT_EQ(f.icon->color, kGreen);
    EXPECT_EQ(f.background->color, kGreen);
    EXPECT_TRUE(f.animator->IsTriggerSet(NotificationManager::kOpenTrigger));
}

TEST(NotificationManager, TheBannerSlidesInAndOutWhenTheSceneGivesItARectangle) {
    BannerFixture f;
    RectTransform* banner = ui::CreateUIObject("Banner");
    f.manager->banner = banner;
    f.manager->hiddenPosition = {0.0f, 200.0f};
    f.manager->shownPosition = {0.0f, -60.0f};
    // Placed by hand at the hidden position, so the slide in has a distance to cover.
    banner->anchoredPosition = f.manager->hiddenPosition;

    f.manager->OpenNotification("Tray is full!", 2.0f, Color_::Green);
    StepSeconds(f.world, f.manager->slideSeconds);
    EXPECT_EQ(banner->anchoredPosition, f.manager->shownPosition);
    StepSeconds(f.world, 2.0f);
    EXPECT_FALSE(f.manager->IsBannerVisible());
    // The banner already counts as closed here; the rectangle gets another slideSeconds to travel
    // back before its position is checked.
    StepSeconds(f.world, f.manager->slideSeconds);
    EXPECT_EQ(banner->anchoredPosition, f.manager->hiddenPosition);
}
