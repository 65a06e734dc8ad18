// Placing a touch marker (the joystick's ring, the look area's finger marker) under a finger.
#pragma once

#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace game {

// Moves `rect` (through its anchoredPosition) so that its pivot lies on the window pixel `pixels`,
// in its parent's rectangle as laid out by the last layout pass. False, and nothing moved, when it
// has no parent rectangle or the point does not reach the parent's canvas.
bool PlaceAtScreenPoint(engine::RectTransform& rect, engine::Vector2 pixels);

}  // namespace game
