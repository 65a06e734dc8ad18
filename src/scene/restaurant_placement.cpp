// The placement tool's part of the game scene:
//   Areas      one `Restaurant` volume over the dining floor, with a faint floor tint shown only
//              while a free piece is placed; `Wall` volumes in front of the dining room's walls
//   Point      the placement point: on the floor ahead of the player, turning with the body's yaw
//              only, so a piece never tilts when the player looks up or down
//   Bar        the place, turn right, turn left and cancel buttons, bottom right, hidden when idle
//
// A wall piece's front is its local +Z: a wall area's yAngle turns that front out into the room.
//
// [SECTION] Areas   [SECTION] Bar   [SECTION] Step
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "frame/registries.h"
#include "furnishing/object_placer.h"
#include "furnishing/placement_area.h"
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

// ---- the areas, metres
constexpr float kAreaInset = 0.15f;   // the floor area stops short of the walls' faces
constexpr float kAreaHeight = 2.6f;   // room for the tallest floor piece, under the 3 m ceiling
constexpr float kTintHeight = 0.02f;  // the floor tint lies above the tiles, clear of their depth
constexpr engine::Color kFloorTint{0.35f, 0.95f, 0.45f, 0.22f};
constexpr float kWallGap = 0.06f;       // a snapped piece's origin stands this far off the wall face
constexpr float kWallAreaDepth = 1.5f;  // how far into the room a wall's area reaches
constexpr float kWallAreaBottom = 0.9f;
constexpr float kWallAreaTop = 2.7f;
constexpr float kWallAreaEndInset = 0.3f;  // wall pieces keep clear of the room's corners

// ---- the point: on the floor ahead of the body (the body's origin is at its feet)
constexpr Vector3 kPlacementPoint{0.0f, 0.0f, 2.2f};

// ---- the bar (1920x1080 reference), right to left from the bottom right corner
constexpr float kPlaceSize = 180.0f;  // where the interact button stands, which hides while placing
constexpr float kSmallSize = 132.0f;
constexpr Vector2 kPlacePosition{-110.0f, 110.0f};
constexpr float kGap = 36.0f;

// ---------------------------------------------------------------- [SECTION] Areas
engine::GameObject* Area(const std::string& name, engine::Transform* parent, Vector3 position,
                         Vector3 boxCenter, Vector3 boxSize) {
    engine::GameObject* area = Builder::Group(name, parent, position);
    area->SetLayer(kVolumeLayer);
    engine::BoxCollider* volume = area->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->center = boxCenter;
    volume->size = boxSize;
    return area;
}

void BuildFloorArea(const Builder& b, engine::Transform* parent, ObjectPlacer& placer) {
    const float left = L::kBuildingLeft + kAreaInset, right = L::kBuildingRight - kAreaInset;
    const float front = L::kBuildingFront + kAreaInset, back = L::kDividerZ - kAreaInset;
    const Vector3 middle{(left + right) * 0.5f, 0.0f, (front + back) * 0.5f};
    const Vector3 size{right - left, kAreaHeight, back - front};
    engine::GameObject* area =
        Area("PlacementArea.Restaurant", parent, middle, {0.0f, kAreaHeight * 0.5f, 0.0f}, size);
    area->AddComponent<PlacementArea>()->areaType = PlacementArea::AreaTypes::Restaurant;
    // The tint: a sheet over the tiles, seen only while a free piece is being placed.
    auto tint = engine::Material::Create(kFloorTint, true);
    engine::GameObject* sheet =
        b.Block("FloorTint", &area->GetTransform(), {-size.x * 0.5f, 0.0f, -size.z * 0.5f},
                {size.x * 0.5f, kTintHeight, size.z * 0.5f}, tint);
    sheet->SetActive(false);
    placer.placementAreas.emplace_back(sheet);
}

struct WallSpec {
    const char* name;
    Vector3 plane;   // the snap plane's point: x for walls along z, z for walls along x
    bool alongZ;     // the wall runs along z (constant x)
    float into;      // +1 or -1: the direction into the room along the wall's normal
    float from, to;  // the wall's free stretch along its own direction
    float yAngle;
};

void BuildWallArea(engine::Transform* parent, const WallSpec& w) {
    const float length = w.to - w.from - 2.0f * kWallAreaEndInset;
    const float along = (w.from + w.to) * 0.5f;
    const float height = kWallAreaTop - kWallAreaBottom;
    // The box starts at the wall face (kWallGap behind the snap plane) and reaches into the room.
    const float depthCenter = w.into * (kWallAreaDepth * 0.5f - kWallGap);
    Vector3 position, boxCenter, boxSize;
    if (w.alongZ) {
        position = {w.plane.x + w.into * kWallGap, 0.0f, along};
        boxCenter = {depthCenter, kWallAreaBottom + height * 0.5f, 0.0f};
        boxSize = {kWallAreaDepth, height, length};
    } else {
        position = {along, 0.0f, w.plane.z + w.into * kWallGap};
        boxCenter = {0.0f, kWallAreaBottom + height * 0.5f, depthCenter};
        boxSize = {length, height, kWallAreaDepth};
    }
    engine::GameObject* area =
        Area(std::string("WallPlacementArea.") + w.name, parent, position, boxCenter, boxSize);
    WallPlacementArea* wall = area->AddComponent<WallPlacementArea>();
    wall->areaType = PlacementArea::AreaTypes::Wall;
    wall->isConstantX = w.alongZ;
    wall->isConstantZ = !w.alongZ;
    wall->changeAngle = true;
    wall->yAngle = w.yAngle;
}

void BuildAreas(RestaurantBuild& build, ObjectPlacer& placer) {
    const Builder b(build.kit);
    engine::GameObject* root = Builder::Group("PlacementAreas", &build.diningRoom->GetTransform());
    engine::Transform* t = &root->GetTransform();
    BuildFloorArea(b, t, placer);
    // The side walls are plain plaster end to end; the divider wall is free left of the pass.
    const WallSpec walls[] = {
        {"Left", {L::kBuildingLeft, 0.0f, 0.0f}, true, 1.0f, L::kBuildingFront, L::kDividerZ, 90.0f},
        {"Right", {L::kBuildingRight, 0.0f, 0.0f}, true, -1.0f, L::kBuildingFront, L::kDividerZ, 270.0f},
        {"Back", {0.0f, 0.0f, L::kDividerZ}, false, -1.0f, L::kBuildingLeft, L::kPassLeft, 180.0f},
    };
    for (const WallSpec& w : walls) BuildWallArea(t, w);
}

// ---------------------------------------------------------------- [SECTION] Bar
engine::Button* BarButton(const std::string& field, engine::RectTransform* bar, Vector2 position, float size,
                          const std::string& icon, engine::Color badge, float iconTurn = 0.0f) {
    engine::Button* button = ui::IconButton("ObjectPlacer." + field, bar, ui::kBottomRight, position, size,
                                            icon, p::kHudText, badge);
    // The icon is painted on the round button itself: turning the button about its middle turns
    // its arrow and leaves the disc where it was.
    if (iconTurn != 0.0f) {
        auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
        const Vector2 middle{0.5f, 0.5f};
        rect->anchoredPosition =
            rect->anchoredPosition + Vector2{(middle.x - rect->pivot.x) * rect->sizeDelta.x,
                                             (middle.y - rect->pivot.y) * rect->sizeDelta.y};
        rect->pivot = middle;
        button->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, iconTurn});
    }
    return button;
}

ObjectPlacer* BuildBar(RestaurantBuild& build) {
    auto* hud = build.hud->GetComponent<engine::RectTransform>();
    engine::RectTransform* bar = ui::Fill("ObjectPlacer", hud);
    ObjectPlacer* placer = bar->GetGameObject().AddComponent<ObjectPlacer>();
    // Right to left: place where the thumb already is, then the turns, then cancel.
    float x = kPlacePosition.x;
    placer->placeButton =
        BarButton("placeButton", bar, {x, kPlacePosition.y}, kPlaceSize, "check", p::kButtonGreen);
    const float smallY = kPlacePosition.y + (kPlaceSize - kSmallSize) * 0.5f;
    x -= kPlaceSize + kGap;
    placer->rightRotateButton =
        BarButton("rightRotateButton", bar, {x, smallY}, kSmallSize, "arrow", p::kHudPill);
    x -= kSmallSize + kGap;
    placer->leftRotateButton =
        BarButton("leftRotateButton", bar, {x, smallY}, kSmallSize, "arrow", p::kHudPill, 180.0f);
    x -= kSmallSize + kGap;
    placer->cancelButton = BarButton("cancelButton", bar, {x, smallY}, kSmallSize, "close", p::kButtonRed);
    return placer;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Step
void BuildPlacement(RestaurantBuild& build) {
    ObjectPlacer* placer = BuildBar(build);
    placer->player = build.player;
    BuildAreas(build, *placer);
    // The point turns with the body only: under the camera it would tip with every look up or down.
    if (engine::GameObject* point = build.placementPoint.Get()) {
        point->GetTransform().SetParent(&build.player->GetTransform(), false);
        point->GetTransform().SetLocalPosition(kPlacementPoint);
        point->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    if (SimulationSceneComponents* registry = build.registry.Get()) registry->objectPlacer = placer;
}

}  // namespace game::scene
