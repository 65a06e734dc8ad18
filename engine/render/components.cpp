// Registration of the render components with their world's RenderRegistry, and the settings.
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_registry.h"

namespace engine {

// ---------------------------------------------------------------- MeshRenderer
Material& MeshRenderer::MakeMaterialUnique() {
    material = material ? std::make_shared<Material>(*material) : Material::Create();
    return *material;
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(GetGameObject().GetWorld()).renderers, this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Remove(GetGameObject().GetWorld(), &RenderRegistry::renderers, this);
}

// ---------------------------------------------------------------- Light and settings
void Light::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(GetGameObject().GetWorld()).lights, this);
}

void Light::OnDisable() {
    RenderRegistry::Remove(GetGameObject().GetWorld(), &RenderRegistry::lights, this);
}

void RenderSettings::Reset() {
    ambientColor = Color(0.46f, 0.48f, 0.55f);
    ambientIntensity = 1.0f;
    fog = false;
    fogColor = Color::Bytes(184, 226, 251);
    fogMode = FogMode::Linear;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    skybox.reset();
    sun.Reset();
}

Light* RenderSettings::ActiveSun(World& world) {
    if (Light* chosen = sun.Get()) return chosen->IsActiveAndEnabled() ? chosen : nullptr;
    if (RenderRegistry* registry = world.GetSystem<RenderRegistry>()) {
        for (Light* light : registry->Lights()) {
            if (light->type == Light::Type::Directional) return light;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- Outline
void Outline::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(GetGameObject().GetWorld()).outlines, this);
}

void Outline::OnDisable() {
    RenderRegistry::Remove(GetGameObject().GetWorld(), &RenderRegistry::outlines, this);
}

// ---------------------------------------------------------------- Particle emitters
void ParticleEmitter::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(GetGameObject().GetWorld()).emitters, this);
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    // A hidden effect does not resume half way through when shown again.
    Stop(true);
    RenderRegistry::Remove(GetGameObject().GetWorld(), &RenderRegistry::emitters, this);
}

void RenderRegistry::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    stepScratch.assign(emitters.begin(), emitters.end());
    const float dt = Time::DeltaTime();
    for (ParticleEmitter* emitter : stepScratch) {
        // A listener of an earlier emitter may have switched this one off during the step.
        if (std::find(emitters.begin(), emitters.end(), emitter) == emitters.end()) continue;
        emitter->Simulate(dt);
    }
}

}  // namespace engine
