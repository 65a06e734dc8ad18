/*
 * Turns a worker's actions into animator parameters, using the hashes kept in WorkerComponents.
 * Walk and Idle each write both bools, so callers can switch between them, or repeat one every
 * frame, without clearing the other first. The trigger methods leave those bools as they were.
 * Without an animator the setters do nothing.
 */
#include "staff/worker_animation.h"

#include "engine/core/random.h"
#include "frame/registries.h"
#include "staff/worker_components.h"

namespace game {

using WC = WorkerComponents;

void WorkerAnimation::OnCreate() {
    if (!workerComponents) workerComponents = FromScene(&SceneRegistry::workerComponents);
    // The blend value is a fraction drawn from 0 up to the variant count, so a count of 3 can give
    // 1.7. Without the staff registry the range is 0 to 1.
    const float variants = workerComponents ? workerComponents->idleAnimationCount : 1.0f;
    if (engine::Animator* a = animator.Get())
        a->SetFloat(WC::IdleBlendHash, engine::Random::Range(0.0f, variants));
}

void WorkerAnimation::Walk() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(WC::WalkHash, true);
        a->SetBool(WC::IdleHash, false);
    }
}

void WorkerAnimation::Idle() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(WC::IdleHash, true);
        a->SetBool(WC::WalkHash, false);
    }
}

void WorkerAnimation::ResetWalkAndIdle() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(WC::IdleHash, false);
        a->SetBool(WC::WalkHash, false);
    }
}

// Reports the bool last set on the animator, not actual movement; without an animator the answer
// is false.
bool WorkerAnimation::IsWalking() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetBool(WC::WalkHash);
}

void WorkerAnimation::Carrying() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(WC::CarryingHash);
}
void WorkerAnimation::NoCarrying() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(WC::NoCarryingHash);
}
void WorkerAnimation::Cleaning() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(WC::CleaningHash);
}
void WorkerAnimation::IdleInWorkerRoom() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(WC::IdleInWorkerRoomHash);
}
void WorkerAnimation::Sit() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(WC::SitHash);
}
void WorkerAnimation::Sit2() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(WC::Sit2Hash);
}
void WorkerAnimation::Nap() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(WC::NapHash);
}

}  // namespace game
