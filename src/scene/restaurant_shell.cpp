// The building: floors (tiled, walkable), walls with their openings (windows, doors, the pass),
// ceilings, the roof and the facade (name board, awnings, lamps).
//
// Every wall is two skins: the room side in its room's finish (cream plaster, white tiles) and the
// other side in the next room's finish or the facade material, so each room reads right from
// inside and the facade follows the day cycle's tint from outside. Wall pieces that stand on the
// floor are navigation obstacles; the pieces above doorways only block the body.
//
// [SECTION] Walls   [SECTION] Floors   [SECTION] Ceilings and roof   [SECTION] Facade
// [SECTION] Rooms
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/light.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace L = layout;

constexpr float kSlabDepth = 0.2f;
constexpr float kTile = 0.5f;         // floor tiles, metres
constexpr float kTileInlay = 0.003f;  // the tiles lie this far above the floor slab's top
constexpr float kDadoHeight = 0.9f;   // walnut wainscot along the dining room walls
constexpr float kDadoDepth = 0.03f;
constexpr float kDadoRail = 0.06f;  // the bottle-green rail on top of it
constexpr float kCeilingDepth = 0.04f;
// Metres two pieces of wall overlap where they meet: well under a pixel wherever the player stands,
// far above the rounding that opens a seam.
constexpr float kSeamOverlap = 0.001f;
// The window sill stands this far above the wall under it and this far into the room, so its top
// covers the wall's top and the wainscot's instead of sharing their plane.
constexpr float kSillRise = 0.03f;
constexpr float kSillReach = 0.05f;
constexpr float kNameBoardSeenWithin = 40.0f;  // metres: read from across the street

// ---------------------------------------------------------------- [SECTION] Walls
struct Opening {
    float from, to;     // along the wall
    float bottom, top;  // heights
};

// A wall running along X (alongX) or along Z from `from` to `to`. Across it, it spans `roomFace`
// (the side that gets `roomSkin`) to `backFace` (the side that gets `backSkin`).
struct WallPlan {
    std::string name;
    bool alongX = true;
    float from = 0.0f, to = 0.0f;
    float roomFace = 0.0f, backFace = 0.0f;
    MaterialPtr roomSkin, backSkin;
    std::vector<Opening> openings;
    bool dado = false;  // walnut wainscot on the room side
};

class Walls {
  public:
    Walls(const Builder& b_, engine::Transform* parent_) : b(b_), parent(parent_) {}

    void Build(WallPlan plan) {
        std::sort(plan.openings.begin(), plan.openings.end(),
                  [](const Opening& a, const Opening& c) { return a.from < c.from; });
        engine::GameObject* wall = Builder::Group(plan.name, parent);
        engine::Transform* t = &wall->GetTransform();
        float cursor = plan.from;
        int n = 0;
        for (const Opening& o : plan.openings) {
            Piece(plan, t, ++n, cursor, o.from, 0.0f, L::kRoomHeight, Body::Obstacle);
            // Under and over the opening the piece reaches into the wall on either side: faces that
            // only meet can leave a pixel open along the seam, and the wall is hollow behind it.
            const float from = std::max(plan.from, o.from - kSeamOverlap);
            const float to = std::min(plan.to, o.to + kSeamOverlap);
            if (o.bottom > 0.0f) Piece(plan, t, ++n, from, to, 0.0f, o.bottom, Body::Obstacle);
            if (o.top < L::kRoomHeight) Piece(plan, t, ++n, from, to, o.top, L::kRoomHeight, Body::Solid);
            cursor = o.to;
        }
        Piece(plan, t, ++n, cursor, plan.to, 0.0f, L::kRoomHeight, Body::Obstacle);
    }

  private:
    // One piece of wall between two points along it and two heights, both skins, and the wainscot
    // on the room side where the piece reaches the floor.
    void Piece(const WallPlan& s, engine::Transform* t, int n, float a0, float a1, float y0, float y1,
               Body body) const {
        if (a1 - a0 < 1e-3f || y1 - y0 < 1e-3f) return;
        const float mid = (s.roomFace + s.backFace) * 0.5f;
        const std::string k = std::to_string(n);
        // The two skins meet at `mid`, where neither can be seen: those faces are left out (from
        // the room the back skin's would be tested for every pixel of the wall). The room skin
        // reaches a hair into the back one, so that along the seam where they meet (a door's jamb,
        // a wall's end) no pixel opens onto the hollow between them.
        const float overlap = s.roomFace < s.backFace ? kSeamOverlap : -kSeamOverlap;
        Slab("Room" + k, t, s.alongX, a0, a1, y0, y1, s.roomFace, mid + overlap, s.roomSkin, body,
             Shut::AtC1);
        Slab("Back" + k, t, s.alongX, a0, a1, y0, y1, mid, s.backFace, s.backSkin, body, Shut::AtC0);
        // The wainscot runs only along the room's own face: carried on into the wall ends it
        // would show through the next room's skin as a dotted line.
        const float d0 = std::max(a0, RoomFrom(s)), d1 = std::min(a1, RoomTo(s));
        if (s.dado && y0 == 0.0f && d1 - d0 > 1e-3f) {
            const float out = s.roomFace < s.backFace ? -kDadoDepth : kDadoDepth;  // into the room
            const float top = std::min(y1, kDadoHeight);
            Slab("Dado" + k, t, s.alongX, d0, d1, 0.0f, top, s.roomFace + out, s.roomFace, b.Mat().walnut,
                 Body::None);
            // Under a window the sill takes the rail's place.
            if (y1 > kDadoHeight) {
                Slab("Rail" + k, t, s.alongX, d0, d1, top, top + kDadoRail, s.roomFace + out * 1.4f,
                     s.roomFace, b.Mat().bottleGreen, Body::None);
            }
        }
    }

    // The span of the dining room's own face along a wall (the only room with a wainscot).
    static float RoomFrom(const WallPlan& s) { return s.alongX ? L::kBuildingLeft : L::kBuildingFront; }
    static float RoomTo(const WallPlan& s) { return s.alongX ? L::kBuildingRight : L::kDividerZ; }

    // Which face across the wall is left undrawn: the one at c0, at c1, or none.
    enum class Shut { None, AtC0, AtC1 };

    void Slab(const std::string& name, engine::Transform* t, bool alongX, float a0, float a1, float y0,
              float y1, float c0, float c1, const MaterialPtr& material, Body body,
              Shut shut = Shut::None) const {
        const float lo = std::min(c0, c1), hi = std::max(c0, c1);
        uint8_t faces = engine::kBoxAllFaces;
        if (shut != Shut::None) {
            const bool atLow = (shut == Shut::AtC0) == (c0 <= c1);
            const uint8_t low = alongX ? engine::kBoxMinZ : engine::kBoxMinX;
            const uint8_t high = alongX ? engine::kBoxMaxZ : engine::kBoxMaxX;
            faces &= static_cast<uint8_t>(~(atLow ? low : high));
        }
        if (alongX) {
            b.Block(name, t, {a0, y0, lo}, {a1, y1, hi}, material, body, faces);
        } else {
            b.Block(name, t, {lo, y0, a0}, {hi, y1, a1}, material, body, faces);
        }
    }

    const Builder& b;
    engine::Transform* parent;
};

void BuildWalls(const Builder& b, RestaurantBuild& build) {
    const Materials& m = b.Mat();
    const float door = L::kDoorWidth * 0.5f;
    const float outer = L::kOuterWallThickness;
    const float wall = L::kWallThickness;
    const float dividerBack = L::kDividerZ + wall;
    const float staffBack = L::kStaffWallX + wall;
    const Opening entrance{L::kEntranceX - door, L::kEntranceX + door, 0.0f, L::kDoorHeight};
    const Opening leftWindow{L::kLeftWindowFrom, L::kLeftWindowTo, L::kWindowSill, L::kWindowTop};
    const Opening rightWindow{L::kRightWindowFrom, L::kRightWindowTo, L::kWindowSill, L::kWindowTop};

    Walls dining(b, &build.diningRoom->GetTransform());
    dining.Build({"FrontWall",
                  true,
                  L::kBuildingLeft - outer,
                  L::kBuildingRight + outer,
                  L::kBuildingFront,
                  L::kBuildingFront - outer,
                  m.plaster,
                  m.buildingA,
                  {leftWindow, entrance, rightWindow},
                  true});
    dining.Build({"LeftWall",
                  false,
                  L::kBuildingFront,
                  dividerBack,
                  L::kBuildingLeft,
                  L::kBuildingLeft - outer,
                  m.plaster,
                  m.buildingA,
                  {},
                  true});
    dining.Build({"RightWall",
                  false,
                  L::kBuildingFront,
                  dividerBack,
                  L::kBuildingRight,
                  L::kBuildingRight + outer,
                  m.plaster,
                  m.buildingA,
                  {},
                  true});
    dining.Build({"DividerWall",
                  true,
                  L::kBuildingLeft,
                  L::kStaffWallX,
                  L::kDividerZ,
                  dividerBack,
                  m.plaster,
                  m.whiteTile,
                  {{L::kPassLeft, L::kPassRight, L::kPassSill, L::kPassLintel},
                   {L::kKitchenDoorX - door, L::kKitchenDoorX + door, 0.0f, L::kDoorHeight}},
                  true});
    dining.Build({"StaffDividerWall",
                  true,
                  L::kStaffWallX,
                  L::kBuildingRight,
                  L::kDividerZ,
                  dividerBack,
                  m.plaster,
                  m.plaster,
                  {{L::kWorkerRoomDoorX - door, L::kWorkerRoomDoorX + door, 0.0f, L::kDoorHeight}},
                  true});

    Walls kitchen(b, &build.kitchen->GetTransform());
    // Side walls stop at the back wall's room face: the back wall covers the corner, so no two
    // skins overlap there.
    kitchen.Build({"LeftWall",
                   false,
                   dividerBack,
                   L::kBuildingBack,
                   L::kBuildingLeft,
                   L::kBuildingLeft - outer,
                   m.whiteTile,
                   m.buildingA,
                   {{L::kBackDoorZ - door, L::kBackDoorZ + door, 0.0f, L::kDoorHeight}},
                   false});
    kitchen.Build({"BackWall",
                   true,
                   L::kBuildingLeft - outer,
                   L::kStaffWallX,
                   L::kBuildingBack,
                   L::kBuildingBack + outer,
                   m.whiteTile,
                   m.buildingA,
                   {},
                   false});
    kitchen.Build({"StaffWall",
                   false,
                   dividerBack,
                   L::kBuildingBack,
                   L::kStaffWallX,
                   staffBack,
                   m.whiteTile,
                   m.plaster,
                   {},
                   false});

    Walls staff(b, &build.workerRoom->GetTransform());
    staff.Build({"BackWall",
                 true,
                 L::kStaffWallX,
                 L::kBuildingRight + outer,
                 L::kBuildingBack,
                 L::kBuildingBack + outer,
                 m.plaster,
                 m.buildingA,
                 {},
                 false});
    staff.Build({"RightWall",
                 false,
                 dividerBack,
                 L::kBuildingBack,
                 L::kBuildingRight,
                 L::kBuildingRight + outer,
                 m.plaster,
                 m.buildingA,
                 {},
                 false});
}

// ---------------------------------------------------------------- [SECTION] Floors
// A walkable slab under a checker of tiles (drawn only; one instanced mesh). Both colours are tiles
// of their own: the lamps light per corner, and a pool of lamplight needs corners every half metre.
// The tiles run to the walls (the last ones cut to fit), so the slab's top never shows: the slab
// itself is not drawn, or every pixel of the floor would be drawn twice, once hidden.
void TiledFloor(const Builder& b, engine::Transform* parent, Vector3 min, Vector3 max,
                const MaterialPtr& light, const MaterialPtr& dark) {
    const Vector3 slabMin{min.x, -kSlabDepth, min.z}, slabMax{max.x, 0.0f, max.z};
    engine::GameObject* slab = Builder::Group("Floor", parent, (slabMin + slabMax) * 0.5f);
    slab->GetTransform().SetLocalScale(slabMax - slabMin);
    Builder::AddBody(*slab, Body::Floor);
    engine::GameObject* tiles = Builder::Group("Tiles", parent);
    constexpr float kSliver = 0.01f;  // metres: a remainder narrower than this is left to the wall
    int n = 0;
    int row = 0;
    for (float z = min.z; z + kSliver < max.z; z += kTile, ++row) {
        const float depth = std::min(kTile, max.z - z);
        int column = 0;
        for (float x = min.x; x + kSliver < max.x; x += kTile, ++column) {
            const float width = std::min(kTile, max.x - x);
            const MaterialPtr& colour = (row + column) % 2 == 0 ? dark : light;
            b.Shape("Tile" + std::to_string(++n), &tiles->GetTransform(), b.Mesh().plane, colour,
                    {x + width * 0.5f, kTileInlay, z + depth * 0.5f}, {width, 1.0f, depth});
        }
    }
}

void BuildFloors(const Builder& b, RestaurantBuild& build) {
    const Materials& m = b.Mat();
    TiledFloor(b, &build.diningRoom->GetTransform(), {L::kBuildingLeft, 0.0f, L::kBuildingFront},
               {L::kBuildingRight, 0.0f, L::kDividerZ}, m.terracotta, m.terracottaDark);
    TiledFloor(b, &build.kitchen->GetTransform(), {L::kBuildingLeft, 0.0f, L::kDividerZ},
               {L::kStaffWallX, 0.0f, L::kBuildingBack}, m.kitchenFloor, m.kitchenFloorDark);
    b.Block("Floor", &build.workerRoom->GetTransform(), {L::kStaffWallX, -kSlabDepth, L::kDividerZ},
            {L::kBuildingRight, 0.0f, L::kBuildingBack}, m.walnut, Body::Floor);
}

// ---------------------------------------------------------------- [SECTION] Ceilings and roof
void BuildCeilings(const Builder& b, RestaurantBuild& build) {
    const Materials& m = b.Mat();
    const float y0 = L::kRoomHeight - kCeilingDepth;
    b.Block("Ceiling", &build.diningRoom->GetTransform(), {L::kBuildingLeft, y0, L::kBuildingFront},
            {L::kBuildingRight, L::kRoomHeight, L::kDividerZ}, m.ceiling);
    // The back rooms' ceilings reach over the divider to its dining-room face, where their edges
    // would share that face's plane and fight it for its top pixels: they are left undrawn.
    constexpr uint8_t kOverTheDivider = engine::kBoxAllFaces & ~engine::kBoxMinZ;
    b.Block("Ceiling", &build.kitchen->GetTransform(), {L::kBuildingLeft, y0, L::kDividerZ},
            {L::kStaffWallX, L::kRoomHeight, L::kBuildingBack}, m.whiteTile, Body::None, kOverTheDivider);
    b.Block("Ceiling", &build.workerRoom->GetTransform(), {L::kStaffWallX, y0, L::kDividerZ},
            {L::kBuildingRight, L::kRoomHeight, L::kBuildingBack}, m.ceiling, Body::None, kOverTheDivider);

    engine::GameObject* roof = Builder::Group("Roof", &build.restaurant->GetTransform());
    engine::Transform* t = &roof->GetTransform();
    const float left = L::kBuildingLeft - L::kOuterWallThickness - 0.15f;
    const float right = L::kBuildingRight + L::kOuterWallThickness + 0.15f;
    const float front = L::kBuildingFront - L::kOuterWallThickness - 0.15f;
    const float back = L::kBuildingBack + L::kOuterWallThickness + 0.15f;
    const float top = L::kRoofTop + L::kParapetHeight;
    constexpr float kParapet = 0.25f;
    // Over the building the slab's underside lies on the ceilings and the walls' tops, where no one
    // sees it (from the dining room it was tested for every pixel above the walls): only the eaves
    // beyond the outer walls are drawn from below.
    b.Block("Slab", t, {left, L::kRoomHeight, front}, {right, L::kRoofTop, back}, m.buildingA, Body::Solid,
            static_cast<uint8_t>(engine::kBoxAllFaces & ~engine::kBoxMinY));
    const float wallLeft = L::kBuildingLeft - L::kOuterWallThickness;
    const float wallRight = L::kBuildingRight + L::kOuterWallThickness;
    const float wallFront = L::kBuildingFront - L::kOuterWallThickness;
    const float wallBack = L::kBuildingBack + L::kOuterWallThickness;
    const Vector3 eaves[4][2] = {{{left, L::kRoomHeight, front}, {right, L::kRoofTop, wallFront}},
                                 {{left, L::kRoomHeight, wallBack}, {right, L::kRoofTop, back}},
                                 {{left, L::kRoomHeight, wallFront}, {wallLeft, L::kRoofTop, wallBack}},
                                 {{wallRight, L::kRoomHeight, wallFront}, {right, L::kRoofTop, wallBack}}};
    for (const auto& e : eaves) b.Block("Eaves", t, e[0], e[1], m.buildingA, Body::None, engine::kBoxMinY);
    b.Block("ParapetFront", t, {left, L::kRoofTop, front}, {right, top, front + kParapet}, m.buildingA);
    b.Block("ParapetBack", t, {left, L::kRoofTop, back - kParapet}, {right, top, back}, m.buildingA);
    b.Block("ParapetLeft", t, {left, L::kRoofTop, front}, {left + kParapet, top, back}, m.buildingA);
    b.Block("ParapetRight", t, {right - kParapet, L::kRoofTop, front}, {right, top, back}, m.buildingA);
    b.Block("Cornice", t, {left - 0.08f, L::kRoomHeight - 0.05f, front - 0.12f},
            {right + 0.08f, L::kRoomHeight + 0.14f, front + 0.1f}, m.roofTile);
    b.Block("Coping", t, {left - 0.05f, top - 0.06f, front - 0.06f},
            {right + 0.05f, top + 0.02f, front + kParapet + 0.04f}, m.roofTile);
}

// ---------------------------------------------------------------- [SECTION] Facade
void Window(const Builder& b, engine::Transform* parent, const std::string& name, float x0, float x1) {
    const Materials& m = b.Mat();
    const float z0 = L::kBuildingFront - L::kOuterWallThickness * 0.6f;
    const float z1 = L::kBuildingFront - L::kOuterWallThickness * 0.4f;
    engine::GameObject* window = Builder::Group(name, parent);
    engine::Transform* t = &window->GetTransform();
    constexpr float kBar = 0.07f;
    const float sill = L::kWindowSill + kSillRise;  // the frame stands on the sill
    // The glass sits inside the frame, clear of its bars' faces.
    b.Block("Glass", t, {x0 + kBar, sill, z0}, {x1 - kBar, L::kWindowTop - kBar, z1}, m.windowGlass,
            Body::Solid)
        ->SetLayer(kGlassLayer);
    const float zf0 = L::kBuildingFront - L::kOuterWallThickness - 0.02f, zf1 = L::kBuildingFront + 0.02f;
    b.Block("Sill", t, {x0 - 0.05f, sill - kBar, zf0 - 0.08f},
            {x1 + 0.05f, sill, L::kBuildingFront + kSillReach}, m.walnut);
    b.Block("Head", t, {x0, L::kWindowTop - kBar, zf0}, {x1, L::kWindowTop, zf1}, m.bottleGreen);
    b.Block("Left", t, {x0, sill, zf0}, {x0 + kBar, L::kWindowTop - kBar, zf1}, m.bottleGreen);
    b.Block("Right", t, {x1 - kBar, sill, zf0}, {x1, L::kWindowTop - kBar, zf1}, m.bottleGreen);
    const int panes = 3;
    for (int i = 1; i < panes; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(panes);
        b.Block("Mullion" + std::to_string(i), t, {x - kBar * 0.5f, sill, zf0},
                {x + kBar * 0.5f, L::kWindowTop - kBar, zf1}, m.bottleGreen);
    }
    b.Block("Transom", t, {x0 + kBar, 2.05f, zf0}, {x1 - kBar, 2.05f + kBar, zf1}, m.bottleGreen);
}

void Awning(const Builder& b, engine::Transform* parent, const std::string& name, float x0, float x1) {
    constexpr float kDepth = 1.1f, kTilt = 22.0f, kY = 2.85f;
    const float front = L::kBuildingFront - L::kOuterWallThickness;
    b.Shape(name, parent, b.Mesh().box, b.Mat().awning, {(x0 + x1) * 0.5f, kY - 0.2f, front - kDepth * 0.45f},
            {x1 - x0 + 0.3f, 0.05f, kDepth}, {-kTilt, 0.0f, 0.0f});
    b.Shape(name + "Valance", parent, b.Mesh().box, b.Mat().linen,
            {(x0 + x1) * 0.5f, kY - 0.5f, front - kDepth * 0.9f}, {x1 - x0 + 0.26f, 0.16f, 0.03f});
}

void BuildFacade(const Builder& b, RestaurantBuild& build) {
    const Materials& m = b.Mat();
    engine::GameObject* facade = Builder::Group("Facade", &build.restaurant->GetTransform());
    engine::Transform* t = &facade->GetTransform();
    const float front = L::kBuildingFront - L::kOuterWallThickness;
    const float left = L::kBuildingLeft - L::kOuterWallThickness;
    const float right = L::kBuildingRight + L::kOuterWallThickness;

    Window(b, t, "LeftWindow", L::kLeftWindowFrom, L::kLeftWindowTo);
    Window(b, t, "RightWindow", L::kRightWindowFrom, L::kRightWindowTo);
    Awning(b, t, "LeftAwning", L::kLeftWindowFrom, L::kLeftWindowTo);
    Awning(b, t, "RightAwning", L::kRightWindowFrom, L::kRightWindowTo);

    // A stone plinth along the bottom and pilasters at the corners.
    // Between the pilasters, broken by the door frame.
    const float frameOut = L::kDoorWidth * 0.5f + 0.14f;
    b.Block("PlinthLeft", t, {left + 0.45f, 0.0f, front - 0.06f}, {L::kEntranceX - frameOut, 0.35f, front},
            m.pavingDark);
    b.Block("PlinthRight", t, {L::kEntranceX + frameOut, 0.0f, front - 0.06f}, {right - 0.45f, 0.35f, front},
            m.pavingDark);
    b.Block("PilasterLeft", t, {left - 0.05f, 0.0f, front - 0.1f}, {left + 0.45f, L::kRoofTop, front},
            m.buildingA);
    b.Block("PilasterRight", t, {right - 0.45f, 0.0f, front - 0.1f}, {right + 0.05f, L::kRoofTop, front},
            m.buildingA);

    // The door frame and the name board above it.
    const float door = L::kDoorWidth * 0.5f;
    constexpr float kStepTop = 0.03f;
    b.Block("DoorFrameLeft", t, {L::kEntranceX - door - 0.14f, kStepTop, front - 0.08f},
            {L::kEntranceX - door, L::kDoorHeight + 0.14f, front}, m.walnut);
    b.Block("DoorFrameRight", t, {L::kEntranceX + door, kStepTop, front - 0.08f},
            {L::kEntranceX + door + 0.14f, L::kDoorHeight + 0.14f, front}, m.walnut);
    b.Block("DoorFrameTop", t, {L::kEntranceX - door - 0.14f, L::kDoorHeight, front - 0.08f},
            {L::kEntranceX + door + 0.14f, L::kDoorHeight + 0.14f, front}, m.walnut);
    b.Block("Step", t, {L::kEntranceX - door - 0.3f, 0.0f, front - 0.45f},
            {L::kEntranceX + door + 0.3f, kStepTop, front}, m.pavingDark);

    constexpr float kBoardBottom = 2.5f, kBoardTop = 2.95f, kBoardHalf = 1.0f;
    b.Block("NameBoard", t, {L::kEntranceX - kBoardHalf, kBoardBottom, front - 0.08f},
            {L::kEntranceX + kBoardHalf, kBoardTop, front}, m.bottleGreen);
    b.Block("NameBoardTrim", t, {L::kEntranceX - kBoardHalf - 0.04f, kBoardBottom - 0.04f, front - 0.06f},
            {L::kEntranceX + kBoardHalf + 0.04f, kBoardTop + 0.04f, front - 0.01f}, m.brass);
    engine::RectTransform* name = ui::WorldCanvas(
        "NameBoardText", t, {L::kEntranceX, (kBoardBottom + kBoardTop) * 0.5f, front - 0.09f},
        {0.0f, 0.0f, 0.0f}, {kBoardHalf * 200.0f, (kBoardTop - kBoardBottom) * 100.0f}, kNameBoardSeenWithin);
    ui::TextChild("Text", name, "TRATTORIA", 34.0f, palette::kBrass, engine::Label::Align::Center, true);

    // Brass wall lamps either side of the door.
    for (int side = -1; side <= 1; side += 2) {
        const float x = L::kEntranceX + static_cast<float>(side) * (door + 0.45f);
        const std::string s = side < 0 ? "Left" : "Right";
        b.Block("WallLampArm" + s, t, {x - 0.03f, 2.1f, front - 0.25f}, {x + 0.03f, 2.16f, front}, m.brass);
        b.Shape("WallLamp" + s, t, b.Mesh().sphere, m.lampGlow, {x, 2.05f, front - 0.26f},
                {0.18f, 0.22f, 0.18f});
    }
}

// ---------------------------------------------------------------- [SECTION] Rooms
// The sun stops at the walls: each room is lit by its own ambient and its lamps (light.h). A room
// reaches to the middle of its walls, so the sides of a window or a doorway read as the room's
// plaster, not as the street's.
void BuildRooms() {
    const float outer = L::kOuterWallThickness * 0.5f, inner = L::kWallThickness * 0.5f;
    const float divider = L::kDividerZ + inner, staff = L::kStaffWallX + inner;
    const float left = L::kBuildingLeft - outer, right = L::kBuildingRight + outer;
    const float front = L::kBuildingFront - outer, back = L::kBuildingBack + outer;
    using engine::RenderSettings;
    RenderSettings::AddInterior({left, 0.0f, front}, {right, L::kRoomHeight, divider},
                                palette::kDiningAmbient);
    RenderSettings::AddInterior({left, 0.0f, divider}, {staff, L::kRoomHeight, back},
                                palette::kKitchenAmbient);
    RenderSettings::AddInterior({staff, 0.0f, divider}, {right, L::kRoomHeight, back},
                                palette::kDiningAmbient);
}

}  // namespace

void BuildShell(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::GameObject* restaurant = Builder::Group("Restaurant", nullptr);
    build.restaurant = restaurant;
    engine::Transform* r = &restaurant->GetTransform();
    build.diningRoom = Builder::Group("DiningRoom", r);
    build.kitchen = Builder::Group("Kitchen", r);
    build.workerRoom = Builder::Group("WorkerRoom", r);
    build.entrance = Builder::Group("Entrance", r);
    BuildRooms();
    BuildFloors(b, build);
    BuildWalls(b, build);
    BuildCeilings(b, build);
    BuildFacade(b, build);
}

}  // namespace game::scene
