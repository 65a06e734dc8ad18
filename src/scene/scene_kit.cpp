#include "scene/scene_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "scene/palette.h"

namespace game::scene {

namespace {

constexpr int kSides = 12;
constexpr int kRoundSides = 24;
constexpr int kSphereRings = 6;
constexpr int kSphereSegments = 12;
constexpr int kStainVariants = 3;
constexpr int kStainCorners = 14;
constexpr float kStainRoughness = 0.35f;
constexpr uint32_t kStainSeeds[kStainVariants] = {7u, 19u, 43u};
// A box hides enough to be worth drawing into the occlusion picture when its two larger sides
// both reach this (metres): walls, floors, ceilings, doors, counters; not legs, shelves or trim.
constexpr float kOccluderSpan = 0.8f;

MaterialPtr Paint(engine::Color color) {
    return engine::Material::Create(color);
}

// A small fixed generator: the stains' outlines must not draw from the game's seeded generator, or
// building the scene would shift every random sequence the game uses after it.
class ShapeNoise {
  public:
    explicit ShapeNoise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Unit() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
    }

  private:
    uint32_t state;
};

}  // namespace

MeshPtr MakeStainMesh(uint32_t seed, int corners, float roughness) {
    ShapeNoise noise(seed);
    constexpr float kRadius = 0.5f;
    std::vector<engine::Vector3> rim;
    rim.reserve(static_cast<size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        // Clockwise seen from above (the front of an upward face), so the angle runs downwards.
        const float angle = -2.0f * engine::math::kPi * static_cast<float>(i) / static_cast<float>(corners);
        const float radius = kRadius * (1.0f - roughness * noise.Unit());
        rim.push_back({std::cos(angle) * radius, 0.0f, std::sin(angle) * radius});
    }
    engine::MeshBuilder builder;
    const engine::Vector3 centre = engine::Vector3::Zero();
    for (int i = 0; i < corners; ++i) {
        builder.Triangle(centre, rim[static_cast<size_t>(i)], rim[static_cast<size_t>((i + 1) % corners)]);
    }
    return builder.Build();
}

SceneKit SceneKit::Make() {
    namespace p = palette;
    SceneKit kit;
    Meshes& m = kit.meshes;
    m.box = engine::Mesh::Box();
    for (unsigned faces = 1; faces < engine::kBoxAllFaces; ++faces)
        m.boxFaces[faces] = engine::Mesh::Box(static_cast<uint8_t>(faces));
    m.boxFaces[engine::kBoxAllFaces] = m.box;
    m.cylinder = engine::Mesh::Cylinder(kSides);
    m.roundCylinder = engine::Mesh::Cylinder(kRoundSides);
    m.sphere = engine::Mesh::Sphere(kSphereRings, kSphereSegments);
    m.cone = engine::Mesh::Cone(kSides);
    m.plane = engine::Mesh::Plane();
    for (uint32_t seed : kStainSeeds) m.stains.push_back(MakeStainMesh(seed, kStainCorners, kStainRoughness));

    Materials& t = kit.materials;
    t.terracotta = Paint(p::kTerracotta);
    t.terracottaDark = Paint(p::kTerracottaDark);
    t.plaster = Paint(p::kPlaster);
    t.ceiling = Paint(p::kCeiling);
    t.walnut = Paint(p::kWalnut);
    t.walnutDark = Paint(p::kWalnutDark);
    t.bottleGreen = Paint(p::kBottleGreen);
    t.bottleGreenDark = Paint(p::kBottleGreenDark);
    t.brass = Paint(p::kBrass);
    t.linen = Paint(p::kLinen);
    t.runnerRed = Paint(p::kRunnerRed);
    t.glassGreen = Paint(p::kGlassGreen);
    t.paintingSky = Paint(p::kPaintingSky);
    t.paintingHill = Paint(p::kPaintingHill);
    t.paintingSun = Paint(p::kPaintingSun);
    t.chalkboard = Paint(p::kChalkboard);
    t.lampShade = Paint(p::kLampShade);
    t.pot = Paint(p::kPotTerracotta);
    t.leaf = Paint(p::kLeaf);
    t.leafDark = Paint(p::kLeafDark);
    t.steel = Paint(p::kSteel);
    t.steelDark = Paint(p::kSteelDark);
    t.whiteTile = Paint(p::kWhiteTile);
    t.kitchenFloor = Paint(p::kKitchenFloor);
    t.kitchenFloorDark = Paint(p::kKitchenFloorDark);
    t.burner = Paint(p::kBurner);
    t.locker = Paint(p::kLocker);
    t.plate = Paint(p::kPlate);
    t.steak = Paint(p::kSteak);
    t.pasta = Paint(p::kPasta);
    t.tomato = Paint(p::kTomato);
    t.parsley = Paint(p::kParsley);
    t.leftovers = Paint(p::kLeftovers);
    t.stainDark = Paint(p::kStainDark);
    t.stainMid = Paint(p::kStainMid);
    t.stainGrey = Paint(p::kStainGrey);
    t.buildingA = Paint(p::kFacade);
    t.buildingB = Paint(p::kFacade);
    t.houseOchre = Paint(p::kHouseOchre);
    t.houseSalmon = Paint(p::kHouseSalmon);
    t.houseYellow = Paint(p::kHouseYellow);
    t.houseSage = Paint(p::kHouseSage);
    for (const MaterialPtr& house : {t.buildingB, t.houseOchre, t.houseSalmon, t.houseYellow, t.houseSage}) {
        house->emission = p::kHouseBounce;
    }
    t.ceiling->emission = p::kCeilingBounce;
    t.roofTile = Paint(p::kRoofTile);
    t.asphalt = Paint(p::kAsphalt);
    t.paving = Paint(p::kPaving);
    t.pavingDark = Paint(p::kPavingDark);
    t.curb = Paint(p::kCurb);
    t.roadMark = Paint(p::kRoadMark);
    t.trunk = Paint(p::kTrunk);
    t.crown = Paint(p::kCrown);
    t.crownDark = Paint(p::kCrownDark);
    t.windowGlass = Paint(p::kWindowGlass);
    t.darkWindow = Paint(p::kDarkWindow);
    t.shutter = Paint(p::kShutter);
    t.awning = Paint(p::kAwning);
    t.lampPost = Paint(p::kLampPost);
    t.lampGlow = Paint(p::kLinen);
    t.lampGlow->emission = p::kLampGlow;
    t.streetGlow = Paint(p::kLinen);
    t.litWindow = Paint(p::kDarkWindow);
    return kit;
}

engine::GameObject* Builder::Group(std::string name, engine::Transform* parent, engine::Vector3 localPosition,
                                   engine::Vector3 localEuler) {
    engine::GameObject* object = engine::CreateObject(std::move(name), parent);
    object->GetTransform().SetLocalPosition(localPosition);
    object->GetTransform().SetLocalEulerAngles(localEuler);
    return object;
}

engine::GameObject* Builder::Shape(std::string name, engine::Transform* parent, const MeshPtr& mesh,
                                   const MaterialPtr& material, engine::Vector3 localPosition,
                                   engine::Vector3 size, engine::Vector3 localEuler, Body body) const {
    engine::GameObject* object = Group(std::move(name), parent, localPosition, localEuler);
    object->GetTransform().SetLocalScale(size);
    // Never the kit here: prefabs keep a copy of the builder and call this long after the build
    // and its kit are gone (a payment's flying notes).
    object->AddComponent<engine::MeshRenderer>(mesh, material);
    AddBody(*object, body);
    return object;
}

engine::GameObject* Builder::Block(std::string name, engine::Transform* parent, engine::Vector3 min,
                                   engine::Vector3 max, const MaterialPtr& material, Body body,
                                   uint8_t faces) const {
    faces &= engine::kBoxAllFaces;
    if (faces == 0) faces = engine::kBoxAllFaces;  // a box of no faces is taken for a whole one
    engine::GameObject* block = Shape(std::move(name), parent, kit.meshes.boxFaces[faces], material,
                                      (min + max) * 0.5f, max - min, engine::Vector3::Zero(), body);
    // A big box (a wall, a floor, a ceiling, a door, a counter) hides whatever stands behind it:
    // the renderer leaves that out. Small ones would cost more to draw into the occlusion picture
    // than they hide.
    const engine::Vector3 size = max - min;
    const float sides[3] = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    const float second =
        std::max(std::min(sides[0], sides[1]), std::min(std::max(sides[0], sides[1]), sides[2]));
    auto* renderer = block->GetComponent<engine::MeshRenderer>();
    renderer->occluder = second >= kOccluderSpan;
    renderer->occluderFaces = faces;
    return block;
}

void Builder::AddBody(engine::GameObject& object, Body body) {
    if (body == Body::None) return;
    // A unit box: the object's scale gives it its size, as it does the mesh.
    object.AddComponent<engine::BoxCollider>();
    if (body == Body::Obstacle) object.AddComponent<engine::NavMeshObstacle>();
    if (body == Body::Floor) object.AddComponent<engine::NavMeshSurface>();
}

}  // namespace game::scene
