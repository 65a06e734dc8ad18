// The world around the restaurant: the sun, the sky and the fog, then the street in front (asphalt
// with a crossing, the sidewalk with trees and lamp posts, the alley beside the building, the far
// sidewalk and the houses across the street).
//
// [SECTION] Environment   [SECTION] Street   [SECTION] Trees and lamp posts   [SECTION] Houses
#include <algorithm>
#include <array>
#include <string>

#include "engine/render/light.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace L = layout;

// ---- light: a warm late-morning sun from behind the street, so the dining room's back wall and
// the facade face it; soft ambient so faces turned away stay readable.
constexpr Vector3 kSunDirection{0.32f, -0.82f, 0.47f};  // the way the light travels
constexpr float kSunMorningIntensity = 1.4f;            // the day cycle's dayIntensity
constexpr float kAmbientIntensity = 1.0f;
// Linear fog from the far end of the street on, so the room itself stays clear; the street, its
// sidewalks and its houses run on well past kFogEnd, so they fade out instead of ending.
constexpr float kFogStart = 25.0f;  // metres
constexpr float kFogEnd = 85.0f;
constexpr float kSkyMorningExposure = 3.0f;

constexpr float kSlabDepth = 0.2f;     // floors are boxes this thick under their top
constexpr float kMarkHeight = 0.004f;  // road paint above the asphalt
constexpr float kLaneDash = 2.4f;
constexpr float kLaneGap = 2.0f;
constexpr float kLaneWidth = 0.16f;
constexpr float kStripeDepth = 0.5f;  // zebra bars across the crossing, on the walking direction
constexpr float kStripeGap = 0.5f;
constexpr float kCurbWidth = 0.25f;
constexpr float kCurbDrop = 0.05f;   // below the slabs' underside
constexpr float kCurbProud = 0.01f;  // out over the road, past the sidewalk's edge
constexpr float kHouseDepth = 10.0f;
constexpr int kRowRepeats = 2;  // copies of the row across the street on either side of the first

// ---------------------------------------------------------------- [SECTION] Street
void PavedStrip(const Builder& b, engine::Transform* street, const std::string& name, float z0, float z1,
                const MaterialPtr& paving) {
    const float walk = L::kWalkableHalfLength, all = L::kSidewalkHalfLength;
    b.Block(name, street, {-walk, -kSlabDepth, z0}, {walk, 0.0f, z1}, paving, Body::Floor);
    b.Block(name + "WestEnd", street, {-all, -kSlabDepth, z0}, {-walk, 0.0f, z1}, paving, Body::Solid);
    b.Block(name + "EastEnd", street, {walk, -kSlabDepth, z0}, {all, 0.0f, z1}, paving, Body::Solid);
}

void Floors(const Builder& b, engine::Transform* street) {
    const Materials& m = b.Mat();
    // The asphalt is solid but not walkable: people cross only at the crossing.
    b.Block("Asphalt", street, {-L::kStreetHalfLength, L::kStreetLevel - kSlabDepth, L::kStreetFar},
            {L::kStreetHalfLength, L::kStreetLevel, L::kSidewalkFront}, m.asphalt, Body::Solid);
    // The sidewalks are walkable only where people come and go (the navigation mesh bakes faster
    // for it); their ends run on, solid, out into the fog.
    PavedStrip(b, street, "Sidewalk", L::kSidewalkFront, L::kBuildingFront, m.paving);
    // The curbs reach a little deeper and further than the slabs beside them, so no face of theirs
    // lies in a slab's plane.
    b.Block("Curb", street,
            {-L::kSidewalkHalfLength - kCurbProud, -kSlabDepth - kCurbDrop, L::kSidewalkFront - kCurbProud},
            {L::kSidewalkHalfLength + kCurbProud, 0.002f, L::kSidewalkFront + kCurbWidth}, m.curb);
    PavedStrip(b, street, "FarSidewalk", L::kFarSidewalkEnd, L::kStreetFar, m.paving);
    b.Block("FarCurb", street,
            {-L::kSidewalkHalfLength - kCurbProud, -kSlabDepth - kCurbDrop, L::kStreetFar - kCurbWidth},
            {L::kSidewalkHalfLength + kCurbProud, 0.002f, L::kStreetFar + kCurbProud}, m.curb);
    b.Block("Alley", street, {L::kAlleyLeft, -kSlabDepth, L::kBuildingFront},
            {L::kBuildingLeft, 0.0f, L::kBuildingBack + 1.0f}, m.pavingDark, Body::Floor);

    // The crossing: walkable, drawn by the asphalt under it and the zebra bars on top.
    const float half = L::kCrossingWidth * 0.5f;
    b.Block("Crossing", street, {L::kCrossingX - half, L::kStreetLevel - kSlabDepth, L::kStreetFar},
            {L::kCrossingX + half, L::kStreetLevel, L::kSidewalkFront}, m.asphalt, Body::Floor);
    int stripe = 0;
    for (float z = L::kSidewalkFront - kStripeGap; z - kStripeDepth > L::kStreetFar;
         z -= kStripeDepth + kStripeGap) {
        b.Block("Stripe" + std::to_string(++stripe), street,
                {L::kCrossingX - half + 0.2f, L::kStreetLevel, z - kStripeDepth},
                {L::kCrossingX + half - 0.2f, L::kStreetLevel + kMarkHeight, z}, m.roadMark);
    }

    // The lane line down the middle, dashed, broken at the crossing.
    const float laneZ = (L::kStreetFar + L::kSidewalkFront) * 0.5f;
    int dash = 0;
    for (float x = -L::kStreetHalfLength; x < L::kStreetHalfLength; x += kLaneDash + kLaneGap) {
        if (x + kLaneDash > L::kCrossingX - half - 1.0f && x < L::kCrossingX + half + 1.0f) continue;
        b.Block("LaneDash" + std::to_string(++dash), street, {x, L::kStreetLevel, laneZ - kLaneWidth * 0.5f},
                {x + kLaneDash, L::kStreetLevel + kMarkHeight, laneZ + kLaneWidth * 0.5f}, m.roadMark);
    }
}

// ---------------------------------------------------------------- [SECTION] Trees and lamp posts
void Tree(const Builder& b, engine::Transform* parent, const std::string& name, Vector3 foot, float scale) {
    const Materials& m = b.Mat();
    engine::GameObject* tree = Builder::Group(name, parent, foot);
    engine::Transform* t = &tree->GetTransform();
    b.Shape("Trunk", t, b.Mesh().cylinder, m.trunk, {0.0f, 1.4f * scale, 0.0f}, {0.28f, 2.8f * scale, 0.28f},
            {}, Body::Obstacle);
    b.Block("Bed", t, {-0.6f, -0.01f, -0.6f}, {0.6f, 0.01f, 0.6f}, m.trunk);
    b.Shape("Crown", t, b.Mesh().sphere, m.crown, {0.0f, 3.4f * scale, 0.0f},
            {2.6f * scale, 2.3f * scale, 2.6f * scale});
    b.Shape("CrownTop", t, b.Mesh().sphere, m.crownDark, {0.35f, 4.3f * scale, -0.2f},
            {1.7f * scale, 1.5f * scale, 1.7f * scale});
}

void LampPost(const Builder& b, RestaurantBuild& build, engine::Transform* parent, const std::string& name,
              Vector3 foot) {
    const Materials& m = b.Mat();
    engine::GameObject* post = Builder::Group(name, parent, foot);
    engine::Transform* t = &post->GetTransform();
    b.Shape("Pole", t, b.Mesh().cylinder, m.lampPost, {0.0f, 1.9f, 0.0f}, {0.14f, 3.8f, 0.14f}, {},
            Body::Obstacle);
    b.Shape("Head", t, b.Mesh().cone, m.lampPost, {0.0f, 4.0f, 0.0f}, {0.5f, 0.35f, 0.5f});
    engine::GameObject* globe =
        b.Shape("Globe", t, b.Mesh().sphere, m.streetGlow, {0.0f, 3.78f, 0.0f}, {0.3f, 0.3f, 0.3f});
    // Off by day: DayLight brings it up from the evening on.
    engine::Light* light = globe->AddComponent<engine::Light>();
    light->type = engine::Light::Type::Point;
    light->color = palette::kLampLight;
    light->range = palette::kStreetLampRange;
    light->intensity = 0.0f;
    build.streetLamps.push_back(light);
}

void Greenery(const Builder& b, RestaurantBuild& build, engine::Transform* street) {
    engine::GameObject* trees = Builder::Group("Trees", street);
    constexpr std::array<float, 6> kTreeX = {-17.5f, -11.0f, -5.2f, 5.2f, 11.0f, 17.5f};
    constexpr float kTreeZ = L::kSidewalkFront + 1.1f;
    constexpr std::array<float, 3> kScales = {1.0f, 0.9f, 1.1f};
    for (size_t i = 0; i < kTreeX.size(); ++i) {
        Tree(b, &trees->GetTransform(), "Tree" + std::to_string(i + 1), {kTreeX[i], 0.0f, kTreeZ},
             kScales[i % kScales.size()]);
    }
    // Across the street, set back a little.
    constexpr std::array<float, 4> kFarTreeX = {-14.0f, -6.0f, 8.0f, 16.0f};
    for (size_t i = 0; i < kFarTreeX.size(); ++i) {
        Tree(b, &trees->GetTransform(), "FarTree" + std::to_string(i + 1),
             {kFarTreeX[i], 0.0f, L::kStreetFar - 1.2f}, kScales[(i + 1) % kScales.size()]);
    }
    engine::GameObject* lamps = Builder::Group("LampPosts", street);
    constexpr std::array<float, 4> kLampX = {-14.0f, -2.6f, 8.2f, 20.0f};
    for (size_t i = 0; i < kLampX.size(); ++i) {
        LampPost(b, build, &lamps->GetTransform(), "LampPost" + std::to_string(i + 1),
                 {kLampX[i], 0.0f, L::kSidewalkFront + 0.45f});
    }
}

// ---------------------------------------------------------------- [SECTION] Houses
// A white stucco house (the second building material, tinted by the day cycle) with rows of dark
// windows and green shutters under a terracotta cornice. `streetZ` is its face towards the street,
// `backZ` the other end of its depth.
void House(const Builder& b, engine::Transform* parent, const std::string& name, float x0, float x1,
           float streetZ, float backZ, float height, const MaterialPtr& stucco) {
    const Materials& m = b.Mat();
    engine::GameObject* house = Builder::Group(name, parent);
    engine::Transform* t = &house->GetTransform();
    // Solid but not a navigation obstacle: the houses stand beyond the walkable floors' edges, and
    // leaving them out keeps the baked area (and the bake at load) small.
    b.Block("Walls", t, {x0, 0.0f, std::min(streetZ, backZ)}, {x1, height, std::max(streetZ, backZ)}, stucco,
            Body::Solid);
    const float out = streetZ > backZ ? 1.0f : -1.0f;  // towards the street
    auto slab = [&](const std::string& piece, float xa, float xb, float ya, float yb, float depth,
                    const MaterialPtr& material) {
        const float za = streetZ, zb = streetZ + out * depth;
        b.Block(piece, t, {xa, ya, std::min(za, zb)}, {xb, yb, std::max(za, zb)}, material);
    };
    constexpr float kCorniceDepth = 0.3f, kCorniceHeight = 0.35f, kPaneDepth = 0.05f;
    slab("Cornice", x0 - 0.15f, x1 + 0.15f, height - kCorniceHeight, height, kCorniceDepth, m.roofTile);
    constexpr float kWindowW = 1.0f, kWindowH = 1.4f, kFloorH = 3.0f, kShutterW = 0.35f, kWindowStep = 2.4f;
    constexpr float kFirstSill = 1.1f, kEdge = 1.2f;
    int n = 0;
    for (float y = kFirstSill; y + kWindowH < height - 0.6f; y += kFloorH) {
        for (float x = x0 + kEdge; x + kWindowW + kShutterW < x1 - 0.3f; x += kWindowStep) {
            const std::string k = std::to_string(++n);
            // The ground floor's shop windows and every third one above are lit at night.
            const bool lit = y == kFirstSill || n % 3 == 0;
            slab("Window" + k, x, x + kWindowW, y, y + kWindowH, kPaneDepth,
                 lit ? m.litWindow : m.darkWindow);
            slab("ShutterL" + k, x - kShutterW, x, y, y + kWindowH, kPaneDepth, m.shutter);
            slab("ShutterR" + k, x + kWindowW, x + kWindowW + kShutterW, y, y + kWindowH, kPaneDepth,
                 m.shutter);
        }
    }
}

void Houses(const Builder& b, engine::Transform* street) {
    engine::GameObject* houses = Builder::Group("Houses", street);
    engine::Transform* t = &houses->GetTransform();
    const Materials& m = b.Mat();
    // Two of them in the tinted building material, so the evening reaches the street too.
    const MaterialPtr stucco[] = {m.houseOchre,  m.buildingB, m.houseSalmon,
                                  m.houseYellow, m.buildingB, m.houseSage};
    struct Span {
        float x0, x1, height;
    };
    // Across the street: a row of houses of different widths and heights, running on into the fog
    // both ways (the pattern repeats).
    constexpr std::array<Span, 6> kAcross = {{
        {-30.0f, -21.0f, 9.0f},
        {-21.0f, -13.0f, 11.5f},
        {-13.0f, -4.0f, 8.5f},
        {-4.0f, 5.0f, 10.5f},
        {5.0f, 14.0f, 9.0f},
        {14.0f, 26.0f, 12.0f},
    }};
    constexpr float kPattern = 56.0f;  // metres: the row's width, kAcross from first to last
    int across = 0;
    for (int repeat = -kRowRepeats; repeat <= kRowRepeats; ++repeat) {
        for (size_t i = 0; i < kAcross.size(); ++i) {
            const float shift = static_cast<float>(repeat) * kPattern;
            House(b, t, "Across" + std::to_string(++across), kAcross[i].x0 + shift, kAcross[i].x1 + shift,
                  L::kFarSidewalkEnd, L::kFarSidewalkEnd - kHouseDepth, kAcross[i].height,
                  stucco[(i + static_cast<size_t>(repeat + kRowRepeats)) % std::size(stucco)]);
        }
    }
    // Beside the restaurant: neighbours on either side, their fronts in line with its facade, and
    // more of the block beyond them.
    const float front = L::kBuildingFront - L::kOuterWallThickness, back = L::kBuildingBack + 2.0f;
    House(b, t, "NeighbourLeft", -30.0f, L::kAlleyLeft, front, back, 8.0f, m.houseYellow);
    House(b, t, "NeighbourRight", L::kBuildingRight + L::kOuterWallThickness + 0.3f, 26.0f, front, back, 7.5f,
          m.houseOchre);
    const MaterialPtr block[] = {m.houseSalmon, m.buildingB, m.houseSage, m.houseOchre};
    constexpr float kBlockHouse = 11.0f;
    int n = 0;
    for (float x = -30.0f; x > -L::kStreetHalfLength; x -= kBlockHouse, ++n) {
        House(b, t, "NeighbourWest" + std::to_string(n + 1), x - kBlockHouse, x, front, back,
              7.0f + static_cast<float>(n % 3) * 1.5f, block[n % std::size(block)]);
    }
    n = 0;
    for (float x = 26.0f; x < L::kStreetHalfLength; x += kBlockHouse, ++n) {
        House(b, t, "NeighbourEast" + std::to_string(n + 1), x, x + kBlockHouse, front, back,
              8.5f - static_cast<float>(n % 3) * 1.0f, block[(n + 2) % std::size(block)]);
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Environment
void BuildEnvironment(RestaurantBuild& build) {
    engine::RenderSettings::Reset();
    engine::RenderSettings::ambientColor = palette::kAmbient;
    engine::RenderSettings::ambientIntensity = kAmbientIntensity;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::RenderSettings::FogMode::Linear;
    engine::RenderSettings::fogStartDistance = kFogStart;
    engine::RenderSettings::fogEndDistance = kFogEnd;
    engine::RenderSettings::skybox = engine::Material::Sky();
    engine::RenderSettings::skybox->SetFloat("_Exposure", kSkyMorningExposure);
    engine::RenderSettings::skybox->SetColor("_SkyTint", engine::Color::White());

    engine::GameObject* environment = Builder::Group("Environment", nullptr);
    engine::GameObject* sunObject = Builder::Group("Sun", &environment->GetTransform());
    sunObject->GetTransform().SetForward(kSunDirection.Normalized());
    engine::Light* sun = sunObject->AddComponent<engine::Light>();
    sun->color = palette::kSunlight;
    sun->intensity = kSunMorningIntensity;
    engine::RenderSettings::sun = sun;
    build.sun = sun;
}

void BuildStreet(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::GameObject* street = Builder::Group("Street", nullptr);
    build.street = street;
    Floors(b, &street->GetTransform());
    Greenery(b, build, &street->GetTransform());
    Houses(b, &street->GetTransform());
}

}  // namespace game::scene
