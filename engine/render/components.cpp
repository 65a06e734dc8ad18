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
    // Copies even when no other renderer shares the material, so each call allocates and leaves
    // references from earlier calls pointing at the previous one. Renderers that shared the old
    // material keep it unchanged.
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

// Emptying `sun` hands the choice back to ActiveSun's search, and a zero interiorCount makes
// InteriorAt answer -1 until rooms are added again.
void RenderSettings::Reset() {
    ambientColor = Color(0.46f, 0.48f, 0.55f);
    ambientIntensity = 1.0f;
    fog = false;
    fogColor = Color::Bytes(184, 226, 251);
    fogMode = FogMode::Linear;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    interiors = {};
    interiorCount = 0;
    skybox.reset();
    sun.Reset();
}

namespace {
// Surfaces lie on the rooms' faces: the skin keeps a wall's room face inside its room.
constexpr float kInteriorSkin = 0.02f;  // metres
}  // namespace

// A full table returns false and stays unchanged. The corners are stored as given, so min must not
// exceed max on any axis or InteriorAt will not match the room.
bool RenderSettings::AddInterior(Vector3 min, Vector3 max, Color ambient) {
    if (interiorCount >= kMaxInteriors) return false;
    interiors[static_cast<size_t>(interiorCount++)] = {min, max, ambient};
    return true;
}

// Returns the index of the first room holding the point, or -1. Where rooms overlap, or their
// skins do, the one added earlier wins. With max.x = 4, a point at x = 4.01 still counts as
// inside, one at 4.03 does not.
int RenderSettings::InteriorAt(Vector3 p) {
    for (int i = 0; i < interiorCount; ++i) {
        const Interior& r = interiors[static_cast<size_t>(i)];
        if (p.x >= r.min.x - kInteriorSkin && p.y >= r.min.y - kInteriorSkin &&
            p.z >= r.min.z - kInteriorSkin && p.x <= r.max.x + kInteriorSkin &&
            p.y <= r.max.y + kInteriorSkin && p.z <= r.max.z + kInteriorSkin)
            return i;
    }
    return -1;
}

Light* RenderSettings::ActiveSun(World& world) {
    // An explicitly chosen sun that is switched off means no sun at all: the search below runs
    // only when none is chosen.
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
    // Play comes after registration, so the emitter is already in the list that OnPhase steps.
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    // A hidden effect does not resume half way through when shown again.
    Stop(true);
    RenderRegistry::Remove(GetGameObject().GetWorld(), &RenderRegistry::emitters, this);
}

// Steps the emitters once per Animation phase and ignores the other phases.
void RenderRegistry::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    // Simulate can reach listeners that enable or disable emitters, which changes `emitters` and
    // would invalidate a loop over it. The copy also means an emitter enabled during the step is
    // first simulated in the next one.
    stepScratch.assign(emitters.begin(), emitters.end());
    const float dt = Time::DeltaTime();
    for (ParticleEmitter* emitter : stepScratch) {
        // A listener of an earlier emitter may have switched this one off during the step.
        if (std::find(emitters.begin(), emitters.end(), emitter) == emitters.end()) continue;
        // Reached only after the lookup above, which compares the pointer without dereferencing
        // it, so an emitter already removed from the list is never touched.
        emitter->Simulate(dt);
    }
}

}  // namespace engine
