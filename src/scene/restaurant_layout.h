// Where things stand in the restaurant scene, in metres (1 unit = 1 m; Y up, +Z from the street
// into the building, +X to the right seen from the street). Floors have their top at y = 0; the
// street lies one curb lower.
//
//   z 16 +------------------------+---------+   back wall
//        |  Kitchen  (counter     | Worker  |
//        |   along the back)      |  room   |
//   z 10 +---[pass]-----[door]----+--[door]-+   divider wall: the pass, kitchen and staff doors
//        |                                  |
//        |  Dining room: five table spots,  |   back door: kitchen's left wall, to the alley
//        |  checkout counter at the right   |
//   z  0 +-------------[entrance]-----------+   front wall with windows and the sign
//        sidewalk (z -6 .. 0), street (z -16 .. -6) with a crossing, far sidewalk, houses
//      x -9                                 x 9
#pragma once

#include <array>

#include "engine/core/math.h"

namespace game::layout {

using engine::Vector3;

// ---- the building
inline constexpr float kRoomHeight = 3.0f;
inline constexpr float kWallThickness = 0.2f;
inline constexpr float kOuterWallThickness = 0.25f;
inline constexpr float kBuildingLeft = -9.0f;  // interior faces of the outer walls
inline constexpr float kBuildingRight = 9.0f;
inline constexpr float kBuildingFront = 0.0f;
inline constexpr float kBuildingBack = 16.0f;
inline constexpr float kDividerZ = 10.0f;   // dining side face of the divider wall
inline constexpr float kStaffWallX = 4.4f;  // kitchen side face of the staff room wall
inline constexpr float kRoofTop = 3.3f;
inline constexpr float kParapetHeight = 0.6f;

// ---- doors (LOOK: 2.2 high, 1.2 wide)
inline constexpr float kDoorHeight = 2.2f;
inline constexpr float kDoorWidth = 1.2f;
inline constexpr float kEntranceX = 0.0f;        // centre of the entrance in the front wall
inline constexpr float kKitchenDoorX = 0.8f;     // centre in the divider wall
inline constexpr float kWorkerRoomDoorX = 6.8f;  // centre in the divider wall
inline constexpr float kBackDoorZ = 13.0f;       // centre in the kitchen's left wall
inline constexpr float kPassLeft = -4.2f;        // the pass opening in the divider wall
inline constexpr float kPassRight = -1.2f;
inline constexpr float kPassSill = 1.0f;
inline constexpr float kPassLintel = 2.1f;
inline constexpr float kWindowSill = 0.9f;
inline constexpr float kWindowTop = 2.5f;
inline constexpr float kLeftWindowFrom = -7.8f;
inline constexpr float kLeftWindowTo = -1.4f;
inline constexpr float kRightWindowFrom = 1.4f;
inline constexpr float kRightWindowTo = 7.8f;

// ---- furniture heights
inline constexpr float kTableHeight = 0.75f;
inline constexpr float kChairSeatHeight = 0.45f;
inline constexpr float kKitchenCounterHeight = 0.9f;
inline constexpr float kCheckoutCounterHeight = 1.0f;
inline constexpr float kPassCounterHeight = 1.05f;

// ---- the dining room
// The five spots the furniture subsystem places tables on (centres on the floor).
inline constexpr std::array<Vector3, 5> kTableSpots = {{
    {-6.8f, 0.0f, 2.6f},
    {-6.8f, 0.0f, 6.6f},
    {-3.4f, 0.0f, 4.6f},
    {3.4f, 0.0f, 6.8f},
    {6.8f, 0.0f, 6.8f},
}};
inline constexpr float kTableSpotSize = 2.2f;  // the square a four-seat table with chairs needs
// The spots that carry a decorative table and chairs until real furniture is placed.
inline constexpr std::array<int, 2> kDecoratedSpots = {2, 3};
inline constexpr Vector3 kCheckoutCounterMin{4.6f, 0.0f, 2.4f};
inline constexpr Vector3 kCheckoutCounterMax{8.4f, kCheckoutCounterHeight, 3.2f};
inline constexpr Vector3 kDemoBellPosition{5.3f, kCheckoutCounterHeight, 2.75f};
inline constexpr Vector3 kDemoLampPosition{-8.35f, 0.0f, 9.35f};
// Hanging in the left window beside the entrance: read from the room and, through the glass, the street.
inline constexpr Vector3 kSignPosition{-1.95f, 1.55f, 0.1f};
// Stain spawn points on the dining floor, clear of the table spots and the counter.
inline constexpr std::array<Vector3, 10> kDirtPoints = {{
    {-5.0f, 0.0f, 1.1f},
    {-1.7f, 0.0f, 2.9f},
    {1.6f, 0.0f, 2.2f},
    {-1.8f, 0.0f, 7.8f},
    {1.8f, 0.0f, 4.9f},
    {5.0f, 0.0f, 4.8f},
    {-5.1f, 0.0f, 8.5f},
    {2.3f, 0.0f, 8.7f},
    {-8.1f, 0.0f, 4.6f},
    {5.8f, 0.0f, 9.0f},
}};
inline constexpr int kStainCount = 7;

// ---- the kitchen
inline constexpr float kKitchenCounterDepth = 0.7f;  // along the back wall
inline constexpr float kKitchenCounterFrom = -8.8f;
inline constexpr float kKitchenCounterTo = 4.2f;

// ---- the player (LOOK: eye height 1.6)
inline constexpr float kEyeHeight = 1.6f;
inline constexpr float kPlayerRadius = 0.35f;
inline constexpr float kPlayerHeight = 1.8f;
inline constexpr float kPlayerSkin = 0.08f;  // the controller rests this far above the floor
// Just inside the entrance, looking into the dining room (+Z).
inline constexpr Vector3 kPlayerSpawn{0.0f, kPlayerSkin, 1.4f};
inline constexpr float kPlayerSpawnYaw = 0.0f;
inline constexpr float kPlayerSpawnPitch = 6.0f;  // degrees down: the tables and the floor in view

// ---- outside
inline constexpr float kSidewalkFront = -6.0f;  // the curb
inline constexpr float kStreetFar = -16.0f;
inline constexpr float kFarSidewalkEnd = -20.0f;
inline constexpr float kStreetLevel = -0.12f;  // top of the asphalt: one curb below the sidewalk
// The street and its sidewalks run on well past the fog's end, so they never show an edge.
inline constexpr float kStreetHalfLength = 130.0f;
inline constexpr float kSidewalkHalfLength = 128.0f;
inline constexpr float kWalkableHalfLength = 16.0f;  // the part of the sidewalks in the navigation mesh
inline constexpr float kCrossingX = 0.0f;
inline constexpr float kCrossingWidth = 4.0f;
inline constexpr float kAlleyLeft = -13.0f;  // the paved alley beside the building, to the back door

// ---- points the tests and tools read: one well inside each walkable area
inline constexpr Vector3 kDiningPoint{0.0f, 0.0f, 5.0f};
inline constexpr Vector3 kKitchenPoint{-2.0f, 0.0f, 13.0f};
inline constexpr Vector3 kWorkerRoomPoint{6.8f, 0.0f, 12.6f};
inline constexpr Vector3 kSidewalkPoint{4.0f, 0.0f, -3.0f};
inline constexpr Vector3 kCrossingPoint{kCrossingX, kStreetLevel, -11.0f};
inline constexpr Vector3 kFarSidewalkPoint{0.0f, 0.0f, -18.0f};
inline constexpr Vector3 kAlleyPoint{-11.0f, 0.0f, 8.0f};

}  // namespace game::layout
