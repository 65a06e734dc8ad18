// CameraLayerToggle: shows the floor-placement images (layer 23) only while the placement mode is
// open, by adding their layer to the main camera's culling mask and taking it out again.
#pragma once

#include "engine/core/world.h"

namespace engine {
class Camera;
}

namespace game {

class CameraLayerToggle : public engine::Component {
  public:
    engine::Ref<engine::Camera> mainCamera;
    int layerBitForFloorPlacingImages = 8388608;  // the single bit of layer 23

    void EnablePlacingLayers();
    void DisablePlacingLayers();
};

}  // namespace game
