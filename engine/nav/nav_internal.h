// The navigation module's own plumbing, shared by its backend files. Detour types are only
// forward-declared, so this header pulls no third-party header in.
#pragma once

#include <memory>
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
    int polygons = 0;
    double bakeMilliseconds = 0.0;

    // ---- nav_bake.cpp
    // Builds mesh, query and an empty crowd from `geometry`; false (and no mesh) when nothing is walkable.
    bool Bake(const detail::NavGeometry& geometry, const NavBakeSettings& settings);

    // ---- navigation.cpp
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
