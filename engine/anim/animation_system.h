// AnimationSystem: steps every enabled animator once a frame in the Animation phase.
//
// Animators join when enabled and leave when disabled or destroyed. One enabled while the
// animators step (a state-entered listener showing a model) first steps on the next frame; one
// that leaves meanwhile is skipped, and its entry is swept out before or after a walk.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Animator;

class AnimationSystem final : public System {
  public:
    explicit AnimationSystem(World& world_);

    void OnPhase(FramePhase phase) override;
    size_t Count() const { return count; }

  private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Compact();

    std::vector<Animator*> animators;  // null where one left during a walk
    World& world;                      // whose clock steps these animators
    size_t count = 0;
    bool dirty = false;
};

}  // namespace engine
