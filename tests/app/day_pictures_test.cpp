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
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/day_night_cycle.h"
#include "engine/core/screen.h"
#include "engine/platform/window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "frame/registries.h"
#include "player/simulation_rotation.h"
#include "scene/day_light.h"
#include "scene/palette.h"
#include "scene/restaurant_layout.h"
#include "windowed_game.h"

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

class DayPictures : public WindowedGameTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!StartInWindow("day", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        // Loading draws every frame: on a tiny screen it costs next to nothing.
        engine::Screen::SetSize(kLoadingWidth, kLoadingHeight);
        game->Run("advance 6");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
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

  public:
    Picture ShotForTest() { return Shot(); }
    engine::World& World() { return game->session.GetWorld(); }

  protected:
    // Screen canvases off or back on (the pictures that measure the world leave the UI out).
    void ShowInterface(bool shown) {
        for (engine::Canvas* c : game->session.GetWorld().FindComponents<engine::Canvas>(true))
            if (!c->IsWorldSpace()) c->SetEnabled(shown);
    }

    static constexpr int kLoadingWidth = 64, kLoadingHeight = 36;
};

// Box-filters `p` into the cell at (cx, cy) of the sheet, centred, its shape kept.
void Paste(const Picture& p, std::vector<uint8_t>& sheet, int sheetWidth, int cx, int cy) {
    const float scale = std::min(static_cast<float>(kCell) / p.width, static_cast<float>(kCell) / p.height);
    const int w = std::max(1, static_cast<int>(p.width * scale)),
              h = std::max(1, static_cast<int>(p.height * scale));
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

// The pixels where `material` shows in the frame now: it is painted a loud magenta for one frame
// and compared with the frame as it is, so whatever stands in front of it is left out.
std::vector<bool> WhereItShows(DayPictures& test, const std::shared_ptr<engine::Material>& material,
                               const Picture& as) {
    // The hour's tint would paint over the mark: it rests for the marked frame.
    game::DayLight* daylight = test.World().FindComponent<game::DayLight>(true);
    if (daylight) daylight->SetEnabled(false);
    const engine::Color colour = material->color, emission = material->emission;
    // Black lit, magenta glowing: the same loud colour at every hour.
    material->color = engine::Color(0.0f, 0.0f, 0.0f, colour.a);
    material->emission = engine::Color(1.0f, 0.0f, 1.0f);
    const Picture marked = test.ShotForTest();
    material->color = colour;
    material->emission = emission;
    if (daylight) daylight->SetEnabled(true);
    std::vector<bool> shows(static_cast<size_t>(as.width) * as.height, false);
    for (int y = 0; y < as.height; ++y) {
        for (int x = 0; x < as.width; ++x) {
            const uint8_t* m = marked.At(x, y);
            shows[static_cast<size_t>(y) * as.width + x] = m[0] > m[1] + 60 && m[2] > m[1] + 60;
        }
    }
    return shows;
}

TEST_F(DayPictures, ThePlasterAtNoonStaysWithinThePalettesCreams) {
    engine::Screen::SetSize(1280, 720);
    ShowInterface(false);
    Stand(kViews[1]);  // the dining room
    SetHour(12.0f);
    const Picture p = Shot();
    std::shared_ptr<engine::Material> plaster;
    for (engine::MeshRenderer* r : game->session.GetWorld().FindComponents<engine::MeshRenderer>())
        if (r->material && r->material->color == game::palette::kPlaster) plaster = r->material;
    ASSERT_NE(plaster, nullptr) << "the plaster walls are drawn";
    const std::vector<bool> shows = WhereItShows(*this, plaster, p);
    const engine::Color hi = game::palette::kPlasterHighlight, lo = game::palette::kPlasterShade;
    int count = 0, outside = 0;
    int minimum[3] = {255, 255, 255}, maximum[3] = {0, 0, 0};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (!shows[static_cast<size_t>(y) * p.width + x]) continue;
            ++count;
            const uint8_t* c = p.At(x, y);
            const float rgb[3] = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
            const float top[3] = {hi.r, hi.g, hi.b}, bottom[3] = {lo.r, lo.g, lo.b};
            bool in = true;
            for (int k = 0; k < 3; ++k) {
                in = in && rgb[k] <= top[k] + 1.0f / 255.0f && rgb[k] >= bottom[k] - 1.0f / 255.0f;
                minimum[k] = std::min<int>(minimum[k], c[k]);
                maximum[k] = std::max<int>(maximum[k], c[k]);
            }
            outside += in ? 0 : 1;
        }
    }
    ShowInterface(true);
    EXPECT_GT(count, p.width * p.height / 10) << "a good part of the picture is plaster wall";
    EXPECT_EQ(outside, 0) << "plaster pixels outside the palette's creams; seen from " << minimum[0] << ","
                          << minimum[1] << "," << minimum[2] << " to " << maximum[0] << "," << maximum[1]
                          << "," << maximum[2];
}

TEST_F(DayPictures, TheHousesAcrossTheStreetDarkenFromNoonToNight) {
    engine::Screen::SetSize(640, 360);
    ShowInterface(false);
    Stand(kViews[4]);  // the street
    auto houseMean = [&](float hour) {
        SetHour(hour);
        const Picture p = Shot();
        // The house straight across the crossing.
        std::shared_ptr<engine::Material> ochre;
        for (engine::MeshRenderer* r : game->session.GetWorld().FindComponents<engine::MeshRenderer>()) {
            const Vector3 at = r->GetTransform().Position();
            if (r->GetGameObject().Name() == "Walls" && at.z < L::kFarSidewalkEnd && std::fabs(at.x) < 2.0f)
                ochre = r->material;
        }
        EXPECT_NE(ochre, nullptr) << "the house across the crossing";
        if (!ochre) return 0.0f;
        const std::vector<bool> shows = WhereItShows(*this, ochre, p);
        double sum = 0.0;
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (shows[static_cast<size_t>(y) * p.width + x]) {
                    const uint8_t* c = p.At(x, y);
                    sum += 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
                    ++n;
                }
        EXPECT_GT(n, 500) << "the house shows at " << hour;
        return n > 0 ? static_cast<float>(sum / n) : 0.0f;
    };
    const float noon = houseMean(12.0f);
    const float night = houseMean(21.9f);
    ShowInterface(true);
    EXPECT_LT(night, noon * 0.6f) << "the houses take the night's tint like the facade (luma " << noon
                                  << " at noon, " << night << " at night)";
}

TEST_F(DayPictures, AFramedStationsOutlineHugsItsSilhouette) {
    // The outline in a colour nothing else has, then the same view without it, then without the
    // station: the ring is the first picture's magenta, the silhouette what the station covers.
    engine::Screen::SetSize(1280, 720);
    ShowInterface(false);
    game->Run("goto DemoLamp");
    engine::GameObject* lamp = World().FindByPath("Restaurant/DiningRoom/DemoLamp");
    ASSERT_NE(lamp, nullptr);
    // A frame from half the distance first: the bigger silhouette it leaves behind must not show
    // round the smaller one.
    engine::Transform& body =
        game::SimulationSceneComponents::Instance()->playerComponents->player->GetTransform();
    const Vector3 standing = body.Position();
    const Vector3 lampFoot = lamp->GetTransform().Position();
    body.SetPosition({(standing.x + lampFoot.x) * 0.5f, standing.y, (standing.z + lampFoot.z) * 0.5f});
    game->Run("look DemoLamp");
    game->Run("frames 1");
    body.SetPosition(standing);
    game->Run("look DemoLamp");
    auto* outline = lamp->GetComponent<engine::Outline>();
    ASSERT_TRUE(outline && outline->Enabled()) << "the lamp is framed";
    outline->color = engine::Color(1.0f, 0.0f, 1.0f);
    const Picture framed = Shot();
    outline->SetEnabled(false);
    const Picture plain = Shot();
    std::vector<engine::MeshRenderer*> parts;
    lamp->GetComponentsInChildren<engine::MeshRenderer>(parts);
    for (engine::MeshRenderer* r : parts) r->SetEnabled(false);
    const Picture empty = Shot();
    for (engine::MeshRenderer* r : parts) r->SetEnabled(true);
    ShowInterface(true);

    const int w = framed.width, h = framed.height;
    std::vector<bool> silhouette(static_cast<size_t>(w) * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            silhouette[static_cast<size_t>(y) * w + x] = std::memcmp(plain.At(x, y), empty.At(x, y), 3) != 0;
    constexpr int kReach = 4;  // pixels: the 3 px ring at 720 lines and one for rounding
    int ring = 0, stray = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* c = framed.At(x, y);
            if (!(c[0] == 255 && c[1] == 0 && c[2] == 255)) continue;
            ++ring;
            bool near = false;
            for (int v = std::max(0, y - kReach); v <= std::min(h - 1, y + kReach) && !near; ++v)
                for (int u = std::max(0, x - kReach); u <= std::min(w - 1, x + kReach) && !near; ++u)
                    near = silhouette[static_cast<size_t>(v) * w + u];
            stray += near ? 0 : 1;
        }
    }
    EXPECT_GT(ring, 200) << "the outline shows";
    EXPECT_EQ(stray, 0) << "outline pixels farther than " << kReach << " px from the lamp's silhouette";
}

TEST_F(DayPictures, LeavingOutWhatTheWallsHideChangesNoPixel) {
    // Every view of the day pictures, and the same places looking up, down and back, by day and by
    // night on a wide and an upright screen: each frame is captured twice from the same state, with
    // occlusion culling (and the sky drawn over the open cells only) on and off.
    engine::Renderer* renderer = engine::Renderer::Of(World());
    ASSERT_NE(renderer, nullptr);
    std::vector<View> views(std::begin(kViews), std::end(kViews));
    for (const View& v : kViews) {
        views.push_back({v.name, v.feet, -50.0f, v.yaw});
        views.push_back({v.name, v.feet, 60.0f, v.yaw + 90.0f});
        views.push_back({v.name, v.feet, 0.0f, v.yaw + 180.0f});
    }
    int occluded = 0;
    // The fill each way: what the culling is for.
    renderer->SetCountFragments(true);
    long long culledFragments = 0, wholeFragments = 0;
    for (const Size& size : {kSizes[0], kSizes[2]}) {
        engine::Screen::SetSize(size.width, size.height);
        for (const float hour : {12.0f, 21.9f}) {
            SetHour(hour);
            for (const View& view : views) {
                Stand(view);
                game->Run("frames 1");
                Picture culled, whole;
                renderer->SetOcclusion(true);
                ASSERT_TRUE(renderer->CaptureFrame(culled.width, culled.height, culled.rgba));
                occluded += renderer->LastFrame().occluded;
                culledFragments += renderer->LastFrame().opaqueFragments;
                renderer->SetOcclusion(false);
                ASSERT_TRUE(renderer->CaptureFrame(whole.width, whole.height, whole.rgba));
                EXPECT_EQ(renderer->LastFrame().occluded, 0);
                wholeFragments += renderer->LastFrame().opaqueFragments;
                EXPECT_LE(renderer->LastFrame().opaqueFragmentsPassed, renderer->LastFrame().opaqueFragments);
                renderer->SetOcclusion(true);
                ASSERT_EQ(culled.rgba.size(), whole.rgba.size());
                // The sky is then drawn over the open cells only: its view ray is interpolated across
                // other triangles, which may round a channel by one level. A pixel left out or
                // drawn wrong differs by far more.
                size_t differing = 0;
                for (size_t i = 0; i < culled.rgba.size(); ++i)
                    differing += std::abs(culled.rgba[i] - whole.rgba[i]) > 1 ? 1 : 0;
                EXPECT_EQ(differing, 0u) << view.name << " pitch " << view.pitch << " yaw " << view.yaw
                                         << " at " << hour << " on " << size.name;
            }
        }
    }
    renderer->SetCountFragments(false);
    EXPECT_GT(occluded, 0) << "the walls hid something somewhere";
    EXPECT_GT(culledFragments, 0);
    EXPECT_LT(culledFragments, wholeFragments) << "what the walls hide is not rasterised";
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
