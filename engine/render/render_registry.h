// RenderRegistry: the renderers, lights, outlines and particle emitters of one world, and the
// particle step.
//
// It exists in headless runs too (the components add it when they are first enabled), so the
// particle simulation runs whether or not anything is drawn; the renderer reads the lists. Lists
// keep the order in which their components were enabled, so the draw order of a scene is the
// same run after run.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Light;
class MeshRenderer;
class Outline;
class ParticleEmitter;

class RenderRegistry : public System {
  public:
    // Animation phase: after the animators pose the bodies, before late steps read the result.
    static constexpr int kOrder = 500;
    int Order() const override { return kOrder; }
    void OnPhase(FramePhase phase) override;

    static RenderRegistry& Of(World& world) { return world.GetOrAddSystem<RenderRegistry>(); }

    const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
    const std::vector<Light*>& Lights() const { return lights; }
    const std::vector<Outline*>& Outlines() const { return outlines; }
    const std::vector<ParticleEmitter*>& Emitters() const { return emitters; }

  private:
    friend class MeshRenderer;
    friend class Light;
    friend class Outline;
    friend class ParticleEmitter;

    template <typename T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <typename T>
    static void Remove(World& world, std::vector<T*> RenderRegistry::*list, T* item) {
        // During teardown the registry may already be gone: nothing to unhook then.
        if (RenderRegistry* registry = world.GetSystem<RenderRegistry>()) std::erase(registry->*list, item);
    }

    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<Outline*> outlines;
    std::vector<ParticleEmitter*> emitters;
    std::vector<ParticleEmitter*> stepScratch;  // emitters may be disabled by a listener mid-step
};

}  // namespace engine
