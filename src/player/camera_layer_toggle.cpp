/*
 * Sets or clears the placement layer's bit in the main camera's culling mask, leaving the other
 * bits alone; without a camera both calls do nothing.
 */
#include "player/camera_layer_toggle.h"

#include <cstdint>

#include "engine/render/camera.h"

namespace game {

void CameraLayerToggle::EnablePlacingLayers() {
    if (engine::Camera* camera = mainCamera.Get()) {
        camera->cullingMask |= static_cast<uint32_t>(layerBitForFloorPlacingImages);
    }
}

void CameraLayerToggle::DisablePlacingLayers() {
    if (engine::Camera* camera = mainCamera.Get()) {
        camera->cullingMask &= ~static_cast<uint32_t>(layerBitForFloorPlacingImages);
    }
}

}  // namespace game
