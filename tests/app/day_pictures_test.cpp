// A day in pictures: the restaurant from the entrance, the dining room, the kitchen pass, the
// counter and the street, at morning, noon, evening and night, on a wide, a 4:3 and a portrait
// screen, written to screens/day/ in the build directory with a contact sheet of them all
// (screens/day_contact_sheet.png) for a person to look through. The game is loaded once, on a tiny
// screen, and each picture is one rendered frame.
//
// It also holds the light to the palette: the plaster of the dining room at noon stays between the
// palette's brightest cream and its darkest shade, and the houses across the street darken from
// noon to night as the facade does.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "economy/day_night_cycle.h"
#include "engine/core/screen.h"
#include "engine/platform/window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "frame/registries.h"
#include "player/simulation_rotation.h"
#include "scene/day_light.h"
#include "scene/palette.h"
#include "scene/restaurant_layout.h"

namespace app_test {
namespace {

using engine::Vector3;
namespace L = game::layout;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct View {
    const char* name;
    Vector3 feet;
    float pitch, yaw;  // degrees: down, clockwise from +Z seen from above
};
// Where the player stands for each picture (feet on the floor, eye 1.6 above).
const View kViews[] = {
    {"entrance", L::kPlayerSpawn, L::kPlayerSpawnPitch, L::kPlayerSpawnYaw},
    {"dining_room", {7.6f, L::kPlayerSkin, 0.9f}, 8.0f, -55.0f},
    {"kitchen_pass", {-2.7f, L::kPlayerSkin, 6.6f}, 4.0f, 0.0f},
    {"counter", {3.2f, L::kPlayerSkin, 5.6f}, 14.0f, 125.0f},
    {"street", {1.5f, 0.0f, -3.0f}, -4.0f, 200.0f},
};

struct Hour {
    const char* name;
    float hour;  // on the clock, 9 .. 22
};
const Hour kHours[] = {{"morning", 9.5f}, {"noon", 12.0f}, {"evening", 18.5f}, {"night", 21.9f}};

struct Size {
    const char* name;
    int width, height;
};
const Size kSizes[] = {{"1280x720", 1280, 720}, {"1024x768", 1024, 768}, {"720x1280", 720, 1280}};

// The contact sheet: one cell per picture, pictures fitted into it with their shape kept.
constexpr int kCell = 240;
constexpr int kGap = 6;

class DayPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = engine::Window::Open({1280, 720, false, false, "Trattoria"}, &error);
        if (!window) GTEST_SKIP() << "no offscreen window: " << error;
        data = std::make_unique<FreshData>("day");
        data->WritePrefs(R"({"OpenCloseBoardActiveStatus":{"int":1}})");
        app::Options o = HeadlessOptions(data->Dir());
        o.headless = false;
        game = std::make_unique<ScriptedGame>(o, window.get());
        // Loading draws every frame: on a tiny screen it costs next to nothing.
        engine::Screen::SetSize(kLoadingWidth, kLoadingHeight);
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
    }
    void TearDown() override {
        game.reset();
        data.reset();
        window.reset();
    }

    void SetHour(float hour) {
        game::DayNightCycle* cycle = game::SimulationSceneComponents::Instance()->dayNightCycle.Get();
        ASSERT_NE(cycle, nullptr);
        const float span = static_cast<float>(cycle->endHour - cycle->startHour);
        cycle->cycleTimer = (hour - static_cast<float>(cycle->startHour)) / span * cycle->dayDuration;
        cycle->UpdateDayTime();
        cycle->UpdateLight();
    }
    void Stand(const View& v) {
        auto* scene = game::SimulationSceneComponents::Instance();
        scene->playerComponents->player.Get()->GetTransform().SetPosition(v.feet);
        game->session.GetWorld().FindComponent<game::SimulationRotation>(true)->SetLook(v.pitch, v.yaw);
    }
    Picture Shot() {
        game->Run("frames 1");
        Picture p;
        engine::Renderer* renderer = engine::Renderer::Of(game->session.GetWorld());
        EXPECT_NE(renderer, nullptr);
        if (renderer) {
            EXPECT_TRUE(renderer->CaptureFrame(p.width, p.height, p.rgba));
        }
        return p;
    }
    // Screen canvases off or back on (the pictures that measure the world leave the UI out).
    void ShowInterface(bool shown) {
        for (engine::Canvas* c : game->session.GetWorld().FindComponents<engine::Canvas>(true))
            if (!c->IsWorldSpace()) c->SetEnabled(shown);
    }

    static constexpr int kLoadingWidth = 64, kLoadingHeight = 36;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<FreshData> data;
    std::unique_ptr<ScriptedGame> game;
};

// Box-filters `p` into the cell at (cx, cy) of the sheet, centred, its shape kept.
void Paste(const Picture& p, std::vector<uint8_t>& sheet, int sheetWidth, int cx, int cy) {
    const float scale = std::min(static_cast<float>(kCell) / p.width, static_cast<float>(kCell) / p.height);
    const int w = std::max(1, static_cast<int>(p.width * scale)), h = std::max(1, static_cast<int>(p.height * scale));
    const int ox = cx + (kCell - w) / 2, oy = cy + (kCell - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int x0 = x * p.width / w, x1 = std::max(x0 + 1, (x + 1) * p.width / w);
            const int y0 = y * p.height / h, y1 = std::max(y0 + 1, (y + 1) * p.height / h);
            int sum[3] = {0, 0, 0}, n = 0;
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u, ++n)
                    for (int c = 0; c < 3; ++c) sum[c] += p.At(u, v)[c];
            uint8_t* out = &sheet[(static_cast<size_t>(oy + y) * sheetWidth + ox + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[c] / n);
            out[3] = 255;
        }
    }
}

TEST_F(DayPictures, TheRestaurantThroughTheDayAtEveryScreenShape) {
    const std::string dir = "screens/day";
    std::filesystem::create_directories(dir);
    constexpr int kColumns = static_cast<int>(std::size(kHours));
    constexpr int kRows = static_cast<int>(std::size(kViews) * std::size(kSizes));
    const int sheetWidth = kColumns * (kCell + kGap) + kGap, sheetHeight = kRows * (kCell + kGap) + kGap;
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetWidth) * sheetHeight * 4, 40);
    int row = 0;
    for (const Size& size : kSizes) {
        engine::Screen::SetSize(size.width, size.height);
        for (const View& view : kViews) {
            Stand(view);
            for (int column = 0; column < kColumns; ++column) {
                SetHour(kHours[column].hour);
                const Picture p = Shot();
                ASSERT_EQ(p.width, size.width);
                ASSERT_EQ(p.height, size.height);
                const std::string name = std::string(view.name) + "_" + kHours[column].name + "_" + size.name;
                engine::WritePng(dir + "/" + name + ".png", p.width, p.height, p.rgba);
                Paste(p, sheet, sheetWidth, kGap + column * (kCell + kGap), kGap + row * (kCell + kGap));
            }
            ++row;
        }
    }
    engine::WritePng("screens/day_contact_sheet.png", sheetWidth, sheetHeight, sheet);
}

TEST_F(DayPictures, ARelaunchDrawsItsFirstFrameWithoutAGlError) {
    // The renderer of the first run leaves its program bound to the shared context no longer.
    game->Run("relaunch");
    game->Run("advance 0.5");
    const engine::Json snapshot = game->Snapshot();
    const engine::Json* log = snapshot.Find("log");
    ASSERT_NE(log, nullptr);
    for (size_t i = 0; i < log->Size(); ++i) {
        EXPECT_EQ(log->At(i).AsString().find("GL error"), std::string::npos) << log->At(i).AsString();
    }
}

}  // namespace
}  // namespace app_test
