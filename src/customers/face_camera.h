// FaceCamera: turns a world-space pop-up (a seat's order icon, a customer's bubble) towards the
// player's camera after every frame's animation, so it reads from wherever the player stands.
#pragma once

#include "engine/core/world.h"

namespace game {

// Turns `t` about the vertical so that a canvas on it faces the player's camera (a canvas reads
// from its front, its local +Z pointing away from the viewer). Nothing without a camera.
void TurnToPlayerCamera(engine::Transform& t);

class FaceCamera : public engine::Component {
  public:
    void OnLateUpdate() override { TurnToPlayerCamera(GetTransform()); }
};

}  // namespace game
