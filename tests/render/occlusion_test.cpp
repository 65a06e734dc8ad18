// The occlusion picture on its own: what a wall hides, what it must never hide.
#include "engine/render/occlusion.h"

#include <gtest/gtest.h>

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
                      Case{"a crate behind the eye", {0.0f, 0.0f, -8.0f}, {1.0f, 1.0f, 1.0f}, true}));

TEST(Occlusion, ACrateSeenThroughTheGapBetweenTwoWallsStaysVisible) {
    const OcclusionBuffer b = WithWalls(
        {Box({-2.1f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.2f}), Box({2.1f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.2f})});
    EXPECT_TRUE(b.IsVisible(Box({0.0f, 0.0f, 10.0f}, {0.3f, 0.3f, 0.3f}), kLo, kHi));
    EXPECT_FALSE(b.IsVisible(Box({-2.0f, 0.0f, 10.0f}, {0.3f, 0.3f, 0.3f}), kLo, kHi));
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

}  // namespace
