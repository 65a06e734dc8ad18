// The kitchen (steel counter along the back wall with the stoves, the hood and the sink; the pass
// through the divider wall with its heat lamps; the preparation table in front of the pass; plate
// shelves) and the worker room (lockers, a bench, a small table). The kitchen's stations stand on
// the counter and the preparation table (restaurant_pass.cpp and the cooking step); the floor in
// front of them is left free.
//
// [SECTION] Kitchen   [SECTION] Pass   [SECTION] Worker room
#include <algorithm>
#include <string>

#include "engine/render/light.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace L = layout;

// The pass's heat lamps light the plates under them (metres, intensity).
constexpr float kHeatLampRange = 2.2f;
constexpr float kHeatLampIntensity = 0.3f;
constexpr float kTopThickness = 0.04f;
constexpr float kStoveFrom = -6.8f;
constexpr float kStoveTo = -3.2f;
constexpr float kSinkFrom = 1.4f;
constexpr float kSinkTo = 2.6f;
constexpr float kPrepTableDepth = 0.7f;

// ---------------------------------------------------------------- [SECTION] Kitchen
// Grout lines over a white tile wall, so it reads as tiles: a grid of thin strips standing a
// millimetre off the wall at `face` (z for a wall along X, x for one along Z), `out` into the room.
void TileGrout(const Builder& b, engine::Transform* parent, const std::string& name, bool alongX, float face,
               float out, float from, float to, float bottom, float top) {
    constexpr float kTileSize = 0.3f, kLine = 0.012f, kLift = 0.002f;
    engine::GameObject* grout = Builder::Group(name, parent);
    engine::Transform* t = &grout->GetTransform();
    const float c0 = std::min(face, face + out * kLift), c1 = std::max(face, face + out * kLift);
    auto strip = [&](const std::string& n, float a0, float a1, float y0, float y1) {
        if (alongX) {
            b.Block(n, t, {a0, y0, c0}, {a1, y1, c1}, b.Mat().steel);
        } else {
            b.Block(n, t, {c0, y0, a0}, {c1, y1, a1}, b.Mat().steel);
        }
    };
    int n = 0;
    for (float y = bottom + kTileSize; y < top - 0.05f; y += kTileSize) {
        strip("H" + std::to_string(++n), from, to, y - kLine * 0.5f, y + kLine * 0.5f);
    }
    for (float a = from + kTileSize; a < to - 0.05f; a += kTileSize) {
        strip("V" + std::to_string(++n), a - kLine * 0.5f, a + kLine * 0.5f, bottom, top);
    }
}

void BackCounter(const Builder& b, engine::Transform* kitchen) {
    const Materials& m = b.Mat();
    engine::GameObject* counter = Builder::Group("Counter", kitchen);
    engine::Transform* t = &counter->GetTransform();
    const float z0 = L::kBuildingBack - L::kKitchenCounterDepth, z1 = L::kBuildingBack;
    const float top = L::kKitchenCounterHeight;
    b.Block("Body", t, {L::kKitchenCounterFrom, 0.0f, z0 + 0.03f},
            {L::kKitchenCounterTo, top - kTopThickness, z1}, m.steelDark, Body::Obstacle);
    b.Block("Top", t, {L::kKitchenCounterFrom, top - kTopThickness, z0 - 0.02f},
            {L::kKitchenCounterTo, top, z1}, m.steel);
    // Door lines on the cupboard fronts.
    int n = 0;
    for (float x = L::kKitchenCounterFrom + 0.6f; x < L::kKitchenCounterTo; x += 0.6f) {
        b.Block("Seam" + std::to_string(++n), t, {x - 0.008f, 0.08f, z0 + 0.02f},
                {x + 0.008f, top - 0.08f, z0 + 0.03f}, m.steel);
    }
    b.Block("Backsplash", t, {L::kKitchenCounterFrom, top, z1 - 0.02f},
            {L::kKitchenCounterTo, top + 0.6f, z1}, m.steel);

    // Two stoves with four burners each.
    for (int stove = 0; stove < 2; ++stove) {
        const float x0 = kStoveFrom + 1.9f * static_cast<float>(stove);
        const float x1 = x0 + 1.6f;
        const std::string s = std::to_string(stove + 1);
        b.Block("Stove" + s, t, {x0, top, z0 + 0.02f}, {x1, top + 0.03f, z1 - 0.04f}, m.burner);
        for (int i = 0; i < 4; ++i) {
            const float x = x0 + 0.4f + 0.8f * static_cast<float>(i % 2);
            const float z = z0 + 0.2f + 0.32f * static_cast<float>(i / 2);
            b.Shape("Burner" + s + std::to_string(i + 1), t, b.Mesh().roundCylinder, m.steelDark,
                    {x, top + 0.04f, z}, {0.26f, 0.02f, 0.26f});
        }
        b.Block("Knobs" + s, t, {x0 + 0.2f, top - 0.2f, z0 - 0.01f}, {x1 - 0.2f, top - 0.12f, z0 + 0.03f},
                m.burner);
    }
    // The hood over the stoves.
    b.Block("Hood", t, {kStoveFrom - 0.1f, 2.15f, z0 - 0.15f}, {kStoveTo + 0.1f, 2.6f, z1}, m.steel);
    b.Block("HoodDuct", t, {-5.4f, 2.6f, z1 - 0.5f}, {-4.6f, L::kRoomHeight, z1}, m.steel);

    // The sink: a basin let into the top, a tap behind it.
    b.Block("Basin", t, {kSinkFrom, top - 0.02f, z0 + 0.08f}, {kSinkTo, top + 0.005f, z1 - 0.08f},
            m.steelDark);
    b.Shape("Tap", t, b.Mesh().cylinder, m.steel, {(kSinkFrom + kSinkTo) * 0.5f, top + 0.2f, z1 - 0.06f},
            {0.04f, 0.4f, 0.04f});
    b.Block("Spout", t, {(kSinkFrom + kSinkTo) * 0.5f - 0.02f, top + 0.36f, z1 - 0.3f},
            {(kSinkFrom + kSinkTo) * 0.5f + 0.02f, top + 0.4f, z1 - 0.05f}, m.steel);
}

void Shelves(const Builder& b, engine::Transform* kitchen) {
    const Materials& m = b.Mat();
    engine::GameObject* shelves = Builder::Group("Shelves", kitchen);
    engine::Transform* t = &shelves->GetTransform();
    // Plate shelves on the left wall, over the back door's height.
    const float wall = L::kBuildingLeft;
    for (int i = 0; i < 2; ++i) {
        const float y = 1.5f + 0.45f * static_cast<float>(i);
        const float z0 = 14.0f, z1 = 15.2f;
        b.Block("Shelf" + std::to_string(i + 1), t, {wall, y - 0.03f, z0}, {wall + 0.35f, y, z1}, m.steel);
        for (int p = 0; p < 4; ++p) {
            b.Shape("Plates" + std::to_string(i * 4 + p + 1), t, b.Mesh().roundCylinder, m.plate,
                    {wall + 0.17f, y + 0.05f, z0 + 0.15f + 0.3f * static_cast<float>(p)},
                    {0.26f, 0.1f, 0.26f});
        }
    }
    // A steel rail of utensils over the stoves.
    b.Shape("Rail", t, b.Mesh().cylinder, m.steel, {-5.0f, 1.9f, L::kBuildingBack - 0.05f},
            {0.03f, 3.0f, 0.03f}, {0.0f, 0.0f, 90.0f});
}

// ---------------------------------------------------------------- [SECTION] Pass
void Pass(const Builder& b, engine::Transform* kitchen) {
    const Materials& m = b.Mat();
    engine::GameObject* pass = Builder::Group("Pass", kitchen);
    engine::Transform* t = &pass->GetTransform();
    const float z0 = L::kDividerZ - 0.3f, z1 = L::kDividerZ + L::kWallThickness + 0.35f;
    b.Block("Shelf", t, {L::kPassLeft, L::kPassSill, z0}, {L::kPassRight, L::kPassCounterHeight, z1}, m.steel,
            Body::Solid);
    b.Block("Lintel", t, {L::kPassLeft - 0.05f, L::kPassLintel - 0.06f, L::kDividerZ - 0.03f},
            {L::kPassRight + 0.05f, L::kPassLintel, L::kDividerZ + L::kWallThickness + 0.03f}, m.steelDark);
    // Heat lamps hanging on the kitchen side.
    for (int i = 0; i < 3; ++i) {
        const float x = L::kPassLeft + 0.5f + 1.0f * static_cast<float>(i);
        const std::string k = std::to_string(i + 1);
        b.Shape("HeatLamp" + k, t, b.Mesh().cone, m.steelDark, {x, 1.85f, L::kDividerZ + 0.5f},
                {0.3f, 0.2f, 0.3f});
        engine::GameObject* glow = b.Shape("HeatGlow" + k, t, b.Mesh().sphere, m.lampGlow,
                                           {x, 1.76f, L::kDividerZ + 0.5f}, {0.12f, 0.06f, 0.12f});
        // The heat lamps warm the plates on the pass, and light it.
        engine::Light* light = glow->AddComponent<engine::Light>();
        light->type = engine::Light::Type::Point;
        light->color = palette::kLampLight;
        light->range = kHeatLampRange;
        light->intensity = kHeatLampIntensity;
        b.Shape("HeatCord" + k, t, b.Mesh().cylinder, m.steelDark, {x, 2.45f, L::kDividerZ + 0.5f},
                {0.015f, 1.1f, 0.015f});
    }
    // The ticket rail over the opening, dining side.
    b.Block("TicketRail", t, {L::kPassLeft, L::kPassLintel - 0.15f, L::kDividerZ - 0.04f},
            {L::kPassRight, L::kPassLintel - 0.12f, L::kDividerZ}, m.brass);
}

// The preparation table in front of the pass, kitchen side: plates are made up here and slid
// straight onto the pass. Its top is published for the stations that stand on it.
engine::GameObject* PreparationTable(const Builder& b, engine::Transform* kitchen) {
    const Materials& m = b.Mat();
    engine::GameObject* table = Builder::Group("PreparationTable", kitchen);
    engine::Transform* t = &table->GetTransform();
    const float z0 = L::kDividerZ + L::kWallThickness + 0.35f, z1 = z0 + kPrepTableDepth;
    const float top = L::kKitchenCounterHeight;
    b.Block("Body", t, {L::kPassLeft, 0.0f, z0 + 0.03f}, {L::kPassRight, top - kTopThickness, z1 - 0.03f},
            m.steelDark, Body::Obstacle);
    b.Block("Top", t, {L::kPassLeft - 0.02f, top - kTopThickness, z0}, {L::kPassRight + 0.02f, top, z1},
            m.steel);
    return Builder::Group("Top", t, {(L::kPassLeft + L::kPassRight) * 0.5f, top, (z0 + z1) * 0.5f});
}

// ---------------------------------------------------------------- [SECTION] Worker room
void StaffRoom(const Builder& b, engine::Transform* room) {
    const Materials& m = b.Mat();
    engine::GameObject* furniture = Builder::Group("Furniture", room);
    engine::Transform* t = &furniture->GetTransform();
    const float wall = L::kBuildingRight;
    for (int i = 0; i < 4; ++i) {
        const float z0 = 11.0f + 0.62f * static_cast<float>(i);
        const std::string k = std::to_string(i + 1);
        b.Block("Locker" + k, t, {wall - 0.5f, 0.0f, z0}, {wall, 1.9f, z0 + 0.6f}, m.locker, Body::Obstacle);
        b.Block("LockerVent" + k, t, {wall - 0.505f, 1.55f, z0 + 0.15f}, {wall - 0.5f, 1.7f, z0 + 0.45f},
                m.bottleGreenDark);
        b.Block("LockerHandle" + k, t, {wall - 0.52f, 1.0f, z0 + 0.48f}, {wall - 0.5f, 1.15f, z0 + 0.52f},
                m.brass);
    }
    b.Block("BenchSeat", t, {7.2f, 0.42f, 11.2f}, {7.6f, 0.46f, 13.6f}, m.walnut, Body::Obstacle);
    b.Block("BenchLegs", t, {7.3f, 0.0f, 11.4f}, {7.5f, 0.42f, 13.4f}, m.walnutDark);
    b.Block("TableTop", t, {5.0f, 0.72f, 14.4f}, {6.4f, 0.76f, 15.6f}, m.walnut, Body::Obstacle);
    b.Block("TableLeg", t, {5.6f, 0.0f, 14.9f}, {5.8f, 0.72f, 15.1f}, m.walnutDark);
    b.Shape("Mug", t, b.Mesh().cylinder, m.plate, {5.4f, 0.82f, 14.8f}, {0.09f, 0.12f, 0.09f});
    b.Block("NoticeBoard", t, {5.2f, 1.3f, L::kBuildingBack - 0.04f}, {6.4f, 2.1f, L::kBuildingBack},
            m.walnut);
}

}  // namespace

void BuildKitchen(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::Transform* kitchen = &build.kitchen->GetTransform();
    BackCounter(b, kitchen);
    // Tiles above the backsplash on the back wall, and the whole staff room wall.
    TileGrout(b, kitchen, "BackTiles", true, L::kBuildingBack, -1.0f, L::kBuildingLeft, L::kStaffWallX,
              L::kKitchenCounterHeight + 0.6f, L::kRoomHeight);
    TileGrout(b, kitchen, "SideTiles", false, L::kStaffWallX, -1.0f, L::kDividerZ + L::kWallThickness,
              L::kBuildingBack, 0.0f, L::kRoomHeight);
    Shelves(b, kitchen);
    Pass(b, kitchen);
    build.preparationTableTop = PreparationTable(b, kitchen);
}

void BuildWorkerRoom(RestaurantBuild& build) {
    const Builder b(build.kit);
    StaffRoom(b, &build.workerRoom->GetTransform());
}

}  // namespace game::scene
