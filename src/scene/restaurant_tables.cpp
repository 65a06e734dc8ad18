// The dining room's seating: the tutorial table (two seats) on the first table spot, where the
// first customers sit from the start, the RestaurantManager that hands out its seats, the saver
// of the seated customers ("TablesSave.json") and the hold indicator of taking orders.
//
// A seat is a chair with three points: where the customer stops beside the chair (on the walkable
// floor, clear of the table), where it sits (the chair), where its plate stands (on the table top),
// and an order pop-up above it.
//
// The table's station (TableEntry) is a box over the table top, shown only while a customer there
// wants something; the outline sits on the table itself, so framing the station lights the whole
// table and its chairs.
//
// [SECTION] Chairs and the table   [SECTION] Seats   [SECTION] Taking orders   [SECTION] The step
#include <array>
#include <cmath>
#include <string>

#include "customers/face_camera.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "customers/table_entry.h"
#include "customers/table_save_load.h"
#include "customers/taking_order_canvas.h"
#include "engine/audio/synth.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "frame/registries.h"
#include "scene/dining_furniture.h"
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

constexpr int kTutorialSpot = 0;  // kTableSpots index: the spot nearest the entrance
constexpr float kTableTop = kDiningTableTop;
constexpr float kChairOffset = kDiningChairOffset;
constexpr float kStopForward = -0.7f;   // the stop point, towards the entrance from the chair (z)
constexpr float kPlateInset = 0.24f;    // plate centres in from the table's edge, towards its middle
constexpr float kEntryOverhang = 0.1f;  // the station box reaches this far past the table top (m)
constexpr float kPopUpHeight = 1.85f;   // metres above the floor
constexpr float kPopUpSize = 56.0f;     // canvas units (0.56 m)
constexpr float kChatterVolume = 0.35f;
constexpr float kBigColliderSize = 2.2f;  // the table spot's square
// The hold indicator: a ring round a hand, under the crosshair (reference pixels).
constexpr engine::Vector2 kHoldPosition{0.0f, -150.0f};
constexpr float kHoldSize = 120.0f;
constexpr float kHoldRingWidth = 10.0f;

// ---------------------------------------------------------------- [SECTION] Seats
// A seat on the side `side` of the table (a unit step in local X or Z from its centre): the chair
// there faces the table, the plate stands in front of it, the customer stops beside it on the side
// nearer the entrance (-Z), or east of it for a chair on a north or south side.
Seat* BuildSeat(const Builder& b, engine::Transform* table, engine::RectTransform* popUps, int index,
                Vector3 side, const MaterialPtr& cushion) {
    const std::string n = std::to_string(index);
    const Vector3 chair = side * kChairOffset;
    // A chair faces local +Z: turned so that +Z points from the chair to the table's centre.
    const float yaw = std::atan2(-side.x, -side.z) * engine::math::kRad2Deg;
    DiningChair(b, table, "Chair" + n, chair, yaw, cushion);
    engine::GameObject* seatObject = Builder::Group("Seat" + n, table);
    Seat* seat = seatObject->AddComponent<Seat>();
    seat->seatPoint = Builder::Group("SeatPoint", &seatObject->GetTransform(), chair);
    const Vector3 plate = side * (kTableTop * 0.5f - kPlateInset);
    seat->platePoint = Builder::Group("PlatePoint", &seatObject->GetTransform(),
                                      {plate.x, L::kTableHeight + 0.015f, plate.z});
    const Vector3 beside =
        side.z == 0.0f ? Vector3{0.0f, 0.0f, kStopForward} : Vector3{-kStopForward, 0.0f, 0.0f};
    seat->customerStopPoint = Builder::Group("StopPoint", &seatObject->GetTransform(), chair + beside);

    // The pop-up: a badge over the chair, shown while the customer wants something.
    engine::RectTransform* canvas = ui::WorldCanvas(
        "PopUp" + n, &popUps->GetTransform(), {chair.x, kPopUpHeight, chair.z}, {}, {kPopUpSize, kPopUpSize});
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

}  // namespace

// ---------------------------------------------------------------- [SECTION] A table
Table* BuildDiningTable(const Builder& b, engine::Transform* parent, const std::string& name,
                        Vector3 position, const DiningTableStyle& style) {
    engine::GameObject* object = Builder::Group(name, parent, position);
    engine::Transform* t = &object->GetTransform();
    DiningTableBody(b, t, style.runner, style.seats == 2);
    if (style.candle) {
        b.Shape("Candle", t, b.Mesh().cylinder, b.Mat().linen, {0.0f, L::kTableHeight + 0.067f, 0.3f},
                {0.04f, 0.1f, 0.04f});
    }
    Table* table = object->AddComponent<Table>();
    object->SetLayer(kInteractableLayer);
    object->AddComponent<engine::Outline>()->SetEnabled(false);

    // The table's station: the box the look ray aims at while someone at the table wants service.
    // It stops at the table top, so a dirty plate standing there is hit first and can be taken
    // while another customer at the table still waits.
    engine::GameObject* entry = Builder::Group("TableEntry", t);
    entry->SetLayer(kInteractableLayer);
    engine::BoxCollider* box = entry->AddComponent<engine::BoxCollider>();
    box->size = {kTableTop + kEntryOverhang, L::kTableHeight, kTableTop + kEntryOverhang};
    box->center = {0.0f, L::kTableHeight * 0.5f, 0.0f};
    TableEntry* station = entry->AddComponent<TableEntry>();
    station->table = table;
    station->actionSprite = engine::Sprite("hand", p::kInk);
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
    // Two seats face each other across X; four take every side, west and east first.
    static constexpr std::array<Vector3, 4> kSides = {
        {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}}};
    const int seats = style.seats == 4 ? 4 : 2;
    for (int i = 0; i < seats; ++i) {
        table->seats.emplace_back(
            BuildSeat(b, t, popUps, i + 1, kSides[static_cast<size_t>(i)], style.cushion));
    }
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

namespace {

Table* BuildTutorialTable(const Builder& b, RestaurantBuild& build) {
    const Vector3 centre = L::kTableSpots[static_cast<size_t>(kTutorialSpot)];
    DiningTableStyle style;
    style.runner = b.Mat().bottleGreen;
    style.cushion = b.Mat().runnerRed;
    Table* table = BuildDiningTable(b, &build.diningRoom->GetTransform(), "TutorialTable", centre, style);
    TutorialTable* tutorial = table->GetGameObject().AddComponent<TutorialTable>();
    tutorial->table = table;
    return table;
}

// ---------------------------------------------------------------- [SECTION] Taking orders
TakingOrderCanvas* BuildTakingOrderCanvas(RestaurantBuild& build) {
    engine::GameObject* hudObject = build.hud.Get();
    engine::RectTransform* hud = hudObject ? hudObject->GetComponent<engine::RectTransform>() : nullptr;
    if (!hud) return nullptr;
    engine::RectTransform* holder = ui::Fill("TakingOrderCanvas", hud);
    TakingOrderCanvas* canvas = holder->GetGameObject().AddComponent<TakingOrderCanvas>();
    engine::RectTransform* panel =
        ui::Node("TakingOrderCanvas.ui", holder, ui::kCenter, kHoldPosition, {kHoldSize, kHoldSize});
    ui::AddImage(*panel, p::kHudPill, engine::Image::Shape::Circle);
    engine::RectTransform* ring = ui::Fill("TakingOrderCanvas.fillingImage", panel);
    engine::Image* fill = ui::AddImage(*ring, p::kGainGreen, engine::Image::Shape::Ring);
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = engine::Image::Origin::Top;
    fill->fillAmount = 0.0f;
    engine::RectTransform* icon = ui::Fill("Icon", panel, kHoldRingWidth + 8.0f);
    ui::AddIcon(*icon, "hand", p::kInk, p::kBadge);
    canvas->ui = &panel->GetGameObject();
    canvas->fillingImage = fill;
    panel->GetGameObject().SetActive(false);
    return canvas;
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

    // The spawner, made by the customers' step, joins the saver there.
    TableSaveLoad* saves =
        engine::CreateObject("TableSaveLoad", &build.managers->GetTransform())->AddComponent<TableSaveLoad>();
    saves->restaurantManager = manager;
    manager->tableSaveLoad = saves;

    TakingOrderCanvas* canvas = BuildTakingOrderCanvas(build);
    if (SimulationSceneComponents* registry = build.registry.Get()) {
        if (UIComponents* ui = registry->uiComponents.Get()) ui->takingOrderCanvas = canvas;
    }
}

}  // namespace game::scene
