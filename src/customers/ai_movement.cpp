/*
 * Drives a character's walking through its navigation agent and remembers the last accepted
 * destination, so a caller may repeat the same request every frame. The remembered point counts
 * only while hasRequest is set; SetAgentEnabled and ForgetDestination clear it, and the next
 * request then goes to the agent again.
 */
#include "customers/ai_movement.h"

#include "engine/core/time.h"

namespace game {

using engine::Vector3;

void AIMovement::GoToPosition(Vector3 target) {
    engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh()) return;
    const Vector3 goal{target.x, GetTransform().Position().y, target.z};
    // The limit is a squared length, so 1e-10 means points within 0.00001 m of each other.
    if (hasRequest && a->HasDestination() && (requested - goal).SqrLength() < kSameDestinationSqr) return;
    // Only an accepted destination is remembered; a refused one is tried again on the next call.
    if (a->SetDestination(goal)) {
        requested = goal;
        hasRequest = true;
    }
}

bool AIMovement::HasReachedPosition(Vector3 target, float distance) const {
    const Vector3 d = (target - GetTransform().Position()).Horizontal();
    return d.SqrLength() <= distance * distance;
}

void AIMovement::RotateToPosition(Vector3 target, float speed) {
    engine::Transform& t = GetTransform();
    const Vector3 direction = (target - t.Position()).Horizontal();
    if (direction.SqrLength() <= engine::math::kEpsilon * engine::math::kEpsilon) return;
    const engine::Quaternion goal = engine::Quaternion::LookRotation(direction.Normalized());
    // The clamp prevents overshoot: at speed 25 a 0.02 s frame turns half way, and 0.04 s or
    // longer turns fully.
    t.SetRotation(
        engine::Slerp(t.Rotation(), goal, engine::math::Clamp01(engine::Time::DeltaTime() * speed)));
}

void AIMovement::StopMovement() {
    if (engine::NavMeshAgent* a = agent.Get()) a->Stop();
}

void AIMovement::StartMovement() {
    if (engine::NavMeshAgent* a = agent.Get()) a->Resume();
}

void AIMovement::SetAgentEnabled(bool enabled) {
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(enabled);
    hasRequest = false;
}

void AIMovement::ForgetDestination() {
    if (engine::NavMeshAgent* a = agent.Get()) {
        if (a->IsOnNavMesh()) a->ResetPath();
    }
    hasRequest = false;
}

void CustomerAIMovement::OnCreate() {
    if (agent) startingSpeed = agent->speed;
}

void CustomerAIMovement::RestoreSpeed() {
    if (agent) agent->speed = startingSpeed;
}

}  // namespace game
