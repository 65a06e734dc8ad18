// UILookCamera: turns a world-space label or panel to face the same way as the main camera, so it
// reads square-on from wherever the player stands. Runs after the frame's turns (late step).
#pragma once

#include "engine/core/world.h"

namespace engine {
class Camera;
}

namespace game {

class UILookCamera : public engine::Component {
  public:
    engine::Ref<engine::Camera> camera;  // the main camera, taken at creation (and again if it goes)

    void OnCreate() override;
    void OnLateUpdate() override;
};

}  // namespace game
