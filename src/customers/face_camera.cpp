/*
 * Turns a transform about the vertical until its forward axis points away from the player's
 * camera, looked up through the scene registries on each call.
 */
#include "customers/face_camera.h"

#include "frame/registries.h"

namespace game {

void TurnToPlayerCamera(engine::Transform& t) {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    const SimulationPlayerComponents* player = scene ? scene->playerComponents.Get() : nullptr;
    const engine::GameObject* camera = player ? player->playerCamera.Get() : nullptr;
    if (!camera) return;
    const engine::Vector3 away = (t.Position() - camera->GetTransform().Position()).Horizontal();
    // With the camera straight above or below, no horizontal direction remains to normalise, so
    // the old rotation stays.
    if (away.SqrLength() > engine::math::kEpsilon)
        t.SetRotation(engine::Quaternion::LookRotation(away.Normalized()));
}

}  // namespace game
