// NavMeshAgent: a character that walks the navigation mesh (customers, staff). Its body follows the
// agent after every fixed step. On the way, agents steer around each other (crowd avoidance); within
// the last metre, and for a second after being stuck, an agent walks straight along its path, so that
// it reaches destinations beside tables and walls (the crowd still keeps bodies from overlapping).
//
// What the character is doing is the game's business; this component only knows its navigation
// request: none, pending (a path is being searched), a path, or failed. Asking again for the
// destination it already has keeps the path as it is.
//
// Disabling the agent (or its object) takes it out of the crowd and code may then move the body;
// enabling it again puts it back where the body stands, snapped to the mesh, with no destination.
// Moving the body by code while the agent is enabled teleports the agent there (its destination is
// kept). Settings are plain fields, read before every step.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

class NavMeshAgent final : public Component {
  public:
    float speed = 3.5f;             // top speed, m/s
    float acceleration = 8.0f;      // m/s^2
    float angularSpeed = 120.0f;    // turning, degrees per second (with updateRotation)
    float stoppingDistance = 0.0f;  // stop this far (horizontally) short of the destination, metres
    float radius = 0.3f;            // for avoidance between agents, metres (at most 1)
    float height = 1.8f;            // metres
    bool updateRotation = true;     // turn the body to face where it walks

    // Asks for a path to the point of the mesh nearest `target`. False when the agent is not on the
    // mesh or no mesh lies near the target. The same destination again keeps the current path.
    bool SetDestination(Vector3 target);
    // The destination on the mesh, or the body's position when there is none.
    Vector3 Destination() const;
    bool HasDestination() const { return hasDestination_; }
    void ResetPath();

    // Stop halts the agent at once and keeps its path; Resume walks on.
    void Stop();
    void Resume();
    bool IsStopped() const { return stopped_; }

    // Teleports to the mesh point nearest `position` and forgets the path. False when off the mesh.
    bool Warp(Vector3 position);

    Vector3 Velocity() const;  // m/s
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    bool HasPath() const;
    bool PathPending() const;
    // Along the path, measured horizontally, metres; 0 without a destination.
    float RemainingDistance() const;
    // Within max(stoppingDistance, 5 cm) of the destination, measured horizontally, and not waiting
    // for a path: the game's arrival test.
    bool ReachedDestination() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationSystem;
    int crowdIndex_ = -1;  // slot in the crowd, -1 when out of it
    bool hasDestination_ = false;
    bool stopped_ = false;
    bool holding_ = false;  // arrived within stoppingDistance and standing still
    bool warnedOffMesh_ = false;
    Vector3 destination_;        // on the mesh
    Vector3 requested_;          // as asked
    uint64_t version_ = 0;       // body's Transform::WorldVersion after the agent last moved it
    bool plain_ = false;         // steering straight at the goal, without avoidance (see navigation.cpp)
    float stuckSeconds_ = 0.0f;  // how long it has wanted to walk and not moved
    float plainSeconds_ = 0.0f;  // how long plain steering still lasts after being stuck
    float appliedSpeed_ = -1.0f;
    float appliedAcceleration_ = -1.0f;
    float appliedRadius_ = -1.0f;
    float appliedHeight_ = -1.0f;
    int appliedPlain_ = -1;
};

}  // namespace engine
