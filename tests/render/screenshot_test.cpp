// Frames rendered offscreen and read back: the look of a morning scene, determinism, culling,
// transparency, instancing and particles.
#include <fstream>
#include <iterator>

#include "engine/render/outline.h"
#include "engine/render/particle_emitter.h"
#include "render_fixture.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;

namespace {

// Draws small scenes and judges the pixels read back: by hue and distance to a reference colour
// where light and fog play a part, by exact or nearly exact values where shapes are unlit.
// BuildMorningScene fills the scene and sets camera and box; At needs that camera to project a
// world point to its pixel, so the build has to come first. Several other tests set up their own
// scene with the sky off, and some read the renderer's frame counters or compare whole frames and
// PNG bytes.
class Screenshot : public render_test::RenderTest {
  protected:
    // A camera at eye height 6 m in front of a green box on a terracotta floor, a morning sky, a
    // warm sun from above and behind the camera, linear fog from 5 to 40 m.
    void BuildMorningScene() {
        camera = AddCamera({0.0f, 1.6f, -6.0f}, {0.0f, 1.0f, 0.0f});
        GameObject* sun = CreateObject("Sun");
        // Steep, and tilted towards +z: once normalised, the top face gets about 0.86 of the light
        // and the front 0.43, which is why the top is expected to look brighter.
        sun->GetTransform().SetForward({0.3f, -1.0f, 0.5f});
        sun->AddComponent<Light>()->intensity = 1.4f;
        RenderSettings::skybox = Material::Sky();
        RenderSettings::skybox->SetFloat("_Exposure", 3.0f);
        RenderSettings::skybox->SetColor("_SkyTint", Color::White());
        RenderSettings::fog = true;
        RenderSettings::fogStartDistance = 5.0f;
        RenderSettings::fogEndDistance = 40.0f;
        RenderSettings::fogColor = kFog;
        AddShape("Floor", Mesh::Plane(), Color::Bytes(200, 100, 70), Vector3::Zero(), {200.0f, 1.0f, 200.0f});
        // Raised by half its height, so it stands on the floor with its top at y = 1 and its front
        // at z = -0.5, the points the tests project.
        box = AddShape("Box", Mesh::Box(), Color::Bytes(40, 110, 60), {0.0f, 0.5f, 0.0f});
    }

    Rgb At(const Frame& f, Vector3 point) const {
        // The result is used as pixel coordinates counted from the top left and cut to whole
        // pixels; the point has to be on screen, as Frame::At does not check.
        const Vector3 p = camera->WorldToScreenPoint(point);
        return f.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static constexpr Color kFog = Color::Bytes(184, 226, 251);
    static constexpr Rgb kFogRgb{184, 226, 251};
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(Screenshot, TheMorningSceneShowsSkyFogAndALitBoxInTheirHues) {
    BuildMorningScene();
    const Frame f = Render(2);
    ASSERT_EQ(f.width, render_test::kWidth);

    const Rgb sky = f.At(640, 40);
    EXPECT_GT(sky.Hue(), 195.0f) << "the sky above is blue " << sky;
    EXPECT_LT(sky.Hue(), 225.0f) << "the sky above is blue " << sky;
    EXPECT_GT(sky.Max(), 180) << "exposure 3 reads as a bright morning " << sky;

    const Rgb nearFloor = f.At(200, 700);
    EXPECT_GT(nearFloor.Hue(), 5.0f) << "the floor at the feet is terracotta " << nearFloor;
    EXPECT_LT(nearFloor.Hue(), 35.0f) << "the floor at the feet is terracotta " << nearFloor;

    const Rgb fog{184, 226, 251};
    // The eye is at (0, 1.6, -6), so this point is about 36.2 m away and linear fog leaves (40 -
    // 36.2) / 35, roughly 0.11, of the floor's own colour.
    const Rgb farFloor = At(f, {3.0f, 0.0f, 30.0f});
    EXPECT_LT(farFloor.DistanceTo(fog), 60)
        << "36 m away the floor has almost faded into the fog " << farFloor;
    EXPECT_LT(farFloor.DistanceTo(fog), nearFloor.DistanceTo(fog)) << "fog grows with distance";

    const Rgb front = At(f, {0.0f, 0.5f, -0.5f});
    EXPECT_GT(front.Hue(), 100.0f) << "the box is bottle green " << front;
    EXPECT_LT(front.Hue(), 170.0f) << "the box is bottle green " << front;
    // Halfway in screen height between the top face's front and back edges, which lands on that
    // face whatever the perspective. The camera stands at x = 0, so column 640 runs through its
    // middle.
    const float topY = 0.5f * (camera->WorldToScreenPoint({0.0f, 1.0f, -0.5f}).y +
                               camera->WorldToScreenPoint({0.0f, 1.0f, 0.5f}).y);
    const Rgb top = f.At(640, static_cast<int>(topY));
    EXPECT_GT(top.Hue(), 100.0f) << "the box's top is the same green " << top;
    EXPECT_GT(top.Max(), front.Max() + 10) << "the sun stands high: the top face is brighter than the front";
}

TEST_F(Screenshot, ANightSkyIsDarkAndBlue) {
    BuildMorningScene();
    RenderSettings::skybox->SetFloat("_Exposure", 0.2f);
    RenderSettings::skybox->SetColor("_SkyTint", Color::Bytes(36, 36, 36));
    const Rgb sky = Render().At(640, 40);
    EXPECT_LT(sky.Max(), 60) << "exposure 0.2 with a dark tint reads as night " << sky;
    EXPECT_GT(sky.b, sky.r + 20) << "a deep evening blue, not black " << sky;
}

TEST_F(Screenshot, EveryFogModeTakesEffectFromTheNextFrame) {
    BuildMorningScene();
    const Vector3 farPoint{3.0f, 0.0f, 30.0f};  // 36 m from the eye
    const Rgb linear = At(Render(), farPoint);
    EXPECT_LT(linear.DistanceTo(kFogRgb), 60) << "linear fog to 40 m has almost swallowed it " << linear;

    RenderSettings::fog = false;
    const Rgb clear = At(Render(), farPoint);
    EXPECT_GT(clear.DistanceTo(kFogRgb), 150) << "without fog the floor keeps its terracotta " << clear;

    RenderSettings::fog = true;
    RenderSettings::fogMode = RenderSettings::FogMode::Exponential;
    RenderSettings::fogDensity = 0.02f;  // e^-0.72: about half the floor's colour left
    const Rgb thin = At(Render(), farPoint);
    // Density times distance is 0.72 here, and squaring a number below 1 makes it smaller, so this
    // mode fogs less. Past 50 m, where the product exceeds 1, the order would turn round.
    RenderSettings::fogMode = RenderSettings::FogMode::ExponentialSquared;
    const Rgb squared = At(Render(), farPoint);  // e^-0.52: a little more of it left
    EXPECT_LT(thin.DistanceTo(kFogRgb), clear.DistanceTo(kFogRgb)) << thin;
    EXPECT_GT(thin.DistanceTo(kFogRgb), linear.DistanceTo(kFogRgb)) << thin;
    EXPECT_GT(squared.DistanceTo(kFogRgb), thin.DistanceTo(kFogRgb)) << squared;
}

TEST_F(Screenshot, TheSameSceneRenderedTwiceGivesIdenticalPngBytes) {
    // Returns the eighth frame as PNG bytes. The burst flies in random directions, so the
    // comparison also covers the random stream.
    auto renderOnce = [this] {
        BuildMorningScene();
        box->GetGameObject().AddComponent<Outline>();
        GameObject* sparks = CreateObject("Sparks");
        sparks->GetTransform().SetPosition({1.0f, 1.0f, -1.0f});
        auto* emitter = sparks->AddComponent<ParticleEmitter>();
        emitter->bursts = {{0.0f, 30}};
        emitter->spread = 180.0f;
        emitter->startSize = 0.15f;
        emitter->startColor = Color::Bytes(250, 220, 80);
        const Frame f = Render(8);
        std::string png;
        EXPECT_TRUE(EncodePng(f.width, f.height, f.pixels, png));
        return png;
    };
    const std::string first = renderOnce();
    // A fresh world, renderer and seed: nothing may carry over from the first run.
    world.reset();
    // The seed SetUp used, so both runs draw the same random numbers.
    Random::Seed(1);
    world = std::make_unique<World>();
    renderer = Renderer::Install(*world);
    ASSERT_NE(renderer, nullptr);
    const std::string second = renderOnce();
    // Two empty strings would compare equal, so that is ruled out first.
    ASSERT_FALSE(first.empty());
    // A plain comparison inside EXPECT_TRUE keeps the whole PNG out of the failure message.
    EXPECT_TRUE(first == second) << "the same state must give the same pixels";

    const std::string path = ::testing::TempDir() + "/trattoria_frame.png";
    Frame f;
    // There was no step since the second run, so this captures the same frame again.
    ASSERT_TRUE(renderer->CaptureFrame(f.width, f.height, f.pixels));
    ASSERT_TRUE(WritePng(path, f.width, f.height, f.pixels));
    // Binary mode, since a text stream may translate line-ending bytes, which the PNG signature
    // itself contains.
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(written == second) << "the file holds exactly the encoded frame";
    EXPECT_EQ(written.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(Screenshot, APngOfTheWrongSizeIsRefused) {
    std::string png;
    // 48 bytes, where 4 * 4 pixels of RGBA need 64.
    EXPECT_FALSE(EncodePng(4, 4, std::vector<uint8_t>(4 * 4 * 3), png)) << "RGB bytes are not RGBA";
    // Zero pixels need zero bytes, so the length matches here and the zero width itself has to be
    // refused.
    EXPECT_FALSE(EncodePng(0, 4, {}, png));
}

struct CullCase {
    const char* name;
    float eyeHeight;
    bool planeVisible;
};
void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

class BackFaces : public render_test::RenderTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(BackFaces, APlaneShowsOnlyFromItsFront) {
    // Both eyes are 3 m from the plane's level, so the two cases differ in the side seen and not
    // in the distance.
    Camera* camera = AddCamera({0.0f, GetParam().eyeHeight, -3.0f}, Vector3::Zero());
    camera->drawSky = false;
    camera->backgroundColor = Color::Black();
    AddShape("Plane", Mesh::Plane(), Color::Bytes(255, 255, 255), Vector3::Zero(), {4.0f, 1.0f, 4.0f})
        ->material->unlit = true;
    const Rgb centre = Render().At(640, 360);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(centre, (GetParam().planeVisible ? Rgb{255, 255, 255} : Rgb{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Screenshot, BackFaces,
                         ::testing::Values(CullCase{"FromAbove", 3.0f, true},
                                           CullCase{"FromBelow", -3.0f, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Screenshot, TransparentBoxesBlendFarthestFirst) {
    Camera* eye = AddCamera({0.0f, 0.0f, -5.0f}, Vector3::Zero());
    eye->drawSky = false;
    eye->backgroundColor = Color::Black();
    // Registered near first: the renderer must still draw the far one first.
    MeshRenderer* nearBox = AddShape("Near", Mesh::Box(), Color(1.0f, 0.0f, 0.0f, 0.5f), {0.0f, 0.0f, 0.0f});
    MeshRenderer* farBox = AddShape("Far", Mesh::Box(), Color(0.0f, 1.0f, 0.0f, 0.5f), {0.0f, 0.0f, 2.0f});
    nearBox->material->unlit = true;
    farBox->material->unlit = true;
    const Rgb c = Render().At(640, 360);
    // red * 0.5 + (green * 0.5 + black * 0.5) * 0.5
    EXPECT_NEAR(c.r, 128, 2) << c;
    // Green is halved once by its own alpha and again by the red over it: 255 * 0.25 is about 64.
    // Drawn near first, red and green would swap these values.
    EXPECT_NEAR(c.g, 64, 2) << c;
    EXPECT_EQ(c.b, 0) << c;
}

TEST_F(Screenshot, AThousandBoxesAreOneInstancedDrawCallAndLookTheSameDrawnOneByOne) {
    Camera* eye = AddCamera({0.0f, 30.0f, -20.0f}, {0.0f, 0.0f, 12.0f});
    eye->drawSky = false;
    GameObject* sun = CreateObject("Sun");
    sun->GetTransform().SetForward({0.3f, -1.0f, 0.5f});
    sun->AddComponent<Light>();
    auto mesh = Mesh::Box();
    auto brick = Material::Create(Color::Bytes(180, 90, 60));
    auto wood = Material::Create(Color::Bytes(90, 60, 40));
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = CreateObject("Box");
        // A grid of 40 columns and 25 rows, one unit apart; at 0.8 scale the boxes leave gaps of
        // 0.2.
        o->GetTransform().SetPosition({static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40)});
        o->GetTransform().SetLocalScale(Vector3::One() * 0.8f);
        // The materials alternate, so a batch that broke at each material change would show up in
        // the counts below.
        o->AddComponent<MeshRenderer>(mesh, i % 2 ? brick : wood);
    }
    const Frame instanced = Render();
    // A copy, since the counters describe the last frame and another is rendered below.
    const Renderer::FrameStats stats = renderer->LastFrame();
    EXPECT_EQ(stats.instances, 1000);
    EXPECT_EQ(stats.batches, 1) << "one mesh, two materials: one batch";
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 12000);

    renderer->SetInstancing(false);
    const Frame oneByOne = Render();
    EXPECT_EQ(renderer->LastFrame().batches, 1000);
    EXPECT_TRUE(instanced.pixels == oneByOne.pixels) << "instancing changes the cost, never the picture";
}

TEST_F(Screenshot, ParticlesShowAsDiscsUntilTheyDie) {
    Camera* eye = AddCamera({0.0f, 1.0f, -3.0f}, {0.0f, 1.0f, 0.0f});
    eye->drawSky = false;
    eye->backgroundColor = Color::Black();
    GameObject* o = CreateObject("Sparks");
    o->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* emitter = o->AddComponent<ParticleEmitter>();
    emitter->bursts = {{0.0f, 20}};
    emitter->spread = 180.0f;
    emitter->startSpeed = 0.5f;
    emitter->lifetime = 0.5f;
    // Start and end are equal, so size and colour hold for the whole life and the count can look
    // for one exact colour.
    emitter->startSize = emitter->endSize = 0.3f;
    emitter->startColor = emitter->endColor = Color::Bytes(255, 0, 255);
    auto countMagenta = [](const Frame& f) {
        int n = 0;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) n += f.At(x, y) == Rgb{255, 0, 255} ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(countMagenta(Render(5)), 500) << "twenty 0.3 m discs 3 m away";
    // 35 frames in total, 0.58 s, past the 0.5 s lifetime.
    EXPECT_EQ(countMagenta(Render(30)), 0) << "half a second later they are gone";
}

TEST_F(Screenshot, TheFrameFollowsTheScreenSize) {
    AddCamera({0.0f, 1.0f, -3.0f}, Vector3::Zero());
    // The renderer was installed at 1280 by 720, so the next frame has to pick up the new size.
    Screen::SetSize(640, 360);
    const Frame f = Render();
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 360);
}

}  // namespace
