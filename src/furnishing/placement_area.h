// PlacementArea: a trigger volume in the scene that says where a kind of object may be put down.
// `Restaurant` areas lie over the dining floor (a piece counts as placeable when its placement volume
// lies wholly inside one); `Wall` areas lie just in front of a wall and snap a piece onto the plane
// they stand on and onto the wall's angle; `Any` needs no area at all.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace game {

class PlacementArea : public engine::Component {
  public:
    // Stored as numbers in the furniture templates: never renumber.
    enum class AreaTypes : int32_t { Any = 0, Wall = 1, Restaurant = 2 };
    static constexpr const char* kAreaTypeNames[] = {"Any", "Wall", "Restaurant"};
    static const char* AreaTypeName(AreaTypes type);

    AreaTypes areaType = AreaTypes::Any;
};

// A wall's area. The area's own position is the plane a snapped piece stands on: authored a little
// off the wall, so that a snapped frame or lamp hangs in front of the plaster, not inside it.
class WallPlacementArea : public PlacementArea {
  public:
    bool isConstantX = false;  // the wall runs along z: a snapped piece takes the area's x
    bool isConstantZ = false;  // the wall runs along x: a snapped piece takes the area's z
    bool changeAngle = false;  // a snapped piece turns to face out of the wall
    float yAngle = 0.0f;       // degrees about the vertical axis, the facing a snapped piece takes

    // `position` with x and/or z replaced by the area's, y kept (world space).
    engine::Vector3 GetSnappedPosition(engine::Vector3 position) const;
    // `rotation` with its angle about the vertical replaced by yAngle when changeAngle is set.
    engine::Quaternion GetSnappedAngle(engine::Quaternion rotation) const;
};

}  // namespace game
