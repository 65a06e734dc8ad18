// What a frame draws, without GL: instancing groups, culling, transparency order, outline
// gathering, and the camera's projection agreeing with the CPU's screen mapping.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/render_registry.h"

using namespace engine;

namespace {

// These tests place renderers in a small world, build a draw list from the camera's view and check
// the resulting batches and instances, with no GL calls. The fixture puts a camera at z = -10, and
// tests add objects, build the list and then read it. Batches hold ranges into one shared instance
// array, so many checks rely on the order of that array. The list is a snapshot: a change to a
// material, object or camera shows only after another build. The last two tests cover the maths
// beneath this, the normal matrix and the mapping from world to pixel.
class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        // The projection test repeats 1280 and 720 in its pixel arithmetic, so both places must
        // change together.
        Screen::SetSize(1280, 720);
        GameObject* eye = CreateObject("Camera");
        // With the camera here and unrotated, an object's depth is its z + 10; the ordering and
        // culling cases count on that.
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
    }

    MeshRenderer* Add(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 position) {
        GameObject* o = CreateObject("Thing");
        o->GetTransform().SetPosition(position);
        return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    // Takes a fresh view from the camera on every call, so camera changes such as a new culling
    // mask count from the next build.
    void Build(bool instancing = true) {
        list.Build(RenderRegistry::Of(world).Renderers(), RenderView::FromCamera(*camera), instancing);
    }

    static Color ColorOf(const InstanceData& d) { return {d.color[0], d.color[1], d.color[2], d.color[3]}; }

    World world;
    // Null until SetUp has added the component to its object.
    Camera* camera = nullptr;
    DrawList list;
};

// Of i = 0 to 14, the five with i % 3 == 2 (2, 5, 8, 11, 14) are balls and the other ten are
// boxes. All stand at z = 0, so depth ties and creation order decides: i = 0 gives a white box
// first, i = 1 a red one.
TEST_F(Drawing, RenderersOfOneMeshShareOneBatchWhateverTheirMaterials) {
    auto box = Mesh::Box(), ball = Mesh::Sphere();
    auto red = Material::Create(Color::Red()), white = Material::Create(Color::White());
    for (int i = 0; i < 15; ++i) {
        // Boxes and balls interleaved, as a scene would create them.
        Add(i % 3 == 2 ? ball : box, i % 2 ? red : white, {static_cast<float>(i % 5) - 2.0f, 0.0f, 0.0f});
    }
    Build();
    ASSERT_EQ(list.Opaque().size(), 2u);
    EXPECT_EQ(list.Opaque()[0].mesh, box.get()) << "meshes in the order they were made";
    EXPECT_EQ(list.Opaque()[0].instanceCount, 10u);
    EXPECT_EQ(list.Opaque()[1].mesh, ball.get());
    // Both batches index the same instance array, so the balls start right after the ten boxes.
    EXPECT_EQ(list.Opaque()[1].firstInstance, 10u);
    EXPECT_EQ(list.Opaque()[1].instanceCount, 5u);
    EXPECT_EQ(ColorOf(list.Instances()[0]), Color::White()) << "each instance carries its material's colour";
    EXPECT_EQ(ColorOf(list.Instances()[1]), Color::Red());

    Build(false);
    EXPECT_EQ(list.Opaque().size(), 15u) << "without instancing every object is a batch of its own";
}

// Depths are 30, 15, 5 and 15 in creation order. The twin stands 3 m to the side yet ties with the
// middle box, so the sort goes by depth along the view and not by straight distance from the eye.
TEST_F(Drawing, ABatchDrawsItsNearestObjectsFirstAndTiesKeepTheirOrder) {
    auto box = Mesh::Box();
    auto far = Material::Create(Color::Red()), near = Material::Create(Color::Green()),
         middle = Material::Create(Color::Bytes(0, 0, 255)), twin = Material::Create(Color::White());
    Add(box, far, {0.0f, 0.0f, 20.0f});
    Add(box, middle, {0.0f, 0.0f, 5.0f});
    Add(box, near, {0.0f, 0.0f, -5.0f});
    Add(box, twin, {3.0f, 0.0f, 5.0f});  // as deep as the middle box, made after it
    Build();
    ASSERT_EQ(list.Opaque().size(), 1u);
    ASSERT_EQ(list.Instances().size(), 4u);
    EXPECT_EQ(ColorOf(list.Instances()[0]), Color::Green()) << "the nearest box first";
    EXPECT_EQ(ColorOf(list.Instances()[1]), Color::Bytes(0, 0, 255))
        << "then the middle ones in the order they were made";
    EXPECT_EQ(ColorOf(list.Instances()[2]), Color::White());
    EXPECT_EQ(ColorOf(list.Instances()[3]), Color::Red()) << "the farthest box last";
}

TEST_F(Drawing, ChangingASharedMaterialRecoloursEveryRendererThatUsesIt) {
    auto wall = Material::Create(Color::White());
    MeshRenderer* a = Add(Mesh::Box(), wall, {-1.0f, 0.0f, 0.0f});
    Add(Mesh::Box(), wall, {1.0f, 0.0f, 0.0f});
    // Set after both renderers were added, so the colour has to be read from the material when the
    // list is built.
    wall->color = Color::Bytes(135, 135, 135);  // the evening building tint
    Build();
    ASSERT_EQ(list.Instances().size(), 2u);
    EXPECT_EQ(ColorOf(list.Instances()[0]), Color::Bytes(135, 135, 135));
    EXPECT_EQ(ColorOf(list.Instances()[1]), Color::Bytes(135, 135, 135));

    // Gives this renderer a material of its own before changing it; writing through the shared one
    // would turn both boxes green.
    a->MakeMaterialUnique().color = Color::Green();
    Build();
    EXPECT_EQ(ColorOf(list.Instances()[0]), Color::Green()) << "a unique copy changes alone";
    EXPECT_EQ(ColorOf(list.Instances()[1]), Color::Bytes(135, 135, 135));
}

struct HiddenCase {
    // Becomes the suffix of the test's name, where gtest accepts only letters, digits and
    // underscores, and it must be unique.
    const char* name;
    std::function<void(MeshRenderer&, Camera&)> hide;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of HiddenCase.
void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.name;
}

// Drawing already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Hidden : public Drawing, public ::testing::WithParamInterface<HiddenCase> {};

// The first build proves the box is drawn before it is hidden; without it, a scene that never
// showed anything would pass every case.
TEST_P(Hidden, RenderersThatMustNotShowAreLeftOut) {
    MeshRenderer* r = Add(Mesh::Box(), Material::Create(), Vector3::Zero());
    Build();
    ASSERT_EQ(list.Instances().size(), 1u) << "in plain view it is drawn";
    GetParam().hide(*r, *camera);
    Build();
    EXPECT_TRUE(list.Instances().empty());
    EXPECT_TRUE(list.Opaque().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, Hidden,
    ::testing::Values(
        HiddenCase{"LayerOutsideTheCullingMask",
                   [](MeshRenderer& r, Camera& c) {
                       // The layer and the mask have to change together: the object moves to layer
                       // 23 and bit 23 is cleared from the camera's mask.
                       r.GetGameObject().SetLayer(23);
                       c.cullingMask &= ~(1u << 23);
                   }},
        HiddenCase{"DisabledRenderer", [](MeshRenderer& r, Camera&) { r.SetEnabled(false); }},
        HiddenCase{"InactiveObject", [](MeshRenderer& r, Camera&) { r.GetGameObject().SetActive(false); }},
        HiddenCase{"NoMaterial", [](MeshRenderer& r, Camera&) { r.material.reset(); }},
        HiddenCase{"EmptyMesh", [](MeshRenderer& r, Camera&) { r.mesh = std::make_shared<Mesh>(); }},
        HiddenCase{"BehindTheCamera",
                   [](MeshRenderer& r, Camera&) {
                       // The unit box spans z = -12.5 to -11.5, wholly behind the camera at -10.
                       r.GetTransform().SetPosition({0.0f, 0.0f, -12.0f});
                   }},
        HiddenCase{"BeyondTheFarPlane",
                   [](MeshRenderer& r, Camera&) {
                       // A depth of 310, so the case needs the camera's far plane to be nearer
                       // than that.
                       r.GetTransform().SetPosition({0.0f, 0.0f, 300.0f});
                   }},
        HiddenCase{"FarOffToTheSide",
                   [](MeshRenderer& r, Camera&) {
                       // The depth is still 10, so only the side of the view can exclude it.
                       r.GetTransform().SetPosition({40.0f, 0, 0});
                   }},
        HiddenCase{"ZeroScale",
                   [](MeshRenderer& r, Camera&) { r.GetTransform().SetLocalScale(Vector3::Zero()); }}),
    [](const auto& c) { return std::string(c.param.name); });

// Scaled to 20 m wide, the box spans x = 4 to 24, so culling by its position alone would wrongly
// drop it.
TEST_F(Drawing, APartlyVisibleBigObjectIsKept) {
    // Its centre is off screen; its bounds still reach into view.
    Add(Mesh::Box(), Material::Create(), {14.0f, 0.0f, 0.0f})
        ->GetTransform()
        .SetLocalScale({20.0f, 1.0f, 1.0f});
    Build();
    EXPECT_EQ(list.Instances().size(), 1u);
}

TEST_F(Drawing, TransparentObjectsComeAfterTheOpaqueFarthestFirst) {
    auto box = Mesh::Box();
    // The alpha of 0.5 is what sends these to the transparent list; the red box is opaque.
    auto glass = [](float shade) { return Material::Create(Color(shade, shade, shade, 0.5f)); };
    Add(box, glass(0.2f), {0.0f, 0.0f, 2.0f});
    Add(box, Material::Create(Color::Red()), {0.0f, 0.0f, 0.0f});
    Add(box, glass(0.8f), {0.0f, 0.0f, 8.0f});
    Add(Mesh::Sphere(), glass(0.5f), {0.0f, 0.0f, 5.0f});
    // Made last but farthest away, so it must come first among the transparent instances.
    Add(box, glass(0.9f), {0.5f, 0.0f, 8.5f});
    Build();
    ASSERT_EQ(list.Opaque().size(), 1u);
    EXPECT_EQ(list.Opaque()[0].instanceCount, 1u);
    const auto& t = list.Transparent();
    // Depths 8.5 and 8 (boxes, merged), 5 (ball), 2 (box).
    ASSERT_EQ(t.size(), 3u);
    // The box at z = 2 has the same mesh but stays apart, because the ball at z = 5 must be drawn
    // between them.
    EXPECT_EQ(t[0].instanceCount, 2u) << "neighbours of one mesh share a call";
    EXPECT_EQ(t[1].instanceCount, 1u);
    EXPECT_EQ(t[2].firstInstance, 4u);
    const auto& inst = list.Instances();
    EXPECT_FLOAT_EQ(inst[1].color[0], 0.9f);
    EXPECT_FLOAT_EQ(inst[2].color[0], 0.8f);
    EXPECT_FLOAT_EQ(inst[3].color[0], 0.5f);
    EXPECT_FLOAT_EQ(inst[4].color[0], 0.2f);
}

TEST_F(Drawing, OutlinesGatherTheRenderersOfTheirObjectAndItsChildren) {
    GameObject* station = CreateObject("Station");
    auto* outline = station->AddComponent<Outline>();
    outline->color = Color(1.0f, 0.0f, 0.0f, 0.3f);
    MeshRenderer* leg = Add(Mesh::Box(), Material::Create(Color::White()), {1.0f, 0.0f, 0.0f});
    MeshRenderer* top = Add(Mesh::Box(), Material::Create(Color::White()), {-1.0f, 0.0f, 0.0f});
    // The bounds check below expects the leg still centred at x = 1 after it is parented.
    leg->GetTransform().SetParent(&station->GetTransform());
    top->GetTransform().SetParent(&station->GetTransform());
    Add(Mesh::Box(), Material::Create(), {0.0f, 3.0f, 0.0f});  // not part of the station
    top->SetEnabled(false);

    const RenderView view = RenderView::FromCamera(*camera);
    list.BuildOutlines(RenderRegistry::Of(world).Outlines(), view);
    ASSERT_EQ(list.Instances().size(), 1u) << "the enabled child only";
    // The outline's alpha was 0.3, so it must not reach the instance.
    EXPECT_EQ(ColorOf(list.Instances()[0]), Color::Red()) << "the outline's colour, opaque";
    EXPECT_EQ(list.Instances()[0].emission[3], 1.0f) << "the mask is unlit";
    const Vector3 centre = view.viewProjection.MultiplyPoint({1.0f, 0.0f, 0.0f});
    EXPECT_LT(list.Bounds().minX, centre.x);
    EXPECT_GT(list.Bounds().maxX, centre.x);

    outline->SetEnabled(false);
    // The same list is reused, so this also checks that the instances and bounds of the previous
    // call are cleared.
    list.BuildOutlines(RenderRegistry::Of(world).Outlines(), view);
    EXPECT_TRUE(list.Instances().empty());
    EXPECT_TRUE(list.Bounds().IsEmpty());
}

// Normals need the inverse scale. Leaving rotation aside, the edge (-1, 1, 0) becomes (-4, 1, 0).
// Scaling the normal (1, 1, 0) the same way gives (4, 1, 0), whose dot product with it is -15;
// dividing by the scale gives (0.25, 1, 0), and the dot product is 0.
TEST(InstanceData, NormalsStayPerpendicularToTheirFacesUnderNonUniformScale) {
    const Matrix4 model = Matrix4::TRS({1, 2, 3}, Quaternion::Euler(10.0f, 30.0f, 0.0f), {4.0f, 1.0f, 0.5f});
    InstanceData d;
    ASSERT_TRUE(DrawList::MakeInstance(model, Color::White(), Color::Black(), false, d));
    // A slanted face: its normal and one of its edges.
    const Vector3 normal = Vector3{1.0f, 1.0f, 0.0f}.Normalized(), edge{-1.0f, 1.0f, 0.0f};
    // Stored by columns of four floats, so a row is read in steps of 4 and elements 3, 7 and 11
    // are skipped.
    const float* n = d.normalMatrix;
    const Vector3 worldNormal{n[0] * normal.x + n[4] * normal.y + n[8] * normal.z,
                              n[1] * normal.x + n[5] * normal.y + n[9] * normal.z,
                              n[2] * normal.x + n[6] * normal.y + n[10] * normal.z};
    EXPECT_NEAR(Dot(worldNormal, model.MultiplyVector(edge)), 0.0f, 1e-5f);
    // A normal flipped inwards would also be perpendicular to the edge, so the sign needs its own
    // check.
    EXPECT_GT(Dot(worldNormal, model.MultiplyVector(normal)), 0.0f) << "still on the outside";

    EXPECT_FALSE(DrawList::MakeInstance(Matrix4::TRS({}, {}, {1.0f, 0.0f, 1.0f}), Color::White(),
                                        Color::Black(), false, d))
        << "a flattened object has no normals to give";
}

TEST_F(Drawing, TheGlProjectionLandsOnTheSamePixelsAsTheCameraAndItsRaysGoBack) {
    camera->GetTransform().SetPositionAndRotation({2.0f, 1.6f, -5.0f},
                                                  Quaternion::Euler(12.0f, -25.0f, 0.0f));
    const RenderView view = RenderView::FromCamera(*camera);
    const Vector3 points[] = {{0, 0, 0}, {-1.5f, 2.0f, 3.0f}, {1.0f, -0.5f, 10.0f}, {-4.0f, 1.0f, 2.0f}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        // A point behind the eye can still divide out to a plausible pixel, so the comparison
        // means something only in front.
        ASSERT_GT(screen.z, 0.0f) << "the point is in front";
        float clip[4];
        view.viewProjection.MultiplyPoint4(p, clip);
        const float x = (clip[0] / clip[3] + 1.0f) * 0.5f * 1280.0f;
        // Clip space has y upwards while screen y grows downwards: 1 after the divide maps to row
        // 0, and -1 to row 720.
        const float y = (1.0f - clip[1] / clip[3]) * 0.5f * 720.0f;
        EXPECT_NEAR(x, screen.x, 0.01f) << "the renderer and the camera agree on the pixel";
        EXPECT_NEAR(y, screen.y, 0.01f);
        // GL keeps depths from -1 to 1 after the divide, so each point must lie between the near
        // and far planes.
        EXPECT_GT(clip[2] / clip[3], -1.0f);
        EXPECT_LT(clip[2] / clip[3], 1.0f);

        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        const Vector3 toPoint = p - ray.origin;
        // The dot product is the distance along the ray only if its direction has unit length.
        const Vector3 closest = ray.GetPoint(Dot(toPoint, ray.direction));
        EXPECT_LT(Distance(closest, p), 1e-3f) << "the ray through the pixel passes through the point";
    }
}

}  // namespace
