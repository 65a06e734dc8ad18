/*
 * Names area kinds and fits a pose to a wall, returning adjusted copies and moving nothing itself.
 */
#include "furnishing/placement_area.h"

namespace game {

const char* PlacementArea::AreaTypeName(AreaTypes type) {
    const int i = static_cast<int>(type);
    // Values outside 0 to 2 never index the table.
    return i >= 0 && i < 3 ? kAreaTypeNames[i] : "Any";
}

engine::Vector3 WallPlacementArea::GetSnappedPosition(engine::Vector3 position) const {
    const engine::Vector3 wall = GetTransform().Position();
    // With only isConstantX set, (3, 1, 5) at a wall with x = 2 becomes (2, 1, 5).
    if (isConstantX) position.x = wall.x;
    if (isConstantZ) position.z = wall.z;
    return position;
}

engine::Quaternion WallPlacementArea::GetSnappedAngle(engine::Quaternion rotation) const {
    if (!changeAngle) return rotation;
    engine::Vector3 euler = rotation.EulerAngles();
    euler.y = yAngle;
    return engine::Quaternion::Euler(euler);
}

}  // namespace game
