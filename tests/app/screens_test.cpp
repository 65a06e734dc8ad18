// Screenshots of the real game in an offscreen window (SDL's offscreen driver, software GL): the
// dining room from the entrance, the top bar with the settings panel and the warning banner, the
// sky at morning and at evening, and the statistics panel. Each picture is checked by the hues of
// a few regions and written to screens/ in the build directory for a person to look at.
#include <cmath>
#include <filesystem>
#include <vector>

#include "economy/day_night_cycle.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "player/simulation_rotation.h"
#include "windowed_game.h"

namespace app_test {
namespace {

// Channels are fractions from 0 to 1, as Picture::Mean returns them after dividing by 255, so the
// luma and saturation limits in the tests are on the same scale.
struct Rgb {
    float r, g, b;
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Hue in degrees [0, 360) and saturation [0, 1] (HSV).
    float Hue() const {
        const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
        // A grey has no hue and would divide by almost zero below. It answers 0, which is also
        // pure red, so a test for a warm colour must check the saturation as well.
        if (mx - mn < 1e-6f) return 0.0f;
        float h = 0.0f;
        // With red largest, (0.8, 0.4, 0.2) gives 60 * (0.2 / 0.6) = 20 degrees. If blue exceeds
        // green the result is negative: (0.8, 0.2, 0.4) gives -20, which the return turns into
        // 340.
        if (mx == r)
            h = 60.0f * std::fmod((g - b) / (mx - mn), 6.0f);
        else if (mx == g)
            h = 60.0f * ((b - r) / (mx - mn) + 2.0f);
        else
            h = 60.0f * ((r - g) / (mx - mn) + 4.0f);
        return h < 0 ? h + 360.0f : h;
    }
    float Saturation() const {
        const float mx = std::max({r, g, b});
        // Black has no largest channel to divide by and counts as unsaturated.
        return mx > 0 ? (mx - std::min({r, g, b})) / mx : 0.0f;
    }
};

class Picture {
  public:
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The mean colour of a rectangle given in fractions of the frame (x0, y0 top left).
    Rgb Mean(float x0, float y0, float x1, float y1) const {
        // Fractions are truncated to pixels and the right and bottom edges are excluded, so
        // adjoining rectangles share no pixel. The rectangle must cover at least one pixel,
        // because the sums are divided by n.
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                // Rows lie one after another from the top, four bytes to a pixel. In a frame 1280
                // wide, x = 10 and y = 2 start at byte (2 * 1280 + 10) * 4 = 10280.
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                r += rgba[i];
                g += rgba[i + 1];
                b += rgba[i + 2];
                ++n;
            }
        }
        return {static_cast<float>(r / n / 255.0), static_cast<float>(g / n / 255.0),
                static_cast<float>(b / n / 255.0)};
    }
    // How many pixels of the rectangle are nearly white (text on the dark pills).
    int BrightPixels(float x0, float y0, float x1, float y1) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                // All three channels must pass 220, so a bright but coloured pixel is not taken
                // for text. Alpha is ignored.
                n += rgba[i] > 220 && rgba[i + 1] > 220 && rgba[i + 2] > 220 ? 1 : 0;
            }
        }
        return n;
    }
};

class GameScreenshots : public WindowedGameTest {
  protected:
    // A machine without an offscreen window skips these tests instead of failing them. The 6
    // seconds take the game past the loading scene, and each test relies on starting in scene 1.
    void SetUp() override {
        std::string error;
        if (!StartInWindow("screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
    }
    // The frame now on screen, also written to screens/NAME.png.
    Picture Shot(const std::string& name) {
        // Tests change the game directly before calling this, so one frame must run for the change
        // to be drawn before the capture.
        game->Run("frames 1");
        Picture p;
        engine::Renderer* renderer = engine::Renderer::Of(game->session.GetWorld());
        // EXPECT is used because a gtest ASSERT cannot return from a function that yields a value.
        // The early return below then hands back the picture without writing a file.
        EXPECT_NE(renderer, nullptr);
        if (!renderer || !renderer->CaptureFrame(p.width, p.height, p.rgba)) return p;
        std::filesystem::create_directories(kDirectory);
        engine::WritePng(kDirectory + "/" + name + ".png", p.width, p.height, p.rgba);
        return p;
    }
    // Moves the player's body and sets the look without running a frame; the next Shot does that.
    // A negative pitch looks up, as the sky test uses it.
    void Stand(engine::Vector3 position, float pitch, float yaw) {
        auto* scene = game::SimulationSceneComponents::Instance();
        engine::GameObject* body = scene->playerComponents->player.Get();
        body->GetTransform().SetPosition(position);
        game->session.GetWorld().FindComponent<game::SimulationRotation>(true)->SetLook(pitch, yaw);
    }

    // A relative path, so the pictures land under the directory the test is run from.
    static inline const std::string kDirectory = "screens";
};

TEST_F(GameScreenshots, TheDiningRoomSeenFromTheEntranceReadsAsARestaurant) {
    const Picture p = Shot("dining_room");
    // The pixel counts below are absolute and hold for this frame size only. Stopping here also
    // keeps an empty picture from being measured.
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    const Rgb floor = p.Mean(0.35f, 0.85f, 0.65f, 0.98f);
    EXPECT_TRUE(floor.Hue() < 35.0f && floor.Saturation() > 0.35f)
        << "terracotta tiles at the feet, hue " << floor.Hue() << " saturation " << floor.Saturation();
    const Rgb wall = p.Mean(0.45f, 0.30f, 0.50f, 0.45f);
    EXPECT_GT(wall.Luma(), 0.7f) << "cream plaster walls";
    EXPECT_LT(wall.Saturation(), 0.3f);
    // At 1280 by 720 this region is 179 by 65 pixels, 11635 in all, so 40 bright ones ask only for
    // some strokes of text.
    EXPECT_GT(p.BrightPixels(0.17f, 0.02f, 0.31f, 0.11f), 40) << "the money label is legible in the top bar";
    EXPECT_GT(p.BrightPixels(0.42f, 0.02f, 0.58f, 0.11f), 40) << "day and clock at the top centre";
}

TEST_F(GameScreenshots, TheSettingsPanelAndTheBannerAreLegible) {
    // The same view without panel or banner. The checks below compare against it, so it must be
    // taken before the click.
    const Picture before = Shot("top_bar");
    game->Run("click Settings.settingsButton");
    game::SimulationGameComponents::Instance()->notificationManager->OpenNotification(
        "Tray is full!", 3.0f, game::NotificationManager::WarningColor::Green);
    game->Run("advance 0.6");
    const Picture p = Shot("settings_and_banner");
    EXPECT_EQ(game->Snapshot().Find("panels")->At(0).AsString(), "Settings");
    // A strip at the left edge must lose at least a fifth of its brightness compared with the
    // earlier picture.
    EXPECT_LT(p.Mean(0.0f, 0.3f, 0.12f, 0.9f).Luma(), before.Mean(0.0f, 0.3f, 0.12f, 0.9f).Luma() * 0.8f)
        << "the panel sits on a dimmed backdrop";
    EXPECT_GT(p.BrightPixels(0.3f, 0.2f, 0.7f, 0.9f), 400) << "the switches' labels";
    const Rgb banner = p.Mean(0.42f, 0.14f, 0.58f, 0.2f);
    const Rgb bannerBefore = before.Mean(0.42f, 0.14f, 0.58f, 0.2f);
    // Changes in brightness and in green are added, so either may carry the check: 0.03 of each
    // makes 0.06 and passes.
    EXPECT_GT(std::fabs(banner.Luma() - bannerBefore.Luma()) + std::fabs(banner.g - bannerBefore.g), 0.05f)
        << "the banner shows under the clock";
}

TEST_F(GameScreenshots, TheSkyDarkensFromMorningToEvening) {
    // On the sidewalk, looking up over the front of the building.
    Stand({0.0f, 0.0f, -4.0f}, -35.0f, 0.0f);
    const Picture morning = Shot("sky_morning");
    auto* cycle = game::SimulationSceneComponents::Instance()->dayNightCycle.Get();
    // Jumps to one second before the end of the day instead of playing through it. The two update
    // calls then bring the clock and the light in line with the new timer before the picture is
    // taken.
    cycle->cycleTimer = cycle->dayDuration - 1.0f;
    cycle->UpdateDayTime();
    cycle->UpdateLight();
    const Picture evening = Shot("sky_evening");
    const Rgb skyMorning = morning.Mean(0.3f, 0.15f, 0.7f, 0.3f);
    const Rgb skyEvening = evening.Mean(0.3f, 0.15f, 0.7f, 0.3f);
    EXPECT_GT(skyMorning.Luma(), 0.5f) << "a bright morning sky";
    EXPECT_TRUE(skyMorning.Hue() > 180.0f && skyMorning.Hue() < 240.0f) << "blue, hue " << skyMorning.Hue();
    // The limit is relative to the morning: a morning luma of 0.6 allows an evening luma below
    // 0.24.
    EXPECT_LT(skyEvening.Luma(), skyMorning.Luma() * 0.4f) << "the evening sky is dark";
    EXPECT_GT(skyEvening.b, skyEvening.r) << "and leans blue";
    EXPECT_EQ(game->Snapshot().Find("day")->Find("clockLabel")->AsString(), "09:53 PM");
}

TEST_F(GameScreenshots, TheStatisticsPanelShowsTheDay) {
    auto* cycle = game::SimulationSceneComponents::Instance()->dayNightCycle.Get();
    game->Run("goto OpenCloseBoard");
    game->Run("look OpenCloseBoard");
    game->Run("press interact");
    game->Run("release interact");
    // Set only after the board has been used, with half a second left, so that the 3 seconds that
    // follow run past the end of the day and the end button can be clicked.
    cycle->cycleTimer = cycle->dayDuration - 0.5f;
    game->Run("advance 3");
    game->Run("click DayNightCycle.endButton");
    game->Run("advance 3.5");
    const Picture p = Shot("statistics");
    EXPECT_EQ(game->Snapshot().Find("panels")->At(0).AsString(), "DayStatistics");
    EXPECT_GT(p.BrightPixels(0.3f, 0.15f, 0.7f, 0.9f), 500)
        << "income, cost, profit and customers are written";
}

}  // namespace
}  // namespace app_test
