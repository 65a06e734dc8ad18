/*
 * Starts a pan cooking from its knob and shows the state by light colour and knob angle. Interact
 * hands over to the pan, then closes the frame and goes green; both colours go through Light,
 * which swaps the material and turns the knob.
 */
#include "kitchen/stove_button.h"

#include "engine/core/tween.h"
#include "engine/render/mesh_renderer.h"
#include "frame/registries.h"
#include "kitchen/pan.h"

namespace game {

void StoveButton::Interact() {
    InteractableObject::Interact();
    Pan* cooking = pan.Get();
    // The knob does anything only while its pan holds raw food (the chef calls it directly).
    if (!cooking || !cooking->IsFilled()) return;
    cooking->StartCooking();
    CloseFrame();
    LightToGreen();
}

void StoveButton::LightToGreen() {
    Light(true);
}

void StoveButton::LightToRed() {
    Light(false);
}

void StoveButton::Light(bool on) {
    const KitchenComponents* kitchen = FromScene(&SceneRegistry::kitchenComponents);
    engine::MeshRenderer* light = lightRenderer.Get();
    // A missing light, kitchen or material leaves the colour as it was, but the knob still turns.
    if (kitchen && light) {
        const auto& material = on ? kitchen->greenStoveButtonMaterial : kitchen->redStoveButtonMaterial;
        if (material) light->material = material;
    }
    engine::Transform& knob = GetTransform();
    const engine::Vector3 euler = knob.LocalEulerAngles();
    // Only the yaw changes; x and z keep the tilt the knob has now.
    engine::tween::LocalRotate(knob, {euler.x, on ? kOnYaw : kOffYaw, euler.z}, kTurnSeconds);
}

}  // namespace game
