// How opaque pixels are shaded: rooms merged for the pixel test, objects classed by where they
// stand against the rooms and the fog, and the classed frame matching the frame that asks per pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- Merging room boxes
struct MergeCase {
    std::string name;
    std::vector<std::pair<Vector3, Vector3>> boxes;
    int merged;  // boxes left
};

class MergeRooms : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeRooms, LeavesTheSamePointsInsideWithFewerBoxes) {
    const MergeCase& c = GetParam();
    ShadingRooms rooms;
    for (const auto& [lo, hi] : c.boxes) {
        rooms.boxMin[rooms.boxCount] = lo;
        rooms.boxMax[rooms.boxCount] = hi;
        ++rooms.boxCount;
    }
    const ShadingRooms before = rooms;
    rooms.MergeRoomBoxes();
    EXPECT_EQ(rooms.boxCount, c.merged);
    auto inside = [](const ShadingRooms& r, Vector3 p) {
        for (int i = 0; i < r.boxCount; ++i) {
            if (r.boxMin[i].x <= p.x && p.x <= r.boxMax[i].x && r.boxMin[i].y <= p.y &&
                p.y <= r.boxMax[i].y && r.boxMin[i].z <= p.z && p.z <= r.boxMax[i].z) {
                return true;
            }
        }
        return false;
    };
    // A grid through and around every box: each point inside before is inside after, and no other.
    for (float x = -1.25f; x <= 12.0f; x += 0.5f) {
        for (float y = -0.75f; y <= 4.0f; y += 0.5f) {
            for (float z = -1.25f; z <= 12.0f; z += 0.5f) {
                ASSERT_EQ(inside(before, {x, y, z}), inside(rooms, {x, y, z}))
                    << "at " << x << ", " << y << ", " << z;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shading, MergeRooms,
    ::testing::Values(
        // The restaurant's plan: a dining room across the front, a kitchen and a staff room behind.
        MergeCase{"ThreeRoomsThatTileTheBuilding",
                  {{{0, 0, 0}, {10, 3, 6}}, {{0, 0, 5.9f}, {4, 3, 10}}, {{3.9f, 0, 5.9f}, {10, 3, 10}}},
                  1},
        MergeCase{"AnLShapeStaysTwoBoxes", {{{0, 0, 0}, {10, 3, 6}}, {{0, 0, 6}, {4, 3, 10}}}, 2},
        MergeCase{"ABoxInsideAnotherIsDropped", {{{0, 0, 0}, {10, 3, 10}}, {{2, 0, 2}, {4, 3, 4}}}, 1},
        MergeCase{"RoomsWithAGapStayApart", {{{0, 0, 0}, {4, 3, 4}}, {{5, 0, 0}, {9, 3, 4}}}, 2},
        MergeCase{"NoRooms", {}, 0}),
    [](const auto& c) { return c.param.name; });

// ---------------------------------------------------------------- Classing objects
class Classing : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject* eye = CreateObject("Camera");
        eye->GetTransform().SetPosition({5.0f, 1.6f, -8.0f});  // in the street, facing the room
        camera = eye->AddComponent<Camera>();
        // One room 10 x 3 x 10 from the origin; linear fog from 20 m.
        rooms.boxCount = 1;
        rooms.boxMin[0] = {0.0f, 0.0f, 0.0f};
        rooms.boxMax[0] = {10.0f, 3.0f, 10.0f};
        rooms.fog = true;
        rooms.linearFog = true;
        rooms.fogStart = 20.0f;
    }

    MeshRenderer* Add(const std::shared_ptr<Mesh>& mesh, Vector3 position, Vector3 scale) {
        GameObject* o = CreateObject("Thing");
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetLocalScale(scale);
        return o->AddComponent<MeshRenderer>(mesh, Material::Create(Color::White()));
    }

    void Build() {
        list.Build(RenderRegistry::Of(world).Renderers(), RenderView::FromCamera(*camera), true, &rooms);
    }

    // The opaque batches of one mesh (each test gives every object a mesh of its own).
    std::vector<DrawBatch> BatchesOf(const Mesh& mesh) const {
        std::vector<DrawBatch> out;
        for (const DrawBatch& b : list.Opaque()) {
            if (b.mesh == &mesh) out.push_back(b);
        }
        return out;
    }

    World world;
    Camera* camera = nullptr;
    ShadingRooms rooms;
    DrawList list;
};

TEST_F(Classing, ObjectsOnOneSideOfEveryRoomEdgeAndNearerThanTheFogAreShadedPlain) {
    auto inside = Mesh::Sphere(), outside = Mesh::Cylinder(), far = Mesh::Cone(), across = Mesh::Capsule();
    Add(inside, {5.0f, 1.0f, 6.0f}, Vector3::One());
    Add(outside, {5.0f, 1.0f, -3.0f}, Vector3::One());
    Add(far, {5.0f, 1.0f, 60.0f}, Vector3::One());
    Add(across, {10.0f, 1.0f, 6.0f}, Vector3::One());  // round and across the room's side wall
    Build();
    struct Expect {
        const Mesh* mesh;
        Shading shading;
        bool inRoom;
        const char* what;
    };
    const Expect expected[] = {
        {inside.get(), Shading::Plain, true, "a ball in the room: the room's light, no test, no fog"},
        {outside.get(), Shading::Plain, false,
         "a post just outside: the street's light, nearer than the fog"},
        {far.get(), Shading::Fogged, false, "a cone 60 m away: fogged, no room test"},
        {across.get(), Shading::PerPixel, false, "a round shape across the wall: every pixel asks"},
    };
    for (const Expect& e : expected) {
        const std::vector<DrawBatch> batches = BatchesOf(*e.mesh);
        ASSERT_EQ(batches.size(), 1u) << e.what;
        EXPECT_EQ(batches[0].shading, e.shading) << e.what;
        EXPECT_EQ(batches[0].inRoom, e.inRoom) << e.what;
        EXPECT_EQ(batches[0].indexCount, 0u) << e.what << " (drawn whole)";
    }
    for (size_t i = 1; i < list.Opaque().size(); ++i) {
        EXPECT_LE(list.Opaque()[i - 1].shading, list.Opaque()[i].shading) << "plain batches first";
    }

    rooms.linearFog = false;  // exponential fog reaches every distance
    Build();
    EXPECT_EQ(BatchesOf(*inside)[0].shading, Shading::Fogged);
}

TEST_F(Classing, AWallAcrossTheRoomsEdgeIsShadedFaceByFace) {
    auto box = Mesh::Box();
    // The front wall, 20 cm thick, half in the room: 10 m wide, so it runs past both side walls.
    Add(box, {5.0f, 1.5f, 0.0f}, {12.0f, 3.0f, 0.2f});
    Build();
    const std::vector<DrawBatch> batches = BatchesOf(*box);
    ASSERT_EQ(batches.size(), 6u) << "one batch a face";
    int plainInRoom = 0, plainOutside = 0, perPixel = 0;
    uint32_t indices = 0;
    for (const DrawBatch& b : batches) {
        EXPECT_EQ(b.indexCount, 6u);
        indices += b.indexCount;
        if (b.shading == Shading::PerPixel) {
            ++perPixel;
        } else if (b.shading == Shading::Plain) {
            (b.inRoom ? plainInRoom : plainOutside)++;
        }
    }
    EXPECT_EQ(indices, 36u) << "every face drawn once";
    EXPECT_EQ(plainOutside, 3) << "the street face and both ends, beyond the room's sides";
    EXPECT_EQ(plainInRoom, 0) << "the room face runs past the room's sides: it straddles";
    EXPECT_EQ(perPixel, 3) << "the room face, the top and the bottom";
}

// ---------------------------------------------------------------- The picture
using render_test::Frame;

class ShadingPicture : public render_test::RenderTest {};

TEST_F(ShadingPicture, ClassedShadingGivesTheSamePixelsAsAskingEveryPixel) {
    // A lit room with an open front, a wall across its edge, furniture inside, a street outside and
    // a house far off in the fog, seen from the street so that both sides show.
    Camera* eye = AddCamera({4.0f, 1.6f, -6.0f}, {5.0f, 1.0f, 5.0f});
    eye->drawSky = false;
    GameObject* sun = CreateObject("Sun");
    sun->GetTransform().SetForward({0.3f, -1.0f, 0.5f});
    sun->AddComponent<Light>();
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 15.0f;
    RenderSettings::fogEndDistance = 60.0f;
    RenderSettings::AddInterior({0.0f, 0.0f, 0.0f}, {10.0f, 3.0f, 10.0f}, Color(0.9f, 0.7f, 0.5f));
    GameObject* lamp = CreateObject("Lamp");
    lamp->GetTransform().SetPosition({5.0f, 2.5f, 5.0f});
    Light* l = lamp->AddComponent<Light>();
    l->type = Light::Type::Point;
    l->range = 6.0f;
    l->intensity = 1.5f;
    AddShape("Street", Mesh::Box(), Color::Bytes(110, 110, 115), {5.0f, -0.2f, 20.0f}, {80.0f, 0.2f, 80.0f});
    AddShape("Floor", Mesh::Box(), Color::Bytes(200, 100, 70), {5.0f, -0.05f, 5.0f}, {10.0f, 0.1f, 10.0f});
    AddShape("BackWall", Mesh::Box(), Color::Bytes(235, 225, 200), {5.0f, 1.5f, 10.0f}, {10.4f, 3.0f, 0.2f});
    AddShape("SideWall", Mesh::Box(), Color::Bytes(235, 225, 200), {0.0f, 1.5f, 5.0f}, {0.2f, 3.0f, 10.4f});
    AddShape("Table", Mesh::Cylinder(), Color::Bytes(90, 60, 40), {6.0f, 0.4f, 4.0f}, {1.0f, 0.8f, 1.0f});
    AddShape("Chair", Mesh::Box(), Color::Bytes(40, 110, 60), {4.0f, 0.3f, 4.0f}, {0.5f, 0.6f, 0.5f});
    GameObject* sign = CreateObject("Sign");  // turned, and across the room's front edge
    sign->GetTransform().SetPosition({8.0f, 2.0f, 0.0f});
    sign->GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    sign->GetTransform().SetLocalScale({1.5f, 0.6f, 0.3f});
    sign->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::Bytes(40, 90, 50)));
    AddShape("House", Mesh::Box(), Color::Bytes(220, 180, 150), {-10.0f, 3.0f, 45.0f}, {8.0f, 6.0f, 8.0f});

    const Frame classed = Render();
    const int classedCalls = renderer->LastFrame().drawCalls;
    renderer->SetShadingClasses(false);
    const Frame perPixel = Render();
    EXPECT_LT(renderer->LastFrame().drawCalls, classedCalls) << "faces are drawn apart only when classed";
    ASSERT_EQ(classed.pixels.size(), perPixel.pixels.size());
    int differing = 0;
    for (int y = 0; y < classed.height; ++y) {
        for (int x = 0; x < classed.width; ++x) {
            if (classed.At(x, y).DistanceTo(perPixel.At(x, y)) > 3) ++differing;
        }
    }
    // Only pixels on an edge where a face meets the room's edge may round the other way.
    EXPECT_LE(differing, classed.width) << "the classes change the cost, not the picture";
}

}  // namespace
