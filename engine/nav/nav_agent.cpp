// NavMeshAgent: the component side of a crowd agent; the navigation system owns the crowd.
#include "engine/nav/nav_agent.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/navigation.h"

namespace engine {

namespace {
constexpr float kSameDestination = 1e-3f;  // metres: a request this close to the current one keeps its path
constexpr float kArrivalTolerance =
    0.05f;  // metres: the crowd slows into its goal and never quite touches it

Vector3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}
float HorizontalDistance(Vector3 a, Vector3 b) {
    return (a - b).Horizontal().Length();
}

// Null when the world has no navigation system. The callers treat that as an agent without a
// crowd, so queries and Stop still work.
NavigationSystem::Impl* SystemOf(const NavMeshAgent& agent) {
    NavigationSystem* system = NavigationSystem::Find(agent.GetGameObject().GetWorld());
    return system ? &system->Internal() : nullptr;
}

// The three states in which Detour has accepted a target but not finished the search. Failed,
// valid and no target all count as settled.
bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

void NavMeshAgent::OnEnable() {
    NavigationSystem::Get(GetGameObject().GetWorld()).Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = NavigationSystem::Find(GetGameObject().GetWorld())) system->Remove(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!IsActiveAndEnabled()) return false;
    NavigationSystem& system = NavigationSystem::Get(GetGameObject().GetWorld());
    NavigationSystem::Impl& m = system.Internal();
    m.EnsureMesh(system);
    // An enabled agent may still be out of the crowd, for example when it was enabled off the
    // mesh, so it gets another try from where its body stands.
    if (crowdIndex_ < 0) m.Place(*this, GetTransform().Position());
    if (crowdIndex_ < 0) {
        Log::Warning("SetDestination on agent \"" + Name() + "\", which is not on the navigation mesh");
        return false;
    }
    // Compared with both points because they can differ: a target inside a table may end up half a
    // metre away on the mesh. Repeating the original target or passing back Destination() keeps
    // the path either way.
    if (hasDestination_ && (Distance(target, requested_) <= kSameDestination ||
                            Distance(target, destination_) <= kSameDestination)) {
        return true;
    }
    return m.RequestTarget(*this, target);
}

Vector3 NavMeshAgent::Destination() const {
    return hasDestination_ ? destination_ : GetTransform().Position();
}

void NavMeshAgent::ResetPath() {
    NavigationSystem::Impl* m = SystemOf(*this);
    // An index of -1 is no slot and must not reach Detour.
    if (m && crowdIndex_ >= 0) m->crowd->resetMoveTarget(crowdIndex_);
    // stopped_ is left alone, so an agent that was stopped stays so until Resume.
    hasDestination_ = false;
    holding_ = false;
    if (m) m->ApplyParams(*this, false);
}

void NavMeshAgent::Stop() {
    // Set before the system is looked up, so the order to stop is remembered even without one.
    stopped_ = true;
    NavigationSystem::Impl* m = SystemOf(*this);
    if (!m) return;
    m->ApplyParams(*this, false);
    // At once: a customer told to stop at the door must not drift past it.
    if (dtCrowdAgent* ag = m->EditableCrowdAgent(*this)) {
        // Actual, avoidance-adjusted and desired velocity. Braking from the default 3.5 m/s at 8
        // m/s^2 would instead carry the agent 3.5 * 3.5 / (2 * 8) = 0.77 m further.
        std::fill(std::begin(ag->vel), std::end(ag->vel), 0.0f);
        std::fill(std::begin(ag->nvel), std::end(ag->nvel), 0.0f);
        std::fill(std::begin(ag->dvel), std::end(ag->dvel), 0.0f);
    }
}

void NavMeshAgent::Resume() {
    stopped_ = false;
    if (NavigationSystem::Impl* m = SystemOf(*this)) m->ApplyParams(*this, false);
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!IsActiveAndEnabled()) return false;
    NavigationSystem& system = NavigationSystem::Get(GetGameObject().GetWorld());
    system.Internal().EnsureMesh(system);
    hasDestination_ = false;
    // The body moves before the mesh is consulted, so a false return does not undo the move.
    GetTransform().SetPosition(position);
    return system.Internal().Place(*this, position);
}

Vector3 NavMeshAgent::Velocity() const {
    const NavigationSystem::Impl* m = SystemOf(*this);
    const dtCrowdAgent* ag = m ? m->CrowdAgent(*this) : nullptr;
    return ag ? Vec(ag->vel) : Vector3{};
}

bool NavMeshAgent::HasPath() const {
    const NavigationSystem::Impl* m = SystemOf(*this);
    const dtCrowdAgent* ag = m ? m->CrowdAgent(*this) : nullptr;
    return hasDestination_ && ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathPending() const {
    const NavigationSystem::Impl* m = SystemOf(*this);
    const dtCrowdAgent* ag = m ? m->CrowdAgent(*this) : nullptr;
    return hasDestination_ && ag && Pending(ag->targetState);
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination_) return 0.0f;
    const Vector3 here = GetTransform().Position();
    const NavigationSystem::Impl* m = SystemOf(*this);
    const dtCrowdAgent* ag = m ? m->CrowdAgent(*this) : nullptr;
    // Without a finished path or known corners the straight line stands in; a route around walls
    // can only be longer.
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) {
        return HorizontalDistance(here, destination_);
    }
    // The crowd knows the next few corners; past the last of them the rest is taken as straight.
    float total = 0.0f;
    Vector3 from = here;
    // Corners are packed as x, y, z triples. From (0, 0) on the floor plane through corners (3, 0)
    // and (3, 4) this adds 3 + 4 = 7, where the straight line would give 5.
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 corner = Vec(&ag->cornerVerts[i * 3]);
        total += HorizontalDistance(from, corner);
        from = corner;
    }
    // The flag marks the path's own end. When the last known corner is not the end, the gap is
    // added: with the destination at (3, 10) the example grows by 6 to 13.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        total += HorizontalDistance(from, destination_);
    return total;
}

bool NavMeshAgent::ReachedDestination() const {
    // While a search is running the answer is false, even for an agent already standing on the
    // spot.
    if (!hasDestination_ || PathPending()) return false;
    // A stoppingDistance of 0 gives 5 cm, one of 1.2 gives 1.2 m. Height is ignored.
    const float within = std::max(stoppingDistance, kArrivalTolerance);
    return HorizontalDistance(GetTransform().Position(), destination_) <= within;
}

}  // namespace engine
