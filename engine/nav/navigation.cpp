// NavigationSystem: bakes, places agents in the crowd, steps the crowd, moves the bodies.
//
// [SECTION] Tuning   [SECTION] System   [SECTION] Agents in the crowd   [SECTION] Step   [SECTION] Queries
#include "engine/nav/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_internal.h"

namespace engine {

// ---------------------------------------------------------------- [SECTION] Tuning
namespace {
constexpr float kMaxCrowdStep = 0.1f;  // seconds; after a long pause the crowd does not leap
// How far from the mesh a body may stand and still be placed on it, and a destination be found.
constexpr Vector3 kPlaceHalfExtents{1.0f, 2.0f, 1.0f};   // metres
constexpr Vector3 kTargetHalfExtents{2.0f, 4.0f, 2.0f};  // metres
constexpr float kMaxAgentRadius = 1.0f;  // the crowd's neighbour grid is sized for this, metres
// Agents look this many radii (2.4 m at 0.3 m) ahead for each other and for walls: at a walk of
// 1.5 m/s that is more than a second and a half of warning, and the neighbour and wall queries of a
// full dining room cost a third less than at 12 radii.
constexpr float kCollisionRangeRadii = 8.0f;
constexpr float kPathOptimizationRadii = 30.0f;
constexpr float kSeparationWeight = 2.0f;
// Plain steering. The crowd's avoidance weighs the time until the agent would meet a wall or
// another agent; close to a destination beside a table or a wall every way forward meets the wall
// soon, and standing still scores better, so agents froze short of such destinations and at table
// corners. Within kPlainApproach of the destination, and for kPlainSeconds after being stuck for
// kStuckSeconds, an agent steers straight along its path; the crowd still keeps bodies from
// overlapping.
constexpr float kPlainApproach = 1.0f;  // metres
constexpr float kStuckSeconds = 0.5f;
constexpr float kPlainSeconds = 1.0f;
constexpr float kStuckSpeed = 0.05f;   // m/s: slower than this while wanting to walk is stuck
constexpr float kWantsToWalk = 0.3f;   // m/s of desired velocity
constexpr float kTurnMinSpeed = 0.1f;  // m/s; slower agents keep their heading
constexpr float kHoldSlack = 0.1f;     // metres beyond stoppingDistance before a standing agent walks again
// metres: a body whose transform changed but still stands this close to its agent was only turned
// (a customer facing the counter), not moved: it keeps its place and path in the crowd.
constexpr float kUnmovedSlack = 1e-4f;
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxStraightPath = 256;

Vector3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}
float HorizontalDistance(Vector3 a, Vector3 b) {
    return (a - b).Horizontal().Length();
}

// Separation pushes away from every agent in range and would hold a plain-steering agent off its
// goal just as avoidance did, so plain steering drops both.
unsigned char SteeringFlags(bool plain) {
    const unsigned char path = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    return plain ? path
                 : static_cast<unsigned char>(path | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);
}
}  // namespace

// ---------------------------------------------------------------- [SECTION] System
NavigationSystem::NavigationSystem() : impl(std::make_unique<Impl>()) {}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : impl->agents) agent->crowdIndex_ = -1;
}

NavigationSystem& NavigationSystem::Get(World& world) {
    NavigationSystem& system = world.GetOrAddSystem<NavigationSystem>();
    if (!system.impl->world) system.impl->world = &world;
    return system;
}

NavigationSystem* NavigationSystem::Find(const World& world) {
    return world.GetSystem<NavigationSystem>();
}

World& NavigationSystem::Impl::OwnerWorld() const {
    return world ? *world : World::Current();
}

// The mesh is made lazily: these take in a bake under way (or make the first) before answering.
bool NavigationSystem::HasMesh() const {
    impl->EnsureMesh(const_cast<NavigationSystem&>(*this));
    return impl->mesh != nullptr;
}
int NavigationSystem::PolygonCount() const {
    impl->EnsureMesh(const_cast<NavigationSystem&>(*this));
    return impl->polygons;
}
double NavigationSystem::LastBakeMilliseconds() const {
    impl->EnsureMesh(const_cast<NavigationSystem&>(*this));
    return impl->bakeMilliseconds;
}
size_t NavigationSystem::AgentCount() const {
    return impl->agents.size();
}

void NavigationSystem::SourcesChanged() {
    // After the first bake (or one under way), floors and obstacles count from the next Rebake() only.
    if (!impl->mesh && !impl->pendingBake.valid()) impl->needsBake = true;
}

void NavigationSystem::OnSceneActivating(Scene& /*scene*/) {
    RebakeInBackground();
}

void NavigationSystem::Impl::EnsureMesh(NavigationSystem& system) {
    JoinBake();
    if (needsBake) system.Rebake();
}

bool NavigationSystem::Rebake() {
    Impl& m = *impl;
    m.JoinBake();
    m.needsBake = false;
    m.rebakeRequested = false;
    const detail::NavGeometry geometry = detail::GatherGeometry(m.OwnerWorld());
    return m.Install(detail::BakeMesh(geometry, settings), geometry.floors);
}

void NavigationSystem::RebakeInBackground() {
    Impl& m = *impl;
    m.JoinBake();
    m.needsBake = false;
    detail::NavGeometry geometry = detail::GatherGeometry(m.OwnerWorld());
    m.pendingFloors = geometry.floors;
    m.pendingBake = std::async(std::launch::async,
                               [g = std::move(geometry), s = settings] { return detail::BakeMesh(g, s); });
}

void NavigationSystem::RequestRebake() {
    impl->rebakeRequested = true;
}

bool NavigationSystem::RebakeRequested() const {
    return impl->rebakeRequested;
}

void NavigationSystem::OnPhase(FramePhase phase) {
    // After the frame's fixed steps: everything placed, taken back or loaded this frame is in.
    if (phase != FramePhase::Render || !impl->rebakeRequested) return;
    Rebake();
}

void NavigationSystem::Impl::JoinBake() {
    if (!pendingBake.valid()) return;
    Install(pendingBake.get(), pendingFloors);
}

bool NavigationSystem::Impl::Install(detail::BakedMesh baked, int floors) {
    // The crowd goes with the old mesh; agents are placed again on the new one where they stand.
    for (NavMeshAgent* agent : agents) agent->crowdIndex_ = -1;
    const bool ok = Apply(std::move(baked));
    if (!ok && floors > 0) {
        Log::Warning("Navigation bake: " + std::to_string(floors) + " floors gave no walkable area");
    }
    for (NavMeshAgent* agent : agents) {
        const bool had = agent->hasDestination_;
        const Vector3 target = agent->requested_;
        agent->hasDestination_ = false;
        if (Place(*agent, agent->GetTransform().Position()) && had) RequestTarget(*agent, target);
    }
    return ok;
}

// ---------------------------------------------------------------- [SECTION] Agents in the crowd
void NavigationSystem::Add(NavMeshAgent& agent) {
    Impl& m = *impl;
    if (std::find(m.agents.begin(), m.agents.end(), &agent) != m.agents.end()) return;
    m.agents.push_back(&agent);
    agent.hasDestination_ = false;
    agent.holding_ = false;
    agent.warnedOffMesh_ = false;
    // Placed now, so that a destination can be set at once. The first agent to arrive bakes the mesh
    // if nothing was baked yet: during a scene's activation every floor of it already exists.
    m.EnsureMesh(*this);
    if (m.mesh) m.Place(agent, agent.GetTransform().Position());
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    Impl& m = *impl;
    m.Unplace(agent);
    agent.hasDestination_ = false;
    std::erase(m.agents, &agent);
}

bool NavigationSystem::Impl::Nearest(Vector3 point, Vector3 half, Vector3& onMesh,
                                     unsigned int& polygon) const {
    if (!query) return false;
    const float p[3] = {point.x, point.y, point.z};
    const float extents[3] = {half.x, half.y, half.z};
    float nearest[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(p, extents, filter.get(), &ref, nearest)) || ref == 0)
        return false;
    onMesh = Vec(nearest);
    polygon = ref;
    return true;
}

bool NavigationSystem::Impl::Place(NavMeshAgent& agent, Vector3 position) {
    Unplace(agent);
    Vector3 onMesh;
    unsigned int ref = 0;
    if (!crowd || !Nearest(position, kPlaceHalfExtents, onMesh, ref)) {
        if (mesh && !agent.warnedOffMesh_) {
            Log::Warning("Agent \"" + agent.Name() + "\" is not close enough to the navigation mesh");
            agent.warnedOffMesh_ = true;
        }
        agent.version_ = agent.GetTransform().WorldVersion();
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = math::Clamp(agent.radius, 0.01f, kMaxAgentRadius);
    params.height = std::max(agent.height, 0.1f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    params.maxSpeed = agent.stopped_ ? 0.0f : std::max(agent.speed, 0.0f);
    params.collisionQueryRange = params.radius * kCollisionRangeRadii;
    params.pathOptimizationRange = params.radius * kPathOptimizationRadii;
    params.separationWeight = kSeparationWeight;
    params.updateFlags = SteeringFlags(false);
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    const int index = crowd->addAgent(p, &params);
    if (index < 0) {
        Log::Warning("The crowd is full; agent \"" + agent.Name() + "\" stays off the mesh");
        return false;
    }
    agent.crowdIndex_ = index;
    agent.warnedOffMesh_ = false;
    agent.holding_ = false;
    agent.appliedSpeed_ = params.maxSpeed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    agent.plain_ = false;
    agent.appliedPlain_ = 0;
    agent.stuckSeconds_ = agent.plainSeconds_ = 0.0f;
    // The body stands where the agent does, on the mesh.
    agent.GetTransform().SetPosition(onMesh);
    agent.version_ = agent.GetTransform().WorldVersion();
    return true;
}

void NavigationSystem::Impl::Unplace(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd) crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.holding_ = false;
}

bool NavigationSystem::Impl::RequestTarget(NavMeshAgent& agent, Vector3 target) {
    Vector3 onMesh;
    unsigned int ref = 0;
    if (agent.crowdIndex_ < 0 || !Nearest(target, kTargetHalfExtents, onMesh, ref)) return false;
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    if (!crowd->requestMoveTarget(agent.crowdIndex_, ref, p)) return false;
    agent.hasDestination_ = true;
    agent.requested_ = target;
    agent.destination_ = onMesh;
    agent.holding_ = false;
    ApplyParams(agent, false);
    return true;
}

void NavigationSystem::Impl::ApplyParams(NavMeshAgent& agent, bool force) {
    if (agent.crowdIndex_ < 0) return;
    const float speed = agent.stopped_ || agent.holding_ ? 0.0f : std::max(agent.speed, 0.0f);
    const int plain = agent.plain_ ? 1 : 0;
    if (!force && speed == agent.appliedSpeed_ && agent.acceleration == agent.appliedAcceleration_ &&
        agent.radius == agent.appliedRadius_ && agent.height == agent.appliedHeight_ &&
        plain == agent.appliedPlain_) {
        return;
    }
    dtCrowdAgentParams params = crowd->getAgent(agent.crowdIndex_)->params;
    params.radius = math::Clamp(agent.radius, 0.01f, kMaxAgentRadius);
    params.height = std::max(agent.height, 0.1f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    params.maxSpeed = speed;
    params.collisionQueryRange = params.radius * kCollisionRangeRadii;
    params.pathOptimizationRange = params.radius * kPathOptimizationRadii;
    params.updateFlags = SteeringFlags(agent.plain_);
    crowd->updateAgentParameters(agent.crowdIndex_, &params);
    agent.appliedPlain_ = plain;
    agent.appliedSpeed_ = speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
}

const dtCrowdAgent* NavigationSystem::Impl::CrowdAgent(const NavMeshAgent& agent) const {
    return agent.crowdIndex_ >= 0 && crowd ? crowd->getAgent(agent.crowdIndex_) : nullptr;
}

dtCrowdAgent* NavigationSystem::Impl::EditableCrowdAgent(const NavMeshAgent& agent) {
    return agent.crowdIndex_ >= 0 && crowd ? crowd->getEditableAgent(agent.crowdIndex_) : nullptr;
}

// ---------------------------------------------------------------- [SECTION] Step
void NavigationSystem::OnFixedStep(float dt) {
    // 1. bake: floors that appeared with nothing baked start a bake on the worker; it is taken in
    //    once someone walks (or asks the mesh), so the frame that showed the floors does not wait.
    if (impl->needsBake && !impl->pendingBake.valid()) RebakeInBackground();
    if (impl->agents.empty()) return;
    impl->EnsureMesh(*this);
    if (!impl->crowd) return;
    impl->Step(dt);
}

void NavigationSystem::Impl::Step(float dt) {
    // 2. agents: placing, teleports by code, settings
    for (NavMeshAgent* agent : agents) {
        const uint64_t version = agent->GetTransform().WorldVersion();
        if (agent->crowdIndex_ < 0) {
            // Off the mesh: tried again only once code moves the body.
            if (version != agent->version_) Place(*agent, agent->GetTransform().Position());
            continue;
        }
        if (version != agent->version_) {
            const dtCrowdAgent* ag = CrowdAgent(*agent);
            if (ag && Distance(agent->GetTransform().Position(), Vec(ag->npos)) <= kUnmovedSlack) {
                agent->version_ = version;
                ApplyParams(*agent, false);
                continue;
            }
            const bool had = agent->hasDestination_;
            const Vector3 target = agent->requested_;
            if (Place(*agent, agent->GetTransform().Position()) && had) RequestTarget(*agent, target);
            continue;
        }
        ApplyParams(*agent, false);
    }

    // 3. crowd
    crowd->update(std::min(dt, kMaxCrowdStep), nullptr);

    // 4. bodies follow; arrivals within the stopping distance stand still
    for (NavMeshAgent* agent : agents) {
        const dtCrowdAgent* ag = CrowdAgent(*agent);
        if (!ag || !ag->active) continue;
        Transform& t = agent->GetTransform();
        const Vector3 position = Vec(ag->npos);
        // A body left where it stands keeps its transform untouched (and physics has nothing to sync).
        if (!(position == t.Position())) t.SetPosition(position);
        const Vector3 velocity = Vec(ag->vel).Horizontal();
        if (agent->updateRotation && velocity.Length() > kTurnMinSpeed) {
            const Quaternion facing = Quaternion::LookRotation(velocity);
            t.SetRotation(RotateTowards(t.Rotation(), facing, std::max(agent->angularSpeed, 0.0f) * dt));
        }
        agent->version_ = t.WorldVersion();
        UpdateSteering(*agent, *ag, dt);

        if (agent->hasDestination_ && agent->stoppingDistance > 0.0f) {
            const float away = HorizontalDistance(position, agent->destination_);
            if (!agent->holding_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                away <= agent->stoppingDistance) {
                agent->holding_ = true;
                dtCrowdAgent* edit = EditableCrowdAgent(*agent);
                dtVset(edit->vel, 0, 0, 0);
                dtVset(edit->nvel, 0, 0, 0);
                dtVset(edit->dvel, 0, 0, 0);
                ApplyParams(*agent, false);
            } else if (agent->holding_ && away > agent->stoppingDistance + kHoldSlack) {
                agent->holding_ = false;  // pushed away by others: walk back
                ApplyParams(*agent, false);
            }
        }
    }
}

void NavigationSystem::Impl::UpdateSteering(NavMeshAgent& agent, const dtCrowdAgent& ag, float dt) {
    const Vector3 wanted = Vec(ag.dvel).Horizontal();
    const bool walking = agent.hasDestination_ && !agent.stopped_ && !agent.holding_;
    if (walking && wanted.Length() > kWantsToWalk && Vec(ag.vel).Horizontal().Length() < kStuckSpeed) {
        agent.stuckSeconds_ += dt;
    } else {
        agent.stuckSeconds_ = 0.0f;
    }
    if (agent.stuckSeconds_ >= kStuckSeconds) {
        agent.plainSeconds_ = kPlainSeconds;
        agent.stuckSeconds_ = 0.0f;
    }
    agent.plainSeconds_ = std::max(agent.plainSeconds_ - dt, 0.0f);
    const bool nearGoal = agent.hasDestination_ && HorizontalDistance(agent.GetTransform().Position(),
                                                                      agent.destination_) <= kPlainApproach;
    agent.plain_ = nearGoal || agent.plainSeconds_ > 0.0f;
}

// ---------------------------------------------------------------- [SECTION] Queries
bool NavigationSystem::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) {
    impl->EnsureMesh(*this);
    unsigned int ref = 0;
    const float d = std::max(maxDistance, 0.0f);
    return impl->Nearest(point, {d, d, d}, onMesh, ref) && Distance(point, onMesh) <= d * std::sqrt(3.0f);
}

bool NavigationSystem::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    corners.clear();
    impl->EnsureMesh(*this);
    Impl& m = *impl;
    Vector3 start, end;
    unsigned int startRef = 0, endRef = 0;
    if (!m.Nearest(from, kPlaceHalfExtents, start, startRef) ||
        !m.Nearest(to, kTargetHalfExtents, end, endRef)) {
        return false;
    }
    dtPolyRef path[kMaxPathPolygons];
    int count = 0;
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {end.x, end.y, end.z};
    const dtStatus status =
        m.query->findPath(startRef, endRef, s, e, m.filter.get(), path, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    // A partial path ends at the polygon nearest the goal; the walk goes to that polygon's closest point.
    float last[3];
    dtVcopy(last, e);
    if (path[count - 1] != endRef) m.query->closestPointOnPoly(path[count - 1], e, last, nullptr);
    float straight[kMaxStraightPath * 3];
    int corners3 = 0;
    m.query->findStraightPath(s, last, path, count, straight, nullptr, nullptr, &corners3, kMaxStraightPath);
    for (int i = 0; i < corners3; ++i) corners.push_back(Vec(&straight[i * 3]));
    return path[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
}

}  // namespace engine
