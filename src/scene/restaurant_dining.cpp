// The dining room's content: the five table spots (the tutorial table stands on the first; the
// player places the others' tables), the pendant lamps over them, the checkout
// counter with the demo bell, the demo floor lamp, and the decoration (paintings, a bottle shelf,
// the chalkboard menu, plants).
//
// [SECTION] Table spots and tables   [SECTION] Lamps   [SECTION] Checkout counter
// [SECTION] Demo stations   [SECTION] Decoration
#include <array>
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "scene/demo_stations.h"
#include "scene/dining_furniture.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace L = layout;

constexpr float kLampHeight = 2.25f;  // the shade's centre
// A pendant lamp lights its table and the floor round it; the floor lamp a corner.
constexpr float kPendantRange = 4.2f;  // metres
constexpr float kPendantIntensity = 0.35f;
constexpr float kFloorLampRange = 3.0f;
constexpr float kFloorLampIntensity = 0.35f;
constexpr float kBellVolume = 0.7f;

// ---------------------------------------------------------------- [SECTION] Table spots and tables
// An empty place for a table, unmarked on the floor: dark marks there read as dirt in a room that
// will not open until its floor is clean.
void TableSpot(engine::Transform* parent, int index, Vector3 centre) {
    Builder::Group("TableSpot" + std::to_string(index), parent, centre);
}

// ---------------------------------------------------------------- [SECTION] Lamps
// The light a lamp gives its room: warm, falling to nothing at `range` metres.
void Lamp(engine::GameObject& bulb, float range, float intensity) {
    engine::Light* light = bulb.AddComponent<engine::Light>();
    light->type = engine::Light::Type::Point;
    light->color = palette::kLampLight;
    light->range = range;
    light->intensity = intensity;
}

void PendantLamp(const Builder& b, engine::Transform* parent, const std::string& name, Vector3 under) {
    const Materials& m = b.Mat();
    engine::GameObject* lamp = Builder::Group(name, parent, {under.x, 0.0f, under.z});
    engine::Transform* t = &lamp->GetTransform();
    const float cordTop = L::kRoomHeight;
    const float cordBottom = kLampHeight + 0.15f;
    b.Shape("Cord", t, b.Mesh().cylinder, m.walnutDark, {0.0f, (cordTop + cordBottom) * 0.5f, 0.0f},
            {0.015f, cordTop - cordBottom, 0.015f});
    b.Shape("Cap", t, b.Mesh().cylinder, m.brass, {0.0f, cordBottom, 0.0f}, {0.09f, 0.06f, 0.09f});
    b.Shape("Shade", t, b.Mesh().cone, m.lampShade, {0.0f, kLampHeight, 0.0f}, {0.46f, 0.26f, 0.46f});
    engine::GameObject* bulb = b.Shape("Bulb", t, b.Mesh().sphere, m.lampGlow,
                                       {0.0f, kLampHeight - 0.12f, 0.0f}, {0.14f, 0.14f, 0.14f});
    Lamp(*bulb, kPendantRange, kPendantIntensity);
}

// ---------------------------------------------------------------- [SECTION] Checkout counter
void CheckoutCounter(const Builder& b, RestaurantBuild& build, engine::Transform* parent) {
    const Materials& m = b.Mat();
    engine::GameObject* counter = Builder::Group("CheckoutCounter", parent);
    engine::Transform* t = &counter->GetTransform();
    const Vector3 lo = L::kCheckoutCounterMin, hi = L::kCheckoutCounterMax;
    constexpr float kTop = 0.05f, kToe = 0.08f;
    b.Block("Body", t, {lo.x, 0.0f, lo.z + 0.04f}, {hi.x, hi.y - kTop, hi.z}, m.walnut, Body::Obstacle);
    b.Block("Top", t, {lo.x - 0.05f, hi.y - kTop, lo.z - 0.06f}, {hi.x + 0.05f, hi.y, hi.z + 0.05f},
            m.walnutDark);
    b.Block("Toe", t, {lo.x + 0.01f, 0.0f, lo.z + 0.02f}, {hi.x - 0.01f, kToe, lo.z + 0.06f}, m.walnutDark);
    b.Block("GreenPanel", t, {lo.x + 0.15f, 0.2f, lo.z + 0.02f}, {hi.x - 0.15f, hi.y - 0.2f, lo.z + 0.04f},
            m.bottleGreen);
    b.Shape("BrassRail", t, b.Mesh().cylinder, m.brass, {(lo.x + hi.x) * 0.5f, 0.16f, lo.z - 0.1f},
            {0.04f, hi.x - lo.x - 0.2f, 0.04f}, {0.0f, 0.0f, 90.0f});
    b.Block("Register", t, {hi.x - 0.9f, hi.y, lo.z + 0.3f}, {hi.x - 0.45f, hi.y + 0.22f, lo.z + 0.7f},
            m.steelDark);
    b.Block("RegisterScreen", t, {hi.x - 0.85f, hi.y + 0.22f, lo.z + 0.55f},
            {hi.x - 0.5f, hi.y + 0.4f, lo.z + 0.6f}, m.chalkboard);

    // The demo bell: a brass dome on a dark base, its button on top. The body shakes; the box the
    // look ray aims at stays still.
    engine::GameObject* bell = Builder::Group("DemoBell", t, L::kDemoBellPosition);
    bell->SetLayer(kInteractableLayer);
    engine::BoxCollider* box = bell->AddComponent<engine::BoxCollider>();
    box->size = {0.24f, 0.16f, 0.24f};
    box->center = {0.0f, 0.08f, 0.0f};
    bell->AddComponent<engine::Outline>()->SetEnabled(false);
    engine::GameObject* body = Builder::Group("Body", &bell->GetTransform());
    b.Shape("Base", &body->GetTransform(), b.Mesh().roundCylinder, m.walnutDark, {0.0f, 0.012f, 0.0f},
            {0.17f, 0.024f, 0.17f});
    b.Shape("Dome", &body->GetTransform(), b.Mesh().sphere, m.brass, {0.0f, 0.03f, 0.0f},
            {0.15f, 0.14f, 0.15f});
    b.Shape("Button", &body->GetTransform(), b.Mesh().cylinder, m.brass, {0.0f, 0.11f, 0.0f},
            {0.025f, 0.03f, 0.025f});
    engine::AudioSource* ring = bell->AddComponent<engine::AudioSource>();
    ring->clip = engine::Synth::Clip("bell");
    ring->volume = kBellVolume;
    DemoBell* station = bell->AddComponent<DemoBell>();
    station->body = body;
    station->ring = ring;
    station->actionSprite = engine::Sprite("bell", palette::kInk);
    build.demoBell = station;
}

// ---------------------------------------------------------------- [SECTION] Demo stations
void DemoLampStation(const Builder& b, RestaurantBuild& build, engine::Transform* parent) {
    const Materials& m = b.Mat();
    engine::GameObject* lamp = Builder::Group("DemoLamp", parent, L::kDemoLampPosition);
    lamp->SetLayer(kInteractableLayer);
    engine::BoxCollider* box = lamp->AddComponent<engine::BoxCollider>();
    box->size = {0.5f, 1.75f, 0.5f};
    box->center = {0.0f, 0.875f, 0.0f};
    lamp->AddComponent<engine::Outline>()->SetEnabled(false);
    engine::Transform* t = &lamp->GetTransform();
    b.Shape("Foot", t, b.Mesh().roundCylinder, m.walnutDark, {0.0f, 0.02f, 0.0f}, {0.36f, 0.04f, 0.36f});
    b.Shape("Pole", t, b.Mesh().cylinder, m.brass, {0.0f, 0.8f, 0.0f}, {0.04f, 1.56f, 0.04f});
    engine::GameObject* shade =
        b.Shape("Shade", t, b.Mesh().cylinder, m.linen, {0.0f, 1.6f, 0.0f}, {0.46f, 0.32f, 0.46f});
    engine::GameObject* bulb =
        b.Shape("Bulb", t, b.Mesh().sphere, m.lampGlow, {0.0f, 1.46f, 0.0f}, {0.12f, 0.12f, 0.12f});
    Lamp(*bulb, kFloorLampRange, kFloorLampIntensity);
    DemoLamp* station = lamp->AddComponent<DemoLamp>();
    station->shade = shade->GetComponent<engine::MeshRenderer>();
    station->bulb = bulb;
    station->litEmission = palette::kLampGlow;
    station->actionSprite = engine::Sprite("hand", palette::kInk);
    build.demoLamp = station;
}

// ---------------------------------------------------------------- [SECTION] Decoration
// A brass wall lamp; `out` is the direction from the wall into the room (horizontal, unit).
void Sconce(const Builder& b, engine::Transform* parent, const std::string& name, Vector3 onWall,
            Vector3 out) {
    const Materials& m = b.Mat();
    const float yaw = std::atan2(out.x, out.z) * engine::math::kRad2Deg;
    engine::GameObject* sconce = Builder::Group(name, parent, onWall, {0.0f, yaw, 0.0f});
    engine::Transform* t = &sconce->GetTransform();
    // Local +Z points into the room.
    b.Block("Plate", t, {-0.07f, -0.12f, 0.0f}, {0.07f, 0.12f, 0.02f}, m.brass);
    b.Block("Arm", t, {-0.015f, -0.015f, 0.02f}, {0.015f, 0.015f, 0.2f}, m.brass);
    b.Shape("Shade", t, b.Mesh().cone, m.lampShade, {0.0f, 0.1f, 0.22f}, {0.2f, 0.16f, 0.2f});
    b.Shape("Bulb", t, b.Mesh().sphere, m.lampGlow, {0.0f, 0.02f, 0.22f}, {0.09f, 0.09f, 0.09f});
}

// Walnut beams across the ceiling, the room's width, every two metres.
void Beams(const Builder& b, engine::Transform* parent) {
    constexpr float kBeamDepth = 0.18f, kBeamWidth = 0.22f, kBeamStep = 2.0f;
    engine::GameObject* beams = Builder::Group("Beams", parent);
    int n = 0;
    for (float z = L::kBuildingFront + kBeamStep; z < L::kDividerZ - 0.5f; z += kBeamStep) {
        b.Block("Beam" + std::to_string(++n), &beams->GetTransform(),
                {L::kBuildingLeft, L::kRoomHeight - 0.04f - kBeamDepth, z - kBeamWidth * 0.5f},
                {L::kBuildingRight, L::kRoomHeight - 0.04f, z + kBeamWidth * 0.5f}, b.Mat().walnutDark);
    }
}

void Painting(const Builder& b, engine::Transform* parent, const std::string& name, Vector3 centre,
              float yaw) {
    const Materials& m = b.Mat();
    engine::GameObject* painting = Builder::Group(name, parent, centre, {0.0f, yaw, 0.0f});
    engine::Transform* t = &painting->GetTransform();
    constexpr float kW = 1.1f, kH = 0.8f;
    b.Block("Frame", t, {-kW * 0.5f, -kH * 0.5f, 0.0f}, {kW * 0.5f, kH * 0.5f, 0.04f}, m.walnutDark);
    // Each layer stands a few millimetres proud of the one behind and a little narrower, so no two
    // of their faces share a plane (1 mm flickers across the room).
    b.Block("Sky", t, {-kW * 0.415f, -kH * 0.05f, -0.004f}, {kW * 0.415f, kH * 0.4f, 0.0f}, m.paintingSky);
    b.Block("Hills", t, {-kW * 0.42f, -kH * 0.4f, -0.008f}, {kW * 0.42f, kH * 0.02f, -0.002f},
            m.paintingHill);
    b.Block("Sun", t, {kW * 0.15f, kH * 0.12f, -0.012f}, {kW * 0.28f, kH * 0.28f, -0.006f}, m.paintingSun);
}

void Plant(const Builder& b, engine::Transform* parent, const std::string& name, Vector3 foot) {
    const Materials& m = b.Mat();
    engine::GameObject* plant = Builder::Group(name, parent, foot);
    engine::Transform* t = &plant->GetTransform();
    b.Shape("Pot", t, b.Mesh().cylinder, m.pot, {0.0f, 0.22f, 0.0f}, {0.42f, 0.44f, 0.42f}, {},
            Body::Obstacle);
    b.Shape("Leaves", t, b.Mesh().sphere, m.leaf, {0.0f, 0.75f, 0.0f}, {0.7f, 0.7f, 0.7f});
    b.Shape("LeavesTop", t, b.Mesh().sphere, m.leafDark, {0.08f, 1.08f, -0.05f}, {0.45f, 0.5f, 0.45f});
}

void Decoration(const Builder& b, engine::Transform* room) {
    const Materials& m = b.Mat();
    engine::GameObject* decor = Builder::Group("Decor", room);
    engine::Transform* t = &decor->GetTransform();
    // Paintings on the left wall, facing into the room.
    // A painting's picture faces its local -Z: -90 turns that towards +X.
    constexpr float kOff = 0.05f;  // the frame's depth off the wall
    Painting(b, t, "PaintingLeft1", {L::kBuildingLeft + kOff, 1.75f, 2.6f}, -90.0f);
    Painting(b, t, "PaintingLeft2", {L::kBuildingLeft + kOff, 1.75f, 6.6f}, -90.0f);
    Painting(b, t, "PaintingRight", {L::kBuildingRight - kOff, 1.75f, 6.8f}, 90.0f);

    // A bottle shelf on the right wall over the counter.
    const float wall = L::kBuildingRight;
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float y = 1.55f + 0.45f * static_cast<float>(shelf);
        b.Block("Shelf" + std::to_string(shelf + 1), t, {wall - 0.28f, y - 0.03f, 1.6f}, {wall, y, 3.8f},
                m.walnutDark);
        for (int i = 0; i < 6; ++i) {
            const float z = 1.8f + 0.34f * static_cast<float>(i);
            b.Shape("Bottle" + std::to_string(shelf * 6 + i + 1), t, b.Mesh().cylinder,
                    (i + shelf) % 3 == 0 ? m.runnerRed : m.glassGreen, {wall - 0.14f, y + 0.14f, z},
                    {0.08f, 0.28f, 0.08f});
        }
    }

    // The chalkboard menu on the divider wall, left of the pass.
    engine::GameObject* board = Builder::Group("MenuBoard", t, {-6.6f, 1.7f, L::kDividerZ - 0.03f});
    b.Block("Frame", &board->GetTransform(), {-0.75f, -0.55f, -0.02f}, {0.75f, 0.55f, 0.03f}, m.walnut);
    b.Block("Slate", &board->GetTransform(), {-0.68f, -0.48f, -0.025f}, {0.68f, 0.48f, 0.0f}, m.chalkboard);
    engine::RectTransform* menu = ui::WorldCanvas("Text", &board->GetTransform(), {0.0f, 0.0f, -0.03f},
                                                  {0.0f, 0.0f, 0.0f}, {136.0f, 96.0f});
    ui::TextChild("Title", menu, "MENU", 20.0f, palette::kLinen, engine::Label::Align::Center, true)
        ->verticalAlignment = engine::Label::VerticalAlign::Top;
    engine::Label* dishes =
        ui::TextChild("Dishes", menu, "Spaghetti\nBistecca\nFunghi", 13.0f, palette::kLinen);
    dishes->verticalAlignment = engine::Label::VerticalAlign::Bottom;
    dishes->lineSpacing = 1.2f;

    Beams(b, t);
    constexpr float kSconceHeight = 2.05f;
    const Vector3 fromDivider{0.0f, 0.0f, -1.0f};
    Sconce(b, t, "SconceBack1", {-0.5f, kSconceHeight, L::kDividerZ - 0.03f}, fromDivider);
    Sconce(b, t, "SconceBack2", {3.0f, kSconceHeight, L::kDividerZ - 0.03f}, fromDivider);
    Sconce(b, t, "SconceBack3", {8.2f, kSconceHeight, L::kDividerZ - 0.03f}, fromDivider);
    Sconce(b, t, "SconceLeft", {L::kBuildingLeft + 0.03f, kSconceHeight, 4.6f}, {1.0f, 0.0f, 0.0f});
    Sconce(b, t, "SconceRight", {L::kBuildingRight - 0.03f, kSconceHeight, 5.2f}, {-1.0f, 0.0f, 0.0f});

    Plant(b, t, "PlantFrontLeft", {-8.4f, 0.0f, 0.7f});
    Plant(b, t, "PlantFrontRight", {2.0f, 0.0f, 0.6f});
    Plant(b, t, "PlantBackRight", {8.4f, 0.0f, 9.3f});
}

}  // namespace

void BuildDiningRoom(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::Transform* room = &build.diningRoom->GetTransform();
    engine::GameObject* spots = Builder::Group("TableSpots", room);
    for (size_t i = 0; i < L::kTableSpots.size(); ++i) {
        TableSpot(&spots->GetTransform(), static_cast<int>(i + 1), L::kTableSpots[i]);
    }
    engine::GameObject* lamps = Builder::Group("Lamps", room);
    for (size_t i = 0; i < L::kTableSpots.size(); ++i) {
        PendantLamp(b, &lamps->GetTransform(), "Lamp" + std::to_string(i + 1), L::kTableSpots[i]);
    }
    CheckoutCounter(b, build, room);
    DemoLampStation(b, build, room);
    Decoration(b, room);
}

}  // namespace game::scene
