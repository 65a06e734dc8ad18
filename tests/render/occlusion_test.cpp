// The occlusion picture on its own: what a wall hides, what it must never hide.
#include "engine/render/occlusion.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/render/mesh.h"

namespace {
using engine::Matrix4;
using engine::OcclusionBuffer;
using engine::Quaternion;
using engine::Vector3;

const Vector3 kLo{-0.5f, -0.5f, -0.5f};
const Vector3 kHi{0.5f, 0.5f, 0.5f};

Matrix4 Box(Vector3 centre, Vector3 size) {
    return Matrix4::TRS(centre, Quaternion::Identity(), size);
}

// An eye at `eye` looking along +z: GL's view space looks down -z, hence the mirror.
Matrix4 ViewProjection(Vector3 eye, bool orthographic = false) {
    Matrix4 mirror;
    mirror.m[2][2] = -1.0f;
    const Matrix4 projection = orthographic ? Matrix4::Orthographic(-8.0f, 8.0f, -4.5f, 4.5f, 0.1f, 100.0f)
                                            : Matrix4::Perspective(60.0f, 16.0f / 9.0f, 0.1f, 100.0f);
    return projection * mirror * Matrix4::Translation(eye * -1.0f);
}

OcclusionBuffer WithWalls(std::initializer_list<Matrix4> walls, Vector3 eye = {}, bool orthographic = false) {
    OcclusionBuffer b;
    b.Begin(ViewProjection(eye, orthographic), eye, {0.0f, 0.0f, 1.0f}, orthographic);
    for (const Matrix4& w : walls) b.AddBox(w, kLo, kHi);
    return b;
}

// A wall 4 m wide, 3 m high and 0.2 m thick, 5 m in front of the eye.
const Matrix4 kWall = Box({0.0f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.2f});

struct Case {
    const char* what;
    Vector3 centre, size;
    bool visible;
};

class BehindAWall : public ::testing::TestWithParam<Case> {};

TEST_P(BehindAWall, OnlyWhatTheWallWhollyHidesIsLeftOut) {
    const Case& c = GetParam();
    const OcclusionBuffer b = WithWalls({kWall});
    EXPECT_EQ(b.Occluders(), 1);
    EXPECT_GT(b.CoveredCells(), 0);
    EXPECT_EQ(b.IsVisible(Box(c.centre, c.size), kLo, kHi), c.visible) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Occlusion, BehindAWall,
    ::testing::Values(Case{"a crate behind the wall", {0.0f, 0.0f, 8.0f}, {1.0f, 1.0f, 1.0f}, false},
                      Case{"a crate in front of it", {0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, true},
                      Case{"a crate beside it", {6.0f, 0.0f, 8.0f}, {1.0f, 1.0f, 1.0f}, true},
                      Case{"a crate taller than the wall", {0.0f, 0.0f, 8.0f}, {1.0f, 6.0f, 1.0f}, true},
                      Case{"a poster flat on its face", {0.0f, 0.0f, 4.89f}, {1.0f, 1.0f, 0.01f}, true},
                      Case{"the wall itself", {0.0f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.2f}, true},
                      Case{"a plank reaching behind the eye", {0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 20.0f}, true},
                      Case{"a crate behind the eye: nothing of it is in view",
                           {0.0f, 0.0f, -8.0f},
                           {1.0f, 1.0f, 1.0f},
                           false}));

TEST(Occlusion, ARoofReachingBehindTheEyeIsHiddenByTheCeilingUnderIt) {
    // Both run far behind the eye; only the roof's part inside the view counts, and the ceiling
    // is in front of all of it. Under the ceiling, a lamp hanging from it shows.
    const OcclusionBuffer b = WithWalls({Box({0.0f, 2.1f, 5.0f}, {40.0f, 0.2f, 50.0f})});
    EXPECT_FALSE(b.IsVisible(Box({0.0f, 2.75f, 5.0f}, {40.0f, 0.5f, 50.0f}), kLo, kHi));
    EXPECT_TRUE(b.IsVisible(Box({0.0f, 1.8f, 6.0f}, {0.4f, 0.4f, 0.4f}), kLo, kHi));
    EXPECT_TRUE(b.IsVisible(Box({0.0f, 1.0f, 5.0f}, {40.0f, 0.2f, 50.0f}), kLo, kHi))
        << "a slab under the ceiling, reaching the near plane in view";
}

TEST(Occlusion, ACrateSeenThroughTheGapBetweenTwoWallsStaysVisible) {
    const OcclusionBuffer b = WithWalls(
        {Box({-2.1f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.2f}), Box({2.1f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.2f})});
    EXPECT_TRUE(b.IsVisible(Box({0.0f, 0.0f, 10.0f}, {0.3f, 0.3f, 0.3f}), kLo, kHi));
    EXPECT_FALSE(b.IsVisible(Box({-2.0f, 0.0f, 10.0f}, {0.3f, 0.3f, 0.3f}), kLo, kHi));
}

TEST(Occlusion, WallsThatMeetHideWhatStandsBehindTheirSeamAndAHairlineGapShowsIt) {
    // The seam falls inside cells neither wall covers alone; a gap of three pixels at 1024 x 576
    // (a centimetre a pixel at 5 m) must keep what is behind it.
    auto crateBehind = [](float seamRightFrom) {
        const OcclusionBuffer b =
            WithWalls({Box({-1.9815f, 0.0f, 5.0f}, {4.037f, 3.0f, 0.2f}),
                       Box({(seamRightFrom + 4.0f) * 0.5f, 0.0f, 5.0f}, {4.0f - seamRightFrom, 3.0f, 0.2f})});
        return b.IsVisible(Box({0.05f, 0.0f, 10.0f}, {0.3f, 0.3f, 0.3f}), kLo, kHi);
    };
    EXPECT_FALSE(crateBehind(0.037f)) << "walls meeting at x = 0.037";
    EXPECT_TRUE(crateBehind(0.067f)) << "three centimetres apart";
}

TEST(Occlusion, ADiagonalPlankIsJudgedByItsFacesNotItsScreenBox) {
    // Two walls leave the upper left open; a plank running diagonally behind them reaches neither
    // into that corner, though its screen box does. A crate there shows.
    const OcclusionBuffer b = WithWalls(
        {Box({0.0f, -1.0f, 5.0f}, {8.0f, 4.0f, 0.2f}), Box({2.0f, 2.0f, 5.0f}, {4.0f, 2.0f, 0.2f})});
    const Matrix4 plank =
        Matrix4::TRS({0.0f, 0.0f, 10.0f}, Quaternion::Euler(0.0f, 0.0f, 45.0f), {8.5f, 0.3f, 0.3f});
    EXPECT_FALSE(b.IsVisible(plank, kLo, kHi));
    EXPECT_TRUE(b.IsVisible(Box({-2.5f, 2.5f, 10.0f}, {0.3f, 0.3f, 0.3f}), kLo, kHi));
}

TEST(Occlusion, CellsReachingPastTheScreensEdgeNeedOnlyTheirPixelsOnIt) {
    // 1028 x 580: the last column and row of cells are half off the screen. A wall ending exactly
    // at the right edge (16:9 at 60 degrees: 5.029 m either side at its face, 4.9 m ahead) covers them.
    const Vector3 eye{};
    OcclusionBuffer b;
    b.SetViewport(1028, 580);
    EXPECT_EQ(b.Width(), 129);
    EXPECT_EQ(b.Height(), 73);
    b.Begin(ViewProjection(eye), eye, {0.0f, 0.0f, 1.0f}, false);
    b.AddBox(Box({-0.4853f, 0.0f, 5.0f}, {11.0294f, 8.0f, 0.2f}), kLo, kHi);
    EXPECT_FALSE(b.IsVisible(Box({10.06f, 0.0f, 10.0f}, {0.3f, 0.3f, 0.3f}), kLo, kHi));
}

TEST(Occlusion, ABoxWithItsFrontLeftOpenHidesNothing) {
    const Vector3 eye{};
    const Matrix4 crate = Box({0.0f, 0.0f, 8.0f}, {1.0f, 1.0f, 1.0f});
    for (const auto& [faces, hides] : {std::pair{engine::kBoxAllFaces, true},
                                       std::pair{uint8_t(engine::kBoxAllFaces & ~engine::kBoxMinZ), false},
                                       std::pair{uint8_t(engine::kBoxAllFaces & ~engine::kBoxMaxZ), true}}) {
        OcclusionBuffer b;
        b.Begin(ViewProjection(eye), eye, {0.0f, 0.0f, 1.0f}, false);
        b.AddBox(kWall, kLo, kHi, faces);
        EXPECT_EQ(b.IsVisible(crate, kLo, kHi), !hides) << "faces " << int(faces);
    }
}

TEST(Occlusion, FromInsideABoxItsWallsHideNothing) {
    // The GL culls the faces turned away, so standing in a box the world outside it shows.
    const OcclusionBuffer b = WithWalls({Box({0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f})});
    EXPECT_EQ(b.CoveredCells(), 0);
    EXPECT_TRUE(b.IsVisible(Box({0.0f, 0.0f, 20.0f}, {1.0f, 1.0f, 1.0f}), kLo, kHi));
}

TEST(Occlusion, AFloorRunningUnderTheEyeStillHidesWhatLiesBeneathIt) {
    // The slab starts behind the eye: only its part in front of the near plane is drawn.
    const Vector3 eye{0.0f, 1.6f, 0.0f};
    const OcclusionBuffer b = WithWalls({Box({0.0f, -0.1f, 5.0f}, {20.0f, 0.2f, 30.0f})}, eye);
    EXPECT_GT(b.CoveredCells(), 0);
    EXPECT_FALSE(b.IsVisible(Box({0.0f, -1.0f, 6.0f}, {1.0f, 1.0f, 1.0f}), kLo, kHi))
        << "a pipe under the floor";
    EXPECT_TRUE(b.IsVisible(Box({0.0f, 0.5f, 6.0f}, {1.0f, 1.0f, 1.0f}), kLo, kHi)) << "a crate on it";
}

TEST(Occlusion, AnOrthographicViewHidesWhatStandsBehindAsWell) {
    const OcclusionBuffer b = WithWalls({kWall}, {}, true);
    EXPECT_FALSE(b.IsVisible(Box({0.0f, 0.0f, 8.0f}, {1.0f, 1.0f, 1.0f}), kLo, kHi));
    EXPECT_TRUE(b.IsVisible(Box({0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}), kLo, kHi));
}

TEST(Occlusion, WithoutOccludersEverythingIsVisible) {
    const OcclusionBuffer b = WithWalls({});
    EXPECT_EQ(b.Occluders(), 0);
    EXPECT_TRUE(b.IsVisible(Box({0.0f, 0.0f, 8.0f}, {1.0f, 1.0f, 1.0f}), kLo, kHi));
}

// Cells of the screen the rectangles cover (cell centres inside one of them).
int OpenCells(const OcclusionBuffer& b, int& rects) {
    float r[256][4];
    rects = b.OpenRects(r, 256);
    int cells = 0;
    for (int j = 0; j < b.Height(); ++j) {
        for (int i = 0; i < b.Width(); ++i) {
            const float x = (static_cast<float>(i) + 0.5f) / b.Width() * 2.0f - 1.0f;
            const float y = (static_cast<float>(j) + 0.5f) / b.Height() * 2.0f - 1.0f;
            for (int k = 0; k < rects; ++k) {
                if (x > r[k][0] && x < r[k][2] && y > r[k][1] && y < r[k][3]) {
                    ++cells;
                    break;
                }
            }
        }
    }
    return cells;
}

TEST(Occlusion, TheSkyIsDrawnOverEveryCellTheWallsLeaveOpenAndNoOther) {
    const int kAll = OcclusionBuffer().Width() * OcclusionBuffer().Height();
    int rects = 0;
    EXPECT_EQ(OpenCells(WithWalls({}), rects), kAll);
    EXPECT_EQ(rects, 1) << "nothing in the way: one rectangle, the screen";

    const OcclusionBuffer wall = WithWalls({kWall});
    EXPECT_EQ(OpenCells(wall, rects), kAll - wall.CoveredCells());
    EXPECT_GT(rects, 0);

    // A wall beyond the far plane is not drawn: the sky must show where it stands.
    const OcclusionBuffer far = WithWalls({Box({0.0f, 0.0f, 150.0f}, {400.0f, 300.0f, 1.0f})});
    EXPECT_GT(far.CoveredCells(), 0);
    EXPECT_EQ(OpenCells(far, rects), kAll);

    float one[1][4];
    EXPECT_EQ(
        WithWalls({Box({-2.1f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.2f}), Box({2.1f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.2f})})
            .OpenRects(one, 1),
        -1)
        << "more rectangles than room for them: the caller draws the whole screen";
}

}  // namespace
