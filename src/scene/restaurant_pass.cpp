// The kitchen's two sides and what stands around them: the side cameras and their entry stations,
// the on-screen kitchen buttons, the bell, the pass with its four slots and the panels over a
// finished plate, the sink, the trash, the supply bubbles and the kitchen manager. Runs after the
// managers step, so it hands its stations to the registry's holders itself.
//
// The cooking side is the back counter with the stoves; the preparation side is the table in front
// of the pass (restaurant_kitchen.cpp), so its camera sees the plate being made and the plates
// waiting on the pass behind it.
//
// [SECTION] Cameras and entries   [SECTION] Kitchen buttons   [SECTION] Bell
// [SECTION] Pass and plate panels   [SECTION] Sink and trash   [SECTION] Bubbles   [SECTION] Wiring
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "engine/ui/rect_transform.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/final_food_plate_entry.h"
#include "kitchen/final_plate_ready_ui.h"
#include "kitchen/final_plate_removing_ui.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/oven_bell.h"
#include "kitchen/oven_cook_entry.h"
#include "kitchen/oven_manager.h"
#include "kitchen/oven_preparetion_entry.h"
#include "kitchen/sink_entry.h"
#include "kitchen/supply_bubble.h"
#include "kitchen/trash_entry.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector2;
using engine::Vector3;
namespace L = layout;
namespace p = palette;

// ---- the side cameras (metres, degrees): above the player's eye, looking down on the work top
constexpr float kSideCameraDepth = 10.0f;  // over the player's camera while on
constexpr float kSideCameraFieldOfView = 55.0f;
// The width a side's view keeps on every screen: its outer stations (the bell, the tomato tub, the
// raw food) stand inside the middle half of it, clear of the side's buttons at the screen's edges
// on a 16:9, a 4:3 and a portrait screen alike (a 16:9 screen sees 86 degrees at 55 tall).
constexpr float kSideCameraMinHorizontalFieldOfView = 96.0f;
constexpr Vector3 kCookCameraPosition{-5.0f, 2.05f, 13.75f};
constexpr Vector3 kCookCameraLookAt{-5.0f, 0.9f, 15.55f};
constexpr Vector3 kPrepCameraPosition{-2.7f, 2.0f, 12.55f};
constexpr Vector3 kPrepCameraLookAt{-2.7f, 0.85f, 10.45f};

// ---- the entry stations: a mat on the floor and the counter front it faces
constexpr Vector3 kCookEntryPosition{-5.0f, 0.0f, 14.9f};
constexpr Vector3 kPrepEntryPosition{-2.7f, 0.0f, 11.55f};
constexpr Vector3 kEntryVolume{2.6f, 0.85f, 0.3f};
constexpr Vector3 kEntryMat{1.4f, 0.01f, 0.7f};
constexpr float kEntrySignHeight = 1.2f;
constexpr float kEntrySignSize = 36.0f;  // canvas units

// ---- kitchen buttons (reference pixels)
constexpr float kSideButtonSize = 150.0f;
constexpr Vector2 kTranslateRightPosition{-60.0f, 0.0f};
constexpr Vector2 kTranslateLeftPosition{60.0f + kSideButtonSize, 0.0f};  // turned about its left edge
constexpr Vector2 kExitPosition{-110.0f, 110.0f};
constexpr Vector2 kClearPosition{0.0f, 80.0f};
constexpr Vector2 kClearSize{380.0f, 110.0f};

// ---- the bell, on the preparation table
constexpr Vector3 kBellPosition{-1.5f, L::kKitchenCounterHeight, 10.75f};
constexpr float kBellVolume = 0.8f;

// ---- the pass: four slots along the shelf
constexpr int kPassSlots = 4;
constexpr float kSlotZ = L::kDividerZ + L::kWallThickness * 0.5f;
constexpr Vector3 kSlotVolume{0.5f, 0.12f, 0.5f};
constexpr Vector2 kPlatePanelSize{70.0f, 26.0f};  // canvas units: 0.7 x 0.26 m
constexpr int kRemoveEffects = 2;

// ---- the sink and the trash
constexpr Vector3 kSinkPosition{2.0f, L::kKitchenCounterHeight, 15.65f};
constexpr Vector3 kSinkVolume{1.2f, 0.3f, 0.55f};
constexpr Vector3 kTrashPosition{3.7f, 0.0f, 10.75f};
constexpr float kTrashRadius = 0.28f;
constexpr float kTrashHeight = 0.75f;

// ---- supply bubbles: over where each kind of box is emptied (raw food over its shelf above the
// stoves, toppings by the preparation table)
struct BubbleSpot {
    const char* name;
    const char* icon;
    Vector3 position;
};
constexpr BubbleSpot kBubbleSpots[] = {
    {"PastaBubble", "pasta", {-6.0f, 1.55f, 15.5f}},       {"MeatBubble", "steak", {-4.1f, 1.55f, 15.5f}},
    {"TomatoSauceBubble", "tomato", {-3.9f, 1.5f, 10.9f}}, {"ParsleyBubble", "parsley", {-3.3f, 1.5f, 10.9f}},
    {"MushroomBubble", "mushroom", {-2.1f, 1.5f, 10.9f}},
};
constexpr float kBubbleSize = 48.0f;  // canvas units

engine::GameObject* Station(const std::string& name, engine::Transform* parent, Vector3 position,
                            Vector3 volume, Vector3 volumeCentre) {
    engine::GameObject* object = Builder::Group(name, parent, position);
    object->SetLayer(kInteractableLayer);
    engine::BoxCollider* box = object->AddComponent<engine::BoxCollider>();
    box->size = volume;
    box->center = volumeCentre;
    object->AddComponent<engine::Outline>()->SetEnabled(false);
    return object;
}

// ---------------------------------------------------------------- [SECTION] Cameras and entries
engine::GameObject* SideCamera(const std::string& name, engine::Transform* parent, Vector3 position,
                               Vector3 target) {
    engine::GameObject* object = Builder::Group(name, parent, position);
    object->GetTransform().LookAt(target);
    engine::Camera* camera = object->AddComponent<engine::Camera>();
    camera->depth = kSideCameraDepth;
    camera->fieldOfView = kSideCameraFieldOfView;
    camera->minHorizontalFieldOfView = kSideCameraMinHorizontalFieldOfView;
    camera->cullingMask =
        engine::kAllLayers & ~engine::LayerBit(kPlacementLayer) & ~engine::LayerBit(kVolumeLayer);
    object->SetActive(false);
    return object;
}

template <typename EntryT>
EntryT* Entry(const Builder& b, const std::string& name, engine::Transform* parent, Vector3 position,
              const char* icon) {
    // The volume covers the cupboard fronts the player faces; the mat shows where to stand.
    engine::GameObject* object =
        Station(name, parent, position, kEntryVolume, {0.0f, kEntryVolume.y * 0.5f, 0.0f});
    b.Shape("Mat", &object->GetTransform(), b.Mesh().box, b.Mat().bottleGreenDark, {0.0f, 0.005f, 0.0f},
            kEntryMat);
    engine::RectTransform* sign =
        ui::WorldCanvas("Sign", &object->GetTransform(), {0.0f, kEntrySignHeight, 0.0f}, {},
                        {kEntrySignSize, kEntrySignSize});
    ui::AddIcon(*ui::Fill("Icon", sign), icon, p::kInk, p::kBadge);
    EntryT* entry = object->AddComponent<EntryT>();
    entry->actionSprite = engine::Sprite(icon, p::kInk);
    return entry;
}

// ---------------------------------------------------------------- [SECTION] Kitchen buttons
engine::Button* SideButton(const std::string& name, engine::RectTransform* parent, Vector2 anchor,
                           Vector2 position, const char* icon, float turn) {
    engine::Button* button =
        ui::IconButton(name, parent, anchor, position, kSideButtonSize, icon, p::kHudText, p::kHudPill);
    button->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    button->GetGameObject().SetActive(false);
    return button;
}

// ---------------------------------------------------------------- [SECTION] Bell
OvenBell* Bell(const Builder& b, engine::Transform* parent) {
    const Materials& m = b.Mat();
    engine::GameObject* object =
        Station("ReadyBell", parent, kBellPosition, {0.26f, 0.18f, 0.26f}, {0.0f, 0.09f, 0.0f});
    engine::GameObject* body = Builder::Group("Body", &object->GetTransform());
    b.Shape("Base", &body->GetTransform(), b.Mesh().roundCylinder, m.walnutDark, {0.0f, 0.012f, 0.0f},
            {0.18f, 0.024f, 0.18f});
    b.Shape("Dome", &body->GetTransform(), b.Mesh().sphere, m.brass, {0.0f, 0.03f, 0.0f},
            {0.16f, 0.15f, 0.16f});
    b.Shape("Button", &body->GetTransform(), b.Mesh().cylinder, m.brass, {0.0f, 0.115f, 0.0f},
            {0.025f, 0.03f, 0.025f});
    engine::AudioSource* ring = object->AddComponent<engine::AudioSource>();
    ring->clip = engine::Synth::Clip("bell");
    ring->volume = kBellVolume;
    OvenBell* bell = object->AddComponent<OvenBell>();
    bell->bell = body;
    bell->audioSource = ring;
    bell->actionSprite = engine::Sprite("bell", p::kInk);
    return bell;
}

// ---------------------------------------------------------------- [SECTION] Pass and plate panels
OrderingTablePlateArea* PassSlots(engine::Transform* pass) {
    OrderingTablePlateArea* area = pass->GetGameObject().AddComponent<OrderingTablePlateArea>();
    const float step = (L::kPassRight - L::kPassLeft) / static_cast<float>(kPassSlots);
    for (int i = 0; i < kPassSlots; ++i) {
        const float x = L::kPassLeft + step * (static_cast<float>(i) + 0.5f);
        engine::GameObject* slot =
            Station("PlatePoint" + std::to_string(i + 1), pass, {x, L::kPassCounterHeight, kSlotZ},
                    kSlotVolume, {0.0f, kSlotVolume.y * 0.5f, 0.0f});
        FinalFoodPlateEntry* entry = slot->AddComponent<FinalFoodPlateEntry>();
        entry->collider = slot->GetComponent<engine::BoxCollider>();
        entry->actionSprite = engine::Sprite("plate", p::kInk);
        area->platePoints.emplace_back(slot);
    }
    return area;
}

template <typename PanelT>
PanelT* PlatePanel(const std::string& type, engine::Transform* parent, const std::string& caption,
                   const char* icon, engine::Color color) {
    engine::RectTransform* canvas = ui::WorldCanvas(type, parent, {}, {}, kPlatePanelSize);
    engine::Button* button = ui::MakeButton(type + ".button", canvas, ui::kCenter, {0.0f, 0.0f},
                                            kPlatePanelSize, color, caption, icon);
    PanelT* panel = canvas->GetGameObject().AddComponent<PanelT>();
    panel->ui = &canvas->GetGameObject();
    panel->button = button;
    panel->panelRect = canvas;
    canvas->GetGameObject().SetActive(false);
    return panel;
}

engine::Prefab RemoveEffect(std::shared_ptr<const SceneKit> kit) {
    return {"RemoveEffect", [kit](engine::Transform* parent) {
                const Builder b(*kit);
                engine::GameObject* root = engine::CreateObject("RemoveEffect", parent);
                // A small grey puff where the plate was.
                for (int i = 0; i < 3; ++i) {
                    const float a = 2.1f * static_cast<float>(i);
                    b.Shape("Puff" + std::to_string(i + 1), &root->GetTransform(), b.Mesh().sphere,
                            b.Mat().steel,
                            {0.06f * std::cos(a), 0.06f + 0.03f * static_cast<float>(i), 0.06f * std::sin(a)},
                            {0.09f, 0.09f, 0.09f});
                }
                return root;
            }};
}

// ---------------------------------------------------------------- [SECTION] Sink and trash
SinkEntry* Sink(engine::Transform* kitchen) {
    engine::GameObject* object = Station("Sink", kitchen, kSinkPosition, kSinkVolume, {0.0f, 0.0f, 0.0f});
    SinkEntry* sink = object->AddComponent<SinkEntry>();
    sink->plateJumpPoint = Builder::Group("PlateJumpPoint", &object->GetTransform(), {0.0f, 0.0f, 0.0f});
    sink->actionSprite = engine::Sprite("sink", p::kInk);
    return sink;
}

TrashEntry* Trash(const Builder& b, engine::Transform* kitchen) {
    engine::GameObject* object =
        Station("Trash", kitchen, kTrashPosition, {kTrashRadius * 2.0f, kTrashHeight, kTrashRadius * 2.0f},
                {0.0f, kTrashHeight * 0.5f, 0.0f});
    b.Shape("Bin", &object->GetTransform(), b.Mesh().cylinder, b.Mat().steelDark,
            {0.0f, kTrashHeight * 0.5f, 0.0f}, {kTrashRadius * 2.0f, kTrashHeight, kTrashRadius * 2.0f}, {},
            Body::Obstacle);
    b.Shape("Lid", &object->GetTransform(), b.Mesh().roundCylinder, b.Mat().steel,
            {0.0f, kTrashHeight + 0.01f, 0.0f}, {kTrashRadius * 2.1f, 0.02f, kTrashRadius * 2.1f});
    TrashEntry* trash = object->AddComponent<TrashEntry>();
    trash->trashPoint =
        Builder::Group("TrashPoint", &object->GetTransform(), {0.0f, kTrashHeight + 0.2f, 0.0f});
    trash->actionSprite = engine::Sprite("trash", p::kInk);
    return trash;
}

// ---------------------------------------------------------------- [SECTION] Bubbles
engine::GameObject* Bubble(const BubbleSpot& spot, engine::Transform* parent) {
    engine::RectTransform* canvas =
        ui::WorldCanvas(spot.name, parent, spot.position, {}, {kBubbleSize, kBubbleSize});
    ui::AddIcon(*ui::Fill("Icon", canvas), spot.icon, p::kInk, p::kStarGold);
    canvas->GetGameObject().AddComponent<SupplyBubble>();
    canvas->GetGameObject().SetActive(false);
    return &canvas->GetGameObject();
}

}  // namespace

void BuildPass(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::Transform* kitchen = &build.kitchen->GetTransform();
    engine::GameObject* sides = Builder::Group("Sides", kitchen);
    engine::Transform* s = &sides->GetTransform();

    OvenManager* manager = sides->AddComponent<OvenManager>();
    OvenCookEntry* cook = Entry<OvenCookEntry>(b, "OvenCookEntry", s, kCookEntryPosition, "pot");
    OvenPreparetionEntry* prep =
        Entry<OvenPreparetionEntry>(b, "OvenPreparetionEntry", s, kPrepEntryPosition, "plate");
    cook->camera = SideCamera("CookSideCamera", s, kCookCameraPosition, kCookCameraLookAt);
    prep->camera = SideCamera("PreparetionSideCamera", s, kPrepCameraPosition, kPrepCameraLookAt);

    // The kitchen buttons sit over the view on the button canvas; all start hidden.
    engine::RectTransform* buttons = ui::Fill("KitchenButtons", &engine::ui::RectOf(*build.hud));
    cook->rightButton =
        SideButton("OvenCookEntry.rightButton", buttons, ui::kRight, kTranslateRightPosition, "arrow", 0.0f);
    cook->exitButton =
        SideButton("OvenCookEntry.exitButton", buttons, ui::kBottomRight, kExitPosition, "close", 0.0f);
    prep->leftButton = SideButton("OvenPreparetionEntry.leftButton", buttons, ui::kLeft,
                                  kTranslateLeftPosition, "arrow", 180.0f);
    prep->exitButton = SideButton("OvenPreparetionEntry.exitButton", buttons, ui::kBottomRight, kExitPosition,
                                  "close", 0.0f);
    engine::Button* clear = ui::MakeButton("OvenManager.clearButton", buttons, ui::kBottom, kClearPosition,
                                           kClearSize, p::kButtonRed, "CLEAR PLATE", "plate");
    clear->GetGameObject().SetActive(false);
    manager->clearButton = clear;

    manager->readyBell = &Bell(b, s)->GetGameObject();
    manager->cookAreaInteractable = &cook->GetGameObject();
    manager->preparetionAreaInteractable = &prep->GetGameObject();

    // ---- the pass
    engine::Transform* pass = kitchen->Find("Pass");
    if (!pass) pass = &Builder::Group("Pass", kitchen)->GetTransform();
    OrderingTablePlateArea* area = PassSlots(pass);
    FinalPlateReadyUI* ready =
        PlatePanel<FinalPlateReadyUI>("FinalPlateReadyUI", pass, "TAKE", "tray", p::kButtonGreen);
    FinalPlateRemovingUI* removing =
        PlatePanel<FinalPlateRemovingUI>("FinalPlateRemovingUI", pass, "REMOVE", "trash", p::kButtonRed);
    engine::GameObject* effects = Builder::Group("RemoveVFXPool", pass);
    RemoveVFXPool* effectPool = effects->AddComponent<RemoveVFXPool>();
    effectPool->poolObject = RemoveEffect(std::make_shared<const SceneKit>(build.kit));
    effectPool->spawnAtStart = true;
    effectPool->spawnAtStartCount = kRemoveEffects;
    removing->removeVFXPool = effectPool;

    SinkEntry* sink = Sink(kitchen);
    TrashEntry* trash = Trash(b, kitchen);

    engine::GameObject* bubbles = Builder::Group("SupplyBubbles", s);
    engine::Ref<engine::GameObject>* bubbleFields[] = {&manager->pastaBubble, &manager->meatBubble,
                                                       &manager->tomatoSauceBubble, &manager->parsleyBubble,
                                                       &manager->mushroomBubble};
    for (size_t i = 0; i < std::size(kBubbleSpots); ++i) {
        *bubbleFields[i] = Bubble(kBubbleSpots[i], &bubbles->GetTransform());
    }

    // ---------------------------------------------------------------- [SECTION] Wiring
    SimulationSceneComponents* registry = build.registry.Get();
    if (!registry) return;
    if (KitchenComponents* holder = registry->kitchenComponents.Get()) {
        holder->ovenManager = manager;
        holder->ovenCookEntry = cook;
        holder->ovenPreparetionEntry = prep;
        holder->bell = manager->readyBell->GetComponent<OvenBell>();
        holder->orderingTablePlateArea = area;
        cook->kitchenComponents = holder;
        prep->kitchenComponents = holder;
    }
    if (FoodComponents* food = registry->foodComponents.Get()) food->orderingTablePlateArea = area;
    if (UIComponents* ui = registry->uiComponents.Get()) {
        ui->finalPlateReadyUI = ready;
        ui->finalPlateRemovingUI = removing;
    }
    trash->playerComponents = registry->playerComponents;
    sink->dirtyPlatePool = build.dirtyPlatePool;
}

}  // namespace game::scene
