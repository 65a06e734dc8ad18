// The dining room's seating: the tutorial table (two seats) on the first table spot, where the
// first customers sit from the start, and the RestaurantManager that hands out its seats.
//
// A seat is a chair with three points: where the customer stops beside the chair (on the walkable
// floor, clear of the table), where it sits (the chair), where its plate stands (on the table top),
// and an order pop-up above it.
//
// [SECTION] Chairs and the table   [SECTION] Seats   [SECTION] The step
#include <string>

#include "customers/face_camera.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "engine/audio/synth.h"
#include "engine/physics/collider.h"
#include "frame/registries.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "scene/ui_kit.h"
#include "upkeep/dirt_spawner.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace L = layout;
namespace p = palette;

constexpr int kTutorialSpot = 0;       // kTableSpots index: the spot nearest the entrance
constexpr float kTableTop = 0.9f;      // metres square
constexpr float kChairOffset = 0.72f;  // chair centres from the table centre
constexpr float kStopForward = -0.7f;  // the stop point, towards the entrance from the chair (z)
constexpr float kPlateInset = 0.24f;   // plate centres in from the table's edge, towards its middle
constexpr float kPopUpHeight = 1.85f;  // metres above the floor
constexpr float kPopUpSize = 56.0f;    // canvas units (0.56 m)
constexpr float kChatterVolume = 0.35f;
constexpr float kBigColliderSize = 2.2f;  // the table spot's square

// ---------------------------------------------------------------- [SECTION] Chairs and the table
void Chair(const Builder& b, engine::Transform* parent, const std::string& name, Vector3 position,
           float yaw) {
    const Materials& m = b.Mat();
    engine::GameObject* chair = Builder::Group(name, parent, position, {0.0f, yaw, 0.0f});
    engine::Transform* t = &chair->GetTransform();
    constexpr float kSeat = 0.44f, kLeg = 0.04f;
    const float seat = L::kChairSeatHeight;
    b.Block("Seat", t, {-kSeat * 0.5f, seat - 0.05f, -kSeat * 0.5f}, {kSeat * 0.5f, seat, kSeat * 0.5f},
            m.walnut, Body::Solid);
    b.Block("Cushion", t, {-kSeat * 0.45f, seat, -kSeat * 0.45f},
            {kSeat * 0.45f, seat + 0.04f, kSeat * 0.45f}, m.runnerRed);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            const float x = sx * (kSeat * 0.5f - kLeg), z = sz * (kSeat * 0.5f - kLeg);
            b.Block("Leg", t, {x - kLeg * 0.5f, 0.0f, z - kLeg * 0.5f},
                    {x + kLeg * 0.5f, seat - 0.05f, z + kLeg * 0.5f}, m.walnutDark);
        }
    }
    // The back rises at the chair's far side (local -Z: the chair faces +Z, towards its table).
    b.Block("Back", t, {-kSeat * 0.5f, seat, -kSeat * 0.5f},
            {kSeat * 0.5f, seat + 0.5f, -kSeat * 0.5f + 0.05f}, m.walnut);
}

void TableBody(const Builder& b, engine::Transform* t) {
    const Materials& m = b.Mat();
    const float h = kTableTop * 0.5f, top = L::kTableHeight;
    b.Block("Top", t, {-h, top - 0.05f, -h}, {h, top, h}, m.walnut, Body::Obstacle);
    b.Block("Cloth", t, {-h - 0.02f, top, -h - 0.02f}, {h + 0.02f, top + 0.01f, h + 0.02f}, m.linen);
    b.Block("Runner", t, {-0.14f, top + 0.01f, -h - 0.03f}, {0.14f, top + 0.015f, h + 0.03f}, m.bottleGreen);
    b.Block("Pedestal", t, {-0.06f, 0.0f, -0.06f}, {0.06f, top - 0.05f, 0.06f}, m.walnutDark);
    b.Block("Foot", t, {-0.3f, 0.0f, -0.3f}, {0.3f, 0.04f, 0.3f}, m.walnutDark);
    b.Shape("Candle", t, b.Mesh().cylinder, m.linen, {0.0f, top + 0.067f, 0.3f}, {0.04f, 0.1f, 0.04f});
}

// ---------------------------------------------------------------- [SECTION] Seats
// `side` is -1 for the chair west of the table, +1 for the one east of it.
Seat* BuildSeat(const Builder& b, engine::Transform* table, engine::RectTransform* popUps, int index,
                float side) {
    const std::string n = std::to_string(index);
    const float chairX = side * kChairOffset;
    // A chair west of the table faces east (+X): yaw 90.
    Chair(b, table, "Chair" + n, {chairX, 0.0f, 0.0f}, side < 0.0f ? 90.0f : -90.0f);
    engine::GameObject* seatObject = Builder::Group("Seat" + n, table);
    Seat* seat = seatObject->AddComponent<Seat>();
    seat->seatPoint = Builder::Group("SeatPoint", &seatObject->GetTransform(), {chairX, 0.0f, 0.0f});
    seat->platePoint =
        Builder::Group("PlatePoint", &seatObject->GetTransform(),
                       {side * (kTableTop * 0.5f - kPlateInset), L::kTableHeight + 0.015f, 0.0f});
    seat->customerStopPoint =
        Builder::Group("StopPoint", &seatObject->GetTransform(), {chairX, 0.0f, kStopForward});

    // The pop-up: a badge over the chair, shown while the customer wants something.
    engine::RectTransform* canvas = ui::WorldCanvas(
        "PopUp" + n, &popUps->GetTransform(), {chairX, kPopUpHeight, 0.0f}, {}, {kPopUpSize, kPopUpSize});
    canvas->GetGameObject().AddComponent<FaceCamera>();
    engine::RectTransform* ring = ui::Fill("Filling", canvas);
    engine::Image* fill = ui::AddImage(*ring, p::kFrameGreen, engine::Image::Shape::Ring);
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = engine::Image::Origin::Top;
    fill->fillAmount = 0.0f;
    engine::RectTransform* icon = ui::Fill("Icon", canvas, 6.0f);
    seat->popUpImage = ui::AddImage(*icon, p::kBadge, engine::Image::Shape::Circle);
    seat->popUpFillingImage = fill;
    canvas->GetGameObject().SetActive(false);
    return seat;
}

Table* BuildTutorialTable(const Builder& b, RestaurantBuild& build) {
    const Vector3 centre = L::kTableSpots[static_cast<size_t>(kTutorialSpot)];
    engine::GameObject* object = Builder::Group("TutorialTable", &build.diningRoom->GetTransform(), centre);
    engine::Transform* t = &object->GetTransform();
    TableBody(b, t);
    Table* table = object->AddComponent<Table>();
    TutorialTable* tutorial = object->AddComponent<TutorialTable>();
    tutorial->table = table;
    object->SetLayer(kInteractableLayer);

    // The table's station: the box the look ray aims at while someone at the table wants service.
    engine::GameObject* entry = Builder::Group("TableEntry", t);
    entry->SetLayer(kInteractableLayer);
    engine::BoxCollider* box = entry->AddComponent<engine::BoxCollider>();
    box->size = {kTableTop + 0.1f, L::kTableHeight + 0.1f, kTableTop + 0.1f};
    box->center = {0.0f, (L::kTableHeight + 0.1f) * 0.5f, 0.0f};
    entry->SetActive(false);
    table->tableEntry = entry;

    engine::GameObject* big = Builder::Group("BigCollider", t);
    big->SetLayer(kVolumeLayer);
    engine::BoxCollider* volume = big->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {kBigColliderSize, L::kRoomHeight * 0.5f, kBigColliderSize};
    volume->center = {0.0f, L::kRoomHeight * 0.25f, 0.0f};
    table->tableBigCollider = big;

    engine::GameObject* popUpGroup = Builder::Group("PopUps", t);
    engine::RectTransform* popUps = popUpGroup->AddComponent<engine::RectTransform>();
    table->popUpUI = popUpGroup;
    table->seats.emplace_back(BuildSeat(b, t, popUps, 1, -1.0f));
    table->seats.emplace_back(BuildSeat(b, t, popUps, 2, 1.0f));
    popUpGroup->SetActive(false);

    engine::GameObject* chatterObject = Builder::Group("Chatter", t, {0.0f, 1.2f, 0.0f});
    engine::AudioSource* chatter = chatterObject->AddComponent<engine::AudioSource>();
    chatter->clip = engine::Synth::Clip("chatter");
    chatter->loop = true;
    chatter->playOnEnable = true;
    chatter->volume = kChatterVolume;
    chatter->SetEnabled(false);
    table->talkingAudio = chatter;
    return table;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The step
void BuildTables(RestaurantBuild& build) {
    const Builder b(build.kit);
    Table* tutorial = BuildTutorialTable(b, build);
    RestaurantManager* manager = engine::CreateObject("RestaurantManager", &build.managers->GetTransform())
                                     ->AddComponent<RestaurantManager>();
    manager->openCloseBoard = build.sign;
    if (SimulationSceneComponents* registry = build.registry.Get()) {
        manager->dirtSpawner = registry->dirtSpawner;
        registry->restaurantManager = manager;
    }
    tutorial->id = manager->TableCount();
    manager->AddTable(*tutorial);
    build.restaurantManager = manager;
}

}  // namespace game::scene
