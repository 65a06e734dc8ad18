// The furniture the player buys and places: one template per Furnitures::FurnitureTypes, the
// furniture registry on the restaurant manager (RestaurantManager.furnitures) and the file of the
// placed pieces, whose saved pieces are re-created once every object of the scene exists.
//
// Tables are the dining tables customers sit at, each kind its own seats and dressing; their
// template names hold "Interior_Table" (the onboarding looks for that name in the inventory). The
// decorations hang on walls: each faces its local -Z with its back on the local plane z = 0, so a
// piece held in front of the player turns its face to the player and its back to the wall.
//
// [SECTION] Tables   [SECTION] Decorations   [SECTION] The step
#include <array>
#include <memory>
#include <string>

#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "frame/registries.h"
#include "furnishing/decoration_funiture.h"
#include "furnishing/furniture.h"
#include "furnishing/furnitures_save_load.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_manager.h"
#include "furnishing/placeable_object.h"
#include "furnishing/placement_area.h"
#include "furnishing/placer_collider.h"
#include "furnishing/sellable_inventory_item.h"
#include "furnishing/take_inventory_furnitures.h"
#include "scene/catalogues.h"
#include "scene/dining_furniture.h"
#include "scene/furniture_items.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "supplies/supply_catalogue.h"

namespace game::scene {

namespace {

using engine::Vector3;
using Types = Furnitures::FurnitureTypes;
using KitPtr = std::shared_ptr<const SceneKit>;
namespace L = layout;

constexpr float kMarkerLift = 0.01f;  // the floor markers float this far over the tiles (m)
// A table's placement volume covers its chairs and the points customers stop at beside them, from
// just above the floor (touching the floor would count as standing in something) to 1.05 m.
constexpr Vector3 kTablePlacerSize{2.0f, 1.0f, 2.0f};
constexpr Vector3 kTablePlacerCentre{0.0f, 0.55f, 0.0f};
// The box the look ray meets on a placed table (its top and body), to take it back.
constexpr Vector3 kTableTargetSize{kDiningTableTop, 0.8f, kDiningTableTop};
constexpr Vector3 kTableTargetCentre{0.0f, 0.4f, 0.0f};
// Held for placing, a table stands a little further ahead than a box; a wall piece at eye level.
constexpr Vector3 kTablePlacementOffset{0.0f, 0.0f, 0.6f};
constexpr Vector3 kWallPlacementOffset{0.0f, 1.4f, 0.0f};
// A curtain hangs 2.05 m from its rod: held with the rod at 2.7 m, it clears the floor and stays
// under the top of the wall areas (2.95 m).
constexpr Vector3 kCurtainPlacementOffset{0.0f, 2.7f, 0.0f};

constexpr engine::Color kMarkerGreen{0.0f, 1.0f, 0.0f, 150.0f / 255.0f};
constexpr engine::Color kMarkerRed{1.0f, 0.0f, 0.0f, 150.0f / 255.0f};

// What the templates share beyond the kit: the markers' materials.
struct Shared {
    KitPtr kit;
    MaterialPtr green = engine::Material::Create(kMarkerGreen, true);
    MaterialPtr red = engine::Material::Create(kMarkerRed, true);
};
using SharedPtr = std::shared_ptr<const Shared>;

// ---------------------------------------------------------------- [SECTION] Tables
struct TableKind {
    Types type;
    int seats;
    MaterialPtr Materials::*runner;
    MaterialPtr Materials::*cushion;
    bool candle;
};
constexpr std::array<TableKind, 5> kTables = {{
    {Types::Table1, 2, &Materials::bottleGreen, &Materials::runnerRed, true},
    {Types::Table2, 2, &Materials::runnerRed, &Materials::bottleGreen, false},
    {Types::Table3, 4, &Materials::bottleGreen, &Materials::linen, true},
    {Types::Table4, 4, &Materials::runnerRed, &Materials::runnerRed, true},
    {Types::Table5, 4, &Materials::brass, &Materials::bottleGreen, true},
}};

// A flat square marker on the placement layer under the table (seen only while placing).
engine::GameObject* FloorMarker(const Builder& b, engine::Transform* parent, const std::string& name,
                                const MaterialPtr& material) {
    engine::GameObject* marker = b.Shape(name, parent, b.Mesh().plane, material, {0.0f, kMarkerLift, 0.0f},
                                         {L::kTableSpotSize, 1.0f, L::kTableSpotSize});
    marker->SetLayer(kPlacementLayer);
    return marker;
}

// The placer's parts on a piece: its placement volume on a hidden child (a trigger with a kinematic
// body, so it hears the static walls and tables), the renderers it tints, the station that takes
// it back into the inventory and what it sells for.
void AddPlacement(engine::GameObject& root, Types type, PlacementArea::AreaTypes area, Vector3 size,
                  Vector3 centre, engine::MeshRenderer* green, engine::MeshRenderer* red) {
    engine::GameObject* placerObject = Builder::Group("Placer", &root.GetTransform());
    placerObject->SetLayer(kVolumeLayer);
    engine::BoxCollider* volume = placerObject->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = size;
    volume->center = centre;
    engine::Rigidbody* body = placerObject->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    PlacerCollider* placerCollider = placerObject->AddComponent<PlacerCollider>();
    placerCollider->areaType = area;
    placerCollider->greenFloorImage = green;
    placerCollider->redFloorImage = red;

    PlaceableInventory* placeable = root.AddComponent<PlaceableInventory>();
    placeable->placer = placerObject;
    placeable->placementCollider = volume;
    const bool wall = area == PlacementArea::AreaTypes::Wall;
    const bool curtain = type == Types::CurtainGold || type == Types::CurtainModern;
    placeable->plusPlacementPosition =
        curtain ? kCurtainPlacementOffset : (wall ? kWallPlacementOffset : kTablePlacementOffset);
    // A wall piece is held square to the player and turns to the wall it snaps onto.
    placeable->freezeRotation = wall;
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) {
        if (r != green && r != red) placeable->renderers.emplace_back(r);
    }
    placerObject->SetActive(false);

    TakeInventoryFurnitures* take = root.AddComponent<TakeInventoryFurnitures>();
    take->placeable = placeable;
    take->data = FurnitureItemData(FurnitureOrderAssetName(type));
    take->actionSprite = engine::Sprite("box", palette::kInk);
    const SupplyCatalogue* supplies = LoadedSupplies();
    const SupplyCatalogue::Template* entry =
        supplies ? supplies->Find(FurnitureOrderAssetName(type)) : nullptr;
    root.AddComponent<SellableInventoryItem>()->data = entry ? entry->item : nullptr;
}

engine::Prefab TableTemplate(SharedPtr shared, const TableKind& kind) {
    const std::string name = "Interior_" + std::string(Furnitures::TypeName(kind.type));
    return engine::Prefab{name, [shared, kind, name](engine::Transform* parent) {
                              const Builder b(*shared->kit);
                              DiningTableStyle style;
                              style.seats = kind.seats;
                              style.runner = b.Mat().*kind.runner;
                              style.cushion = b.Mat().*kind.cushion;
                              style.candle = kind.candle;
                              Table* table = BuildDiningTable(b, parent, name, Vector3::Zero(), style);
                              engine::GameObject& root = table->GetGameObject();
                              root.AddComponent<Furniture>()->type = kind.type;
                              engine::Transform* t = &root.GetTransform();
                              // Off until the table stands in the restaurant (Placed, Loaded).
                              table->tableBigCollider->SetActive(false);
                              table->floorPlacingImageGreen = FloorMarker(b, t, "FloorGreen", shared->green);
                              table->floorPlacingImageRed = FloorMarker(b, t, "FloorRed", shared->red);
                              table->floorPlacingImageGreen->SetActive(false);
                              engine::BoxCollider* target = root.AddComponent<engine::BoxCollider>();
                              target->isTrigger = true;
                              target->size = kTableTargetSize;
                              target->center = kTableTargetCentre;
                              AddPlacement(
                                  root, kind.type, PlacementArea::AreaTypes::Restaurant, kTablePlacerSize,
                                  kTablePlacerCentre,
                                  table->floorPlacingImageGreen->GetComponent<engine::MeshRenderer>(),
                                  table->floorPlacingImageRed->GetComponent<engine::MeshRenderer>());
                              return &root;
                          }};
}

// ---------------------------------------------------------------- [SECTION] Decorations
struct DecorationKind {
    Types type;
    bool gold;
};
constexpr std::array<DecorationKind, 6> kDecorations = {{
    {Types::CurtainGold, true},
    {Types::CurtainModern, false},
    {Types::WallLambGold, true},
    {Types::WallLambModern, false},
    {Types::FrameGold, true},
    {Types::FrameModern, false},
}};

// Curtains: a rod with two drapes gathered at the sides, 1.4 m wide and 2 m high from the rod.
void CurtainBody(const Builder& b, engine::Transform* t, bool gold) {
    const Materials& m = b.Mat();
    const MaterialPtr& fabric = gold ? m.runnerRed : m.bottleGreen;
    const MaterialPtr& fitting = gold ? m.brass : m.steelDark;
    constexpr float kHalfWidth = 0.7f, kDrop = 2.0f, kDrape = 0.34f;
    b.Shape("Rod", t, b.Mesh().cylinder, fitting, {0.0f, 0.0f, -0.08f}, {0.035f, kHalfWidth * 2.2f, 0.035f},
            {0.0f, 0.0f, 90.0f});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kHalfWidth - kDrape * 0.5f);
        b.Block(side < 0.0f ? "DrapeLeft" : "DrapeRight", t, {x - kDrape * 0.5f, -kDrop, -0.1f},
                {x + kDrape * 0.5f, -0.03f, -0.04f}, fabric);
        b.Block(side < 0.0f ? "TieLeft" : "TieRight", t, {x - kDrape * 0.52f, -kDrop * 0.62f, -0.115f},
                {x + kDrape * 0.52f, -kDrop * 0.58f, -0.035f}, gold ? m.brass : m.linen);
    }
}

// A wall lamp: a plate on the wall, an arm out of it and a shade with a glowing bulb.
void WallLampBody(const Builder& b, engine::Transform* t, bool gold) {
    const Materials& m = b.Mat();
    const MaterialPtr& fitting = gold ? m.brass : m.steelDark;
    b.Block("Plate", t, {-0.08f, -0.14f, -0.02f}, {0.08f, 0.14f, 0.0f}, fitting);
    b.Block("Arm", t, {-0.015f, -0.015f, -0.22f}, {0.015f, 0.015f, -0.02f}, fitting);
    if (gold) {
        b.Shape("Shade", t, b.Mesh().cone, m.lampShade, {0.0f, 0.1f, -0.24f}, {0.22f, 0.18f, 0.22f});
    } else {
        b.Shape("Shade", t, b.Mesh().cylinder, m.steel, {0.0f, 0.08f, -0.24f}, {0.16f, 0.14f, 0.16f});
    }
    b.Shape("Bulb", t, b.Mesh().sphere, m.lampGlow, {0.0f, 0.0f, -0.24f}, {0.09f, 0.09f, 0.09f});
}

// A frame: a gold one round a landscape, a modern one thin and dark round blocks of colour.
void FrameBody(const Builder& b, engine::Transform* t, bool gold) {
    const Materials& m = b.Mat();
    constexpr float kW = 0.9f, kH = 0.7f;
    b.Block("Frame", t, {-kW * 0.5f, -kH * 0.5f, -0.04f}, {kW * 0.5f, kH * 0.5f, 0.0f},
            gold ? m.brass : m.steelDark);
    // Each layer stands a few millimetres proud of the one behind, so no two faces share a plane.
    if (gold) {
        b.Block("Sky", t, {-kW * 0.41f, -kH * 0.05f, -0.044f}, {kW * 0.41f, kH * 0.4f, -0.04f},
                m.paintingSky);
        b.Block("Hills", t, {-kW * 0.42f, -kH * 0.4f, -0.048f}, {kW * 0.42f, kH * 0.02f, -0.042f},
                m.paintingHill);
        b.Block("Sun", t, {-kW * 0.3f, kH * 0.12f, -0.052f}, {-kW * 0.16f, kH * 0.28f, -0.046f},
                m.paintingSun);
    } else {
        b.Block("Ground", t, {-kW * 0.44f, -kH * 0.42f, -0.044f}, {kW * 0.44f, kH * 0.42f, -0.04f}, m.linen);
        b.Block("BlockA", t, {-kW * 0.38f, -kH * 0.3f, -0.048f}, {-kW * 0.05f, kH * 0.32f, -0.042f},
                m.bottleGreen);
        b.Block("BlockB", t, {kW * 0.02f, kH * 0.02f, -0.048f}, {kW * 0.38f, kH * 0.32f, -0.042f},
                m.runnerRed);
        b.Block("BlockC", t, {kW * 0.02f, -kH * 0.3f, -0.048f}, {kW * 0.38f, -kH * 0.06f, -0.042f},
                m.paintingSun);
    }
}

// The box round each decoration, for its collider (metres, local space).
Vector3 DecorationSize(Furnitures::FurnitureTypes type) {
    switch (type) {
        case Types::CurtainGold:
        case Types::CurtainModern:
            return {1.5f, 2.05f, 0.12f};
        case Types::WallLambGold:
        case Types::WallLambModern:
            return {0.24f, 0.34f, 0.34f};
        default:
            return {0.9f, 0.7f, 0.06f};
    }
}

Vector3 DecorationCentre(Furnitures::FurnitureTypes type) {
    switch (type) {
        case Types::CurtainGold:
        case Types::CurtainModern:
            return {0.0f, -1.0f, -0.06f};
        case Types::WallLambGold:
        case Types::WallLambModern:
            return {0.0f, 0.0f, -0.17f};
        default:
            return {0.0f, 0.0f, -0.03f};
    }
}

engine::Prefab DecorationTemplate(SharedPtr shared, const DecorationKind& kind) {
    const std::string name = "Interior_" + std::string(Furnitures::TypeName(kind.type));
    return engine::Prefab{name, [shared, kind, name](engine::Transform* parent) {
                              const Builder b(*shared->kit);
                              engine::GameObject* root = Builder::Group(name, parent);
                              engine::Transform* t = &root->GetTransform();
                              switch (kind.type) {
                                  case Types::CurtainGold:
                                  case Types::CurtainModern:
                                      CurtainBody(b, t, kind.gold);
                                      break;
                                  case Types::WallLambGold:
                                  case Types::WallLambModern:
                                      WallLampBody(b, t, kind.gold);
                                      break;
                                  default:
                                      FrameBody(b, t, kind.gold);
                                      break;
                              }
                              // What the look ray hits when the player takes the piece back.
                              engine::BoxCollider* body = root->AddComponent<engine::BoxCollider>();
                              body->isTrigger = true;
                              body->size = DecorationSize(kind.type);
                              body->center = DecorationCentre(kind.type);
                              root->AddComponent<engine::Outline>()->SetEnabled(false);
                              root->AddComponent<Furniture>()->type = kind.type;
                              root->AddComponent<DecorationFuniture>();
                              AddPlacement(*root, kind.type, PlacementArea::AreaTypes::Wall,
                                           DecorationSize(kind.type), DecorationCentre(kind.type), nullptr,
                                           nullptr);
                              root->SetLayer(kInteractableLayer);
                              return root;
                          }};
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The step
void BuildFurniture(RestaurantBuild& build) {
    RestaurantManager* manager = build.restaurantManager.Get();
    engine::GameObject* object = engine::CreateObject("Furnitures", &build.managers->GetTransform());
    Furnitures* registry = object->AddComponent<Furnitures>();
    auto shared = std::make_shared<Shared>();
    shared->kit = std::make_shared<const SceneKit>(build.kit);
    for (const TableKind& kind : kTables)
        registry->furnitures.push_back({kind.type, TableTemplate(shared, kind)});
    for (const DecorationKind& kind : kDecorations) {
        registry->furnitures.push_back({kind.type, DecorationTemplate(shared, kind)});
    }
    FurnituresSaveLoad* saves = engine::CreateObject("FurnituresSaveLoad", &build.managers->GetTransform())
                                    ->AddComponent<FurnituresSaveLoad>();
    saves->furnitures = registry;
    registry->furnituresSaveLoad = saves;
    if (manager) manager->furnitures = registry;
    RegisterFurnitureItems(*registry, build.inventoryManager.Get());
    // The restored pieces stand in the walkers' way: the mesh is baked again once for all of them.
    FurnituresSaveLoad::requestNavigationRebake = [] {
        engine::NavigationSystem::Get().RebakeInBackground();
    };
}

}  // namespace game::scene
