#include "player/target_look_control.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "player/interactable_object.h"

namespace game {

void TargetLookControl::OnUpdate() {
    const engine::GameObject* camera = playerCamera.Get();
    if (!camera) return;
    const engine::Transform& eye = camera->GetTransform();
    // Normalized() gives the zero vector for a forward of length at most 1e-5.
    const engine::Ray ray{eye.Position(), eye.Forward().Normalized()};
    engine::RaycastHit hit;
    InteractableObject* current = nullptr;
    if (engine::Physics::Raycast(ray, rayDistance, targetLayer, hit) && hit.collider) {
        current = hit.collider->GetGameObject().GetComponent<InteractableObject>();
    }
    if (current) {
        Target(current);
    } else {
        LookAtNothing();
    }
}

void TargetLookControl::Target(InteractableObject* current) {
    if (interactableObjectLooking == current) return;
    const engine::Ref<InteractableObject> target = current;
    if (InteractableObject* last = interactableObjectLastLooking.Get()) last->CloseFrame();
    interactableObjectLastLooking = target;
    interactableObjectLooking = target;
    // A closing frame may have destroyed the newcomer (a plate leaving the pass): then nothing.
    if (target && current->ConditionForFrame()) current->OpenFrame();
}

void TargetLookControl::LookAtNothing() {
    if (InteractableObject* last = interactableObjectLastLooking.Get()) {
        last->CloseFrame();
        interactableObjectLastLooking.Reset();
    }
    interactableObjectLooking.Reset();
}

}  // namespace game
