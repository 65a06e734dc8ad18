// The navigation module's own plumbing, shared by its backend files. Detour types are only
// forward-declared, so this header pulls no third-party header in.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/navigation.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;
struct NavBox;

namespace detail {

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const;
};
struct NavQueryFree {
    void operator()(dtNavMeshQuery* query) const;
};
struct CrowdFree {
    void operator()(dtCrowd* crowd) const;
};
struct FilterFree {
    void operator()(dtQueryFilter* filter) const;
};

// Triangles handed to the bake: floors first (walkable where level enough), then obstacles.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each, wound so that outward faces turn up
    size_t floorTriangles = 0;    // the first ones are floors; the rest obstacles
    int floors = 0;
    int obstacles = 0;
    void AddBox(const NavBox& box);
};

// The floors and obstacles of the active and kept scenes, enabled and active.
NavGeometry GatherGeometry(const World& world);

// What a bake makes: the mesh, its query, an empty crowd and the filter, or why it made nothing.
struct BakedMesh {
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    std::unique_ptr<dtQueryFilter, FilterFree> filter;
    int polygons = 0;
    double milliseconds = 0.0;
    bool ok = false;
    std::string error;  // empty when nothing went wrong (no floor is no error)
};

// Touches nothing but its arguments, so it may run on a worker thread.
BakedMesh BakeMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace detail

struct NavigationSystem::Impl {
    Impl();
    ~Impl();

    World* world = nullptr;  // the owner; set on first Get(world)
    std::unique_ptr<dtNavMesh, detail::NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, detail::NavQueryFree> query;
    std::unique_ptr<dtCrowd, detail::CrowdFree> crowd;
    std::unique_ptr<dtQueryFilter, detail::FilterFree> filter;
    std::vector<NavMeshAgent*> agents;  // every enabled agent, on the mesh or not
    bool needsBake = false;             // sources appeared and nothing was baked yet
    bool rebakeRequested = false;       // RequestRebake(): one Rebake() at the frame's end
    int polygons = 0;
    double bakeMilliseconds = 0.0;
    // A bake on a worker thread (a scene's activation); taken in by the first use of the mesh.
    std::future<detail::BakedMesh> pendingBake;
    int pendingFloors = 0;

    // ---- nav_bake.cpp
    // Replaces mesh, query, crowd and filter with `baked` (none when it failed); false without a mesh.
    bool Apply(detail::BakedMesh baked);

    // ---- navigation.cpp
    // Takes in the worker's bake, if one is under way: agents are placed again on the new mesh.
    void JoinBake();
    // The bake's result in place: warnings, agents placed again where they stand.
    bool Install(detail::BakedMesh baked, int floors);

    World& OwnerWorld() const;
    void EnsureMesh(NavigationSystem& system);
    bool Place(NavMeshAgent& agent, Vector3 position);
    void Unplace(NavMeshAgent& agent);
    bool RequestTarget(NavMeshAgent& agent, Vector3 target);
    void ApplyParams(NavMeshAgent& agent, bool force);
    bool Nearest(Vector3 point, Vector3 halfExtents, Vector3& onMesh, unsigned int& polygon) const;
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    dtCrowdAgent* EditableCrowdAgent(const NavMeshAgent& agent);
    void UpdateSteering(NavMeshAgent& agent, const dtCrowdAgent& crowdAgent, float dt);
    void Step(float dt);
};

}  // namespace engine
