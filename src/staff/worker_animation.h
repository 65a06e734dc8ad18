// WorkerAnimation: drives a worker's animator. "Walk" and "Idle" are bools that exclude each
// other; the poses (carrying, cleaning, the worker room's idle, sitting, napping) are triggers.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace game {

class WorkerComponents;

class WorkerAnimation : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<WorkerComponents> workerComponents;

    // Takes the staff registry and picks one of its idle variants at random (seeded).
    void OnCreate() override;

    void Walk();
    void Idle();
    void ResetWalkAndIdle();
    void Carrying();
    void NoCarrying();
    void Cleaning();
    void IdleInWorkerRoom();
    void Sit();
    void Sit2();
    void Nap();
    bool IsWalking() const;
};

}  // namespace game
