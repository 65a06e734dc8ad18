/*
 * Using the bell counts the ring, restarts its shake and plays its sound. Using the lamp flips its
 * state through SetOn. That one method keeps the flag, the shade's emission and the bulb in step.
 */
#include "scene/demo_stations.h"

#include "frame/settings.h"

namespace game {

void DemoBell::Interact() {
    InteractableObject::Interact();
    ++rings;
    if (engine::GameObject* model = body.Get()) {
        if (shake.IsActive()) shake.Kill(true);
        shake =
            engine::tween::ShakeRotation(model->GetTransform(), kShakeSeconds, kShakeDegrees, kShakeVibrato);
    }
    if (engine::AudioSource* source = ring.Get(); source && Settings::IsSoundEffectsOpen()) source->Play();
}

void DemoLamp::OnCreate() {
    InteractableObject::OnCreate();
    // Fading or lighting one lamp must never light every renderer that shares the material.
    if (engine::MeshRenderer* renderer = shade.Get(); renderer && renderer->material)
        renderer->MakeMaterialUnique();
    // Must follow the material copy above, because SetOn writes the emission straight into the
    // renderer's material.
    SetOn(isOn);
}

void DemoLamp::Interact() {
    InteractableObject::Interact();
    SetOn(!isOn);
}

void DemoLamp::SetOn(bool on) {
    isOn = on;
    if (engine::MeshRenderer* renderer = shade.Get(); renderer && renderer->material) {
        renderer->material->emission = on ? litEmission : engine::Color::Black();
    }
    if (engine::GameObject* light = bulb.Get()) light->SetActive(on);
}

}  // namespace game
