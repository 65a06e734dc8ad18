// AIMovement: a character's walking on the navigation mesh (customers, later the staff).
// CustomerAIMovement adds the speed the agent started with, restored when a customer goes home.
//
// This component holds the navigation request only; what the character is doing is its job's.
#pragma once

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"

namespace game {

class AIMovement : public engine::Component {
  public:
    // Two destinations this close (squared metres) are the same request.
    static constexpr float kSameDestinationSqr = 1e-10f;

    engine::Ref<engine::NavMeshAgent> agent;

    // Only while the agent stands on the mesh: asks for the target's x and z at the body's height,
    // unless that is already the destination.
    void GoToPosition(engine::Vector3 target);
    // Horizontal distance (height ignored) to the target at most `distance` metres.
    bool HasReachedPosition(engine::Vector3 target, float distance) const;
    // Turns towards the horizontal direction of the target by a slerp of frame time x `speed`;
    // nothing when the target is straight above or below.
    void RotateToPosition(engine::Vector3 target, float speed);
    // Halts the agent at once; StartMovement lets it walk on.
    void StopMovement();
    void StartMovement();
    // The agent leaves the crowd (the body is moved by code, onto a chair) or joins it again.
    void SetAgentEnabled(bool enabled);
    // The request forgotten (a body going back to the pool).
    void ForgetDestination();

  private:
    engine::Vector3 requested;
    bool hasRequest = false;
};

class CustomerAIMovement : public AIMovement {
  public:
    float startingSpeed = 0.0f;  // m/s, the agent's speed at creation

    void OnCreate() override;
    void RestoreSpeed();
};

}  // namespace game
