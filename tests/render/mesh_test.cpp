// The procedural shapes are closed, wound outwards and flat-shaded; bad mesh data is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/mesh.h"

using namespace engine;

namespace {

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    float minVolume, maxVolume;  // cubic metres
    Vector3 halfExtent;          // the bounds must fit +-this
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// Signed volume by the divergence theorem: positive only when every face is wound outwards.
float SignedVolume(const Mesh& m) {
    float v = 0.0f;
    const auto& p = m.Positions();
    const auto& i = m.Indices();
    for (size_t t = 0; t < i.size(); t += 3) v += Dot(p[i[t]], Cross(p[i[t + 1]], p[i[t + 2]]));
    return v / 6.0f;
}

// Positions rounded to 0.1 mm, so that corners computed on two faces compare equal.
std::tuple<long, long, long> Key(Vector3 v) {
    return {std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreClosedWoundOutwardsAndFlatShaded) {
    const auto mesh = GetParam().make();
    ASSERT_TRUE(mesh);
    const auto& p = mesh->Positions();
    const auto& n = mesh->Normals();
    const auto& idx = mesh->Indices();
    ASSERT_GT(idx.size(), 0u);

    // Every edge a -> b of one triangle is met as b -> a by exactly one other: no holes, and the
    // neighbours agree on the winding.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t t = 0; t < idx.size(); t += 3) {
        for (int e = 0; e < 3; ++e) ++edges[{Key(p[idx[t + e]]), Key(p[idx[t + (e + 1) % 3]])}];
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "an edge used twice the same way";
        const auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(back != edges.end() && back->second == 1) << "an open edge";
    }

    // Each triangle's stored normal is its face's, of unit length, pointing away from the centre.
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        const Vector3 face = Cross(b - a, c - a);
        if (face.Length() < 1e-6f) continue;  // a sliver at a pole
        for (int k = 0; k < 3; ++k) {
            const Vector3 stored = n[idx[t + k]];
            EXPECT_NEAR(stored.Length(), 1.0f, 1e-4f);
            EXPECT_GT(Dot(stored, face.Normalized()), 0.9999f)
                << "flat: the vertex normal is the face normal";
        }
        EXPECT_GT(Dot(face, (a + b + c) / 3.0f), 0.0f) << "the front faces outwards";
    }

    const float volume = SignedVolume(*mesh);
    EXPECT_GE(volume, GetParam().minVolume - 1e-4f);
    EXPECT_LE(volume, GetParam().maxVolume + 1e-4f);
    const Vector3 h = GetParam().halfExtent;
    EXPECT_NEAR(mesh->BoundsMax().y, h.y, 1e-4f);
    EXPECT_NEAR(mesh->BoundsMin().y, -h.y, 1e-4f);
    EXPECT_LE(mesh->BoundsMax().x, h.x + 1e-4f);
    EXPECT_GE(mesh->BoundsMin().z, -h.z - 1e-4f);
}

constexpr float kOctagon = 0.5f * 8 * 0.25f * 0.70710678f;  // area of an octagon of circumradius 0.5
constexpr float kSphere = 4.0f / 3.0f * 3.14159265f * 0.125f;
constexpr float kCapsule = 3.14159265f * 0.25f * 1.0f + kSphere;  // radius 0.5, height 2

INSTANTIATE_TEST_SUITE_P(
    Mesh, Shapes,
    ::testing::Values(
        ShapeCase{"Box", [] { return Mesh::Box(); }, 1.0f, 1.0f, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Cylinder", [] { return Mesh::Cylinder(8); }, kOctagon, kOctagon, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Cone", [] { return Mesh::Cone(8); }, kOctagon / 3, kOctagon / 3, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Sphere", [] { return Mesh::Sphere(6, 10); }, 0.6f * kSphere, kSphere, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Capsule",
                  [] { return Mesh::Capsule(0.5f, 2.0f, 3, 10); },
                  0.8f * kCapsule,
                  kCapsule,
                  {0.5f, 1.0f, 0.5f}},
        ShapeCase{"StubbyCapsule",
                  [] { return Mesh::Capsule(0.5f, 0.2f, 2, 6); },
                  0.4f * kSphere,
                  kSphere,
                  {0.5f, 0.5f, 0.5f}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Mesh, APlaneFacesUpAndACustomTriangleGetsItsFaceNormal) {
    const auto plane = Mesh::Plane();
    ASSERT_EQ(plane->TriangleCount(), 2u);
    for (const Vector3& n : plane->Normals()) EXPECT_EQ(n, Vector3::Up());

    // Corners clockwise seen from -Z (in front of the triangle, looking along +Z).
    const auto tri = Mesh::FromTriangles({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(tri);
    EXPECT_EQ(tri->Normals()[0], Vector3::Back()) << "the front faces the viewer at -Z";
}

TEST(Mesh, ABoxBuildsOnlyTheFacesAskedFor) {
    // Each face bit names the side its outward normal points to.
    const struct {
        uint8_t bit;
        Vector3 normal;
    } faces[] = {{engine::kBoxMinX, Vector3::Left()}, {engine::kBoxMaxX, Vector3::Right()},
                 {engine::kBoxMinY, Vector3::Down()}, {engine::kBoxMaxY, Vector3::Up()},
                 {engine::kBoxMinZ, Vector3::Back()}, {engine::kBoxMaxZ, Vector3::Forward()}};
    for (const auto& f : faces) {
        const auto open = Mesh::Box(static_cast<uint8_t>(engine::kBoxAllFaces & ~f.bit));
        EXPECT_EQ(open->TriangleCount(), 10u);
        EXPECT_EQ(open->Parts().size(), 5u);
        for (const Vector3& n : open->Normals()) EXPECT_NE(n, f.normal);
        const auto one = Mesh::Box(f.bit);
        ASSERT_EQ(one->TriangleCount(), 2u);
        EXPECT_EQ(one->Normals()[0], f.normal);
    }
}

TEST(Mesh, RefusesDataThatDoesNotDescribeWholeTriangles) {
    auto mesh = Mesh::Box();
    const uint64_t version = mesh->Version();
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    LogCapture log;
    EXPECT_FALSE(mesh->SetData(three, {Vector3::Up()}, {0, 1, 2})) << "one normal per position";
    EXPECT_FALSE(mesh->SetData(three, three, {0, 1})) << "a partial triangle";
    EXPECT_FALSE(mesh->SetData(three, three, {0, 1, 3})) << "an index past the positions";
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(mesh->Version(), version);
    EXPECT_EQ(mesh->TriangleCount(), 12u) << "a refused update keeps the old box";
    EXPECT_EQ(Mesh::FromTriangles({{0, 0, 0}, {1, 0, 0}}), nullptr);

    EXPECT_TRUE(mesh->SetData(three, three, {0, 1, 2}));
    EXPECT_GT(mesh->Version(), version) << "a new version makes the renderer upload again";
}

}  // namespace
