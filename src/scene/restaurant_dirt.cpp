// The day's dirt: stains (flat brown-grey irregular discs, a few overlapping each) that the dirt
// spawner places on the dining floor's spawn points at every new day, and the little sparkle
// effects a cleaned stain leaves behind. Stains start hidden (the spawner hides them at creation).
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "engine/render/particle_emitter.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "upkeep/dirt.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace L = layout;

constexpr float kStainSize = 0.7f;      // across, metres
constexpr float kStainLift = 0.006f;    // the lowest disc, above the floor tiles
constexpr float kLayerStep = 0.002f;    // each further disc a little higher, so none flickers
constexpr float kVolumeHeight = 0.08f;  // the box the look ray and a finger find the stain by
constexpr int kCleaningEffects = 2;     // two stains cleaned within 2 s each show their own

// Each stain: up to three discs of different tones, sizes and turns, so no two look alike.
struct Blot {
    int mesh;      // which stain outline
    float scale;   // of kStainSize
    float dx, dz;  // offset from the stain's centre, metres
    float yaw;     // degrees
    int tone;      // 0 dark, 1 mid, 2 grey
};
constexpr int kBlots = 3;
constexpr Blot kPatterns[L::kStainCount][kBlots] = {
    {{0, 1.0f, 0.0f, 0.0f, 0.0f, 1}, {1, 0.55f, 0.12f, -0.08f, 40.0f, 0}, {2, 0.3f, -0.22f, 0.18f, 10.0f, 2}},
    {{1, 0.9f, 0.0f, 0.0f, 70.0f, 2}, {2, 0.5f, -0.1f, 0.1f, 0.0f, 0}, {0, 0.25f, 0.25f, 0.2f, 0.0f, 1}},
    {{2, 1.1f, 0.0f, 0.0f, 120.0f, 1},
     {0, 0.45f, 0.15f, 0.05f, 80.0f, 0},
     {1, 0.28f, -0.3f, -0.15f, 0.0f, 2}},
    {{0, 0.85f, 0.0f, 0.0f, 200.0f, 0}, {1, 0.6f, -0.14f, -0.1f, 30.0f, 2}, {2, 0.2f, 0.28f, 0.12f, 0.0f, 1}},
    {{1, 1.0f, 0.0f, 0.0f, 300.0f, 1}, {2, 0.4f, 0.2f, 0.12f, 60.0f, 0}, {0, 0.32f, -0.24f, 0.0f, 0.0f, 2}},
    {{2, 0.95f, 0.0f, 0.0f, 15.0f, 2},
     {0, 0.55f, -0.08f, 0.14f, 110.0f, 1},
     {1, 0.22f, 0.26f, -0.2f, 0.0f, 0}},
    {{0, 1.05f, 0.0f, 0.0f, 250.0f, 1}, {2, 0.5f, 0.1f, 0.16f, 20.0f, 2}, {1, 0.3f, -0.2f, -0.22f, 0.0f, 0}},
};

engine::GameObject* Stain(const Builder& b, engine::Transform* parent, int index) {
    const Materials& m = b.Mat();
    const MaterialPtr tones[] = {m.stainDark, m.stainMid, m.stainGrey};
    engine::GameObject* stain = Builder::Group("Stain" + std::to_string(index + 1), parent);
    stain->SetLayer(kInteractableLayer);
    engine::BoxCollider* volume = stain->AddComponent<engine::BoxCollider>();
    // A trigger: nobody trips on it, the look ray and a finger still find it.
    volume->isTrigger = true;
    volume->size = {kStainSize, kVolumeHeight, kStainSize};
    volume->center = {0.0f, kVolumeHeight * 0.5f, 0.0f};
    stain->AddComponent<engine::Outline>()->SetEnabled(false);

    Dirt* dirt = stain->AddComponent<Dirt>();
    dirt->actionSprite = engine::Sprite("broom", palette::kInk);
    dirt->destroyWhenCleaned = false;
    for (int i = 0; i < kBlots; ++i) {
        const Blot& blot = kPatterns[index][i];
        const float size = kStainSize * blot.scale;
        engine::GameObject* disc =
            b.Shape("Blot" + std::to_string(i + 1), &stain->GetTransform(),
                    b.Mesh().stains[static_cast<size_t>(blot.mesh)], tones[blot.tone],
                    {blot.dx, kStainLift + kLayerStep * static_cast<float>(i), blot.dz}, {size, 1.0f, size},
                    {0.0f, blot.yaw, 0.0f});
        dirt->spriteRenderers.push_back(disc->GetComponent<engine::MeshRenderer>());
    }
    return stain;
}

// A brief burst of pale sparkles where a stain was.
engine::GameObject* CleaningEffect(engine::Transform* parent, int index) {
    engine::GameObject* effect = Builder::Group("CleaningEffect" + std::to_string(index + 1), parent);
    effect->GetTransform().SetForward(Vector3::Up());
    engine::ParticleEmitter* sparkles = effect->AddComponent<engine::ParticleEmitter>();
    sparkles->playOnEnable = true;
    sparkles->duration = 0.6f;
    sparkles->bursts = {{0.0f, 18}};
    sparkles->lifetime = 0.9f;
    sparkles->startSpeed = 1.6f;
    sparkles->spread = 55.0f;
    sparkles->gravity = 2.0f;
    sparkles->startSize = 0.07f;
    sparkles->endSize = 0.02f;
    sparkles->startColor = palette::kBadge;
    sparkles->endColor = palette::kStarGold.WithAlpha(0.0f);
    sparkles->maxParticles = 32;
    effect->SetActive(false);
    return effect;
}

}  // namespace

void BuildDirt(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::Transform* room = &build.diningRoom->GetTransform();
    engine::GameObject* points = Builder::Group("DirtPoints", room);
    for (size_t i = 0; i < L::kDirtPoints.size(); ++i) {
        build.dirtPoints.push_back(
            Builder::Group("DirtPoint" + std::to_string(i + 1), &points->GetTransform(), L::kDirtPoints[i]));
    }
    engine::GameObject* stains = Builder::Group("Stains", room);
    for (int i = 0; i < L::kStainCount; ++i) {
        engine::GameObject* stain = Stain(b, &stains->GetTransform(), i);
        // Authored on a point of its own; the spawner moves it at every new day.
        stain->GetTransform().SetLocalPosition(L::kDirtPoints[static_cast<size_t>(i)]);
        build.stains.push_back(stain);
    }
    engine::GameObject* effects = Builder::Group("CleaningEffects", room);
    for (int i = 0; i < kCleaningEffects; ++i)
        build.cleaningEffects.push_back(CleaningEffect(&effects->GetTransform(), i));
}

}  // namespace game::scene
