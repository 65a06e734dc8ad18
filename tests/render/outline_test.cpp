// The outline of a framed station: a crisp ring around the silhouette, never inside it.
#include "engine/render/outline.h"
#include "render_fixture.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlack{0, 0, 0};

struct Rect {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int count = 0;
};

Rect PixelsOf(const Frame& f, Rgb colour) {
    Rect r;
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            if (!(f.At(x, y) == colour)) continue;
            r.x0 = std::min(r.x0, x);
            r.y0 = std::min(r.y0, y);
            r.x1 = std::max(r.x1, x);
            r.y1 = std::max(r.y1, y);
            ++r.count;
        }
    }
    return r;
}

struct RingCase {
    const char* name;
    int width, height;
    float ringWidth;  // pixels: 3 at 720 lines, scaled with the height
};
void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.name;
}

class OutlineTest : public render_test::RenderTest {
  protected:
    // An unlit red cube face-on in front of a black background: its silhouette is a filled square.
    MeshRenderer* BuildFaceOnBox() {
        Camera* camera = AddCamera({0.0f, 0.0f, -5.0f}, Vector3::Zero());
        camera->drawSky = false;
        camera->backgroundColor = Color::Black();
        MeshRenderer* box = AddShape("Box", Mesh::Box(), Color::Red(), Vector3::Zero());
        box->material->unlit = true;
        return box;
    }
};

class OutlineRing : public OutlineTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(OutlineRing, RingsTheSilhouetteOutsideOnlyAtTheScaledWidth) {
    const RingCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    MeshRenderer* box = BuildFaceOnBox();
    Outline* outline = box->GetGameObject().AddComponent<Outline>();
    outline->SetEnabled(false);
    const Frame plain = Render();
    const Rect s = PixelsOf(plain, kRed);
    ASSERT_GT(s.count, 0);
    ASSERT_EQ(s.count, (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1)) << "a face-on cube is a filled square";
    EXPECT_EQ(PixelsOf(plain, kGreen).count, 0) << "a disabled outline draws nothing";

    outline->SetEnabled(true);
    const Frame framed = Render();
    // Never inside, and nothing but the ring changes.
    for (int y = 0; y < framed.height; ++y) {
        for (int x = 0; x < framed.width; ++x) {
            const Rgb before = plain.At(x, y), after = framed.At(x, y);
            if (before == kRed) {
                ASSERT_EQ(after, kRed) << "inside the silhouette at " << x << ", " << y;
            } else if (!(after == before)) {
                ASSERT_EQ(after, kGreen) << "only the ring changes, at " << x << ", " << y;
            }
        }
    }
    // Straight out from the middle of each edge: the whole pixels of the width in green, then the
    // background.
    const int ringPixels = static_cast<int>(c.ringWidth);
    const int midX = (s.x0 + s.x1) / 2, midY = (s.y0 + s.y1) / 2;
    const struct {
        int x, y, dx, dy;
    } edges[] = {{s.x1, midY, 1, 0}, {s.x0, midY, -1, 0}, {midX, s.y1, 0, 1}, {midX, s.y0, 0, -1}};
    for (const auto& e : edges) {
        for (int step = 1; step <= ringPixels; ++step) {
            EXPECT_EQ(framed.At(e.x + e.dx * step, e.y + e.dy * step), kGreen) << "ring pixel " << step;
        }
        EXPECT_EQ(framed.At(e.x + e.dx * (ringPixels + 1), e.y + e.dy * (ringPixels + 1)), kBlack)
            << "beyond the ring";
    }
    // The corners are rounded: off a corner the ring reaches as far as the width, not further.
    for (int k = 1; k <= ringPixels; ++k) {
        const bool inRing = 2.0f * static_cast<float>(k * k) <= c.ringWidth * c.ringWidth;
        EXPECT_EQ(framed.At(s.x1 + k, s.y1 + k), inRing ? kGreen : kBlack) << k << " pixels off the corner";
    }
}

INSTANTIATE_TEST_SUITE_P(Outline, OutlineRing,
                         ::testing::Values(RingCase{"At720Lines", 1280, 720, 3.0f},
                                           RingCase{"At1080Lines", 1920, 1080, 4.5f},
                                           RingCase{"At360Lines", 640, 360, 1.5f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(OutlineTest, AnOutlineOnAParentRingsItsChildrenInItsOwnColour) {
    MeshRenderer* body = BuildFaceOnBox();
    body->material->color = Color::White();
    GameObject* station = CreateObject("Station");
    body->GetTransform().SetParent(&station->GetTransform());
    station->AddComponent<Outline>()->color = Color::Red();  // the trash's refusal colour
    const Frame f = Render();
    const Rect white = PixelsOf(f, {255, 255, 255});
    ASSERT_GT(white.count, 0);
    EXPECT_EQ(f.At(white.x1 + 2, (white.y0 + white.y1) / 2), kRed);
    EXPECT_EQ(PixelsOf(f, kGreen).count, 0);
}

TEST_F(OutlineTest, TheRingFollowsAnObjectThatMovesAndShrinksBetweenFrames) {
    // Last frame's bigger silhouette must leave nothing behind: the ring of this frame is read from
    // a mask that is clear all round the area it draws.
    Screen::SetSize(640, 360);
    MeshRenderer* box = BuildFaceOnBox();
    box->GetGameObject().AddComponent<Outline>();
    box->GetTransform().SetLocalScale({2.5f, 2.5f, 2.5f});
    Render();
    box->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
    box->GetTransform().SetPosition({0.8f, 0.3f, 0.0f});
    const Frame f = Render();
    const Rect s = PixelsOf(f, kRed);
    ASSERT_GT(s.count, 0);
    // Every green pixel lies within the ring width (1.5 px at 360 lines) of a red one.
    const float reach2 = 2.0f * 2.0f;
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            if (!(f.At(x, y) == kGreen)) continue;
            float best = 1e9f;
            for (int v = std::max(0, y - 3); v <= std::min(f.height - 1, y + 3); ++v)
                for (int u = std::max(0, x - 3); u <= std::min(f.width - 1, x + 3); ++u)
                    if (f.At(u, v) == kRed)
                        best = std::min(best, static_cast<float>((u - x) * (u - x) + (v - y) * (v - y)));
            ASSERT_LE(best, reach2) << "a stray outline pixel at " << x << ", " << y
                                    << ", away from the silhouette";
        }
    }
}

}  // namespace
