/*
 * Copies the main camera's forward in the late step, keeping the panel parallel to the view rather
 * than aimed at the camera's position.
 */
#include "player/ui_look_camera.h"

#include "engine/render/camera.h"

namespace game {

void UILookCamera::OnCreate() {
    camera = engine::Camera::Main();
}

void UILookCamera::OnLateUpdate() {
    if (!camera) camera = engine::Camera::Main();
    if (const engine::Camera* c = camera.Get()) GetTransform().SetForward(c->GetTransform().Forward());
}

}  // namespace game
