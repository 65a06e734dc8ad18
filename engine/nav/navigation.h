// NavigationSystem: the baked navigation mesh and the crowd of agents walking it. Added to the
// World on first use (the first floor, obstacle or agent to enable).
//
// A scene's activation (or the first fixed step after floors appear) bakes the mesh on a worker
// thread, off the frame that shows the scene; the first use of the mesh (an agent, a query, a fixed
// step with agents) waits for it, so every frame sees the same mesh as if it had been baked at once.
//
// [SECTION] One fixed step (OnFixedStep, 0.02 s; the crowd never steps more than 0.1 s at once)
//   1. bake     floors and no mesh: start a bake on the worker; with agents, take it in
//   2. agents   place agents not yet on the mesh; teleport agents whose bodies code moved; apply
//               changed settings (speed, radius, stop)
//   3. crowd    paths, steering, avoidance, integration
//   4. bodies   each body goes to its agent, turns to face its velocity; agents inside their
//               stopping distance stand still; steering for the next step is chosen (avoidance on
//               the way, straight along the path near the destination or after being stuck)
//
// Runs before physics in the fixed step, so triggers see where the agents went.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

class NavMeshAgent;

// How the mesh is baked. The defaults fit the game's people.
struct NavBakeSettings {
    float agentRadius = 0.3f;  // clearance from walls and obstacles, metres
    float agentHeight = 1.8f;  // headroom needed, metres
    float agentClimb = 0.3f;   // highest step walked up, metres
    float maxSlope = 45.0f;    // steepest walkable floor, degrees
    float cellSize = 0.1f;     // horizontal resolution, metres
    // Vertical resolution, metres. The mesh lies up to one cell above the floor it was baked from
    // (heights round up), and the agents' bodies stand on the mesh: 1 cm keeps feet on the floor.
    float cellHeight = 0.01f;
    float minRegionArea = 0.64f;  // walkable patches smaller than this are dropped, m^2
};

class NavigationSystem final : public System {
  public:
    static constexpr int kOrder = 90;

    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem& Get(World& world);
    static NavigationSystem& Get() { return Get(World::Current()); }
    static NavigationSystem* Find(const World& world);

    int Order() const override { return kOrder; }
    void OnFixedStep(float dt) override;
    void OnSceneActivating(Scene& scene) override;
    void OnPhase(FramePhase phase) override;

    NavBakeSettings settings;

    // Bakes one mesh from the enabled floors and obstacles of the active and kept scenes now. Agents
    // keep their places and destinations. False when there is nothing walkable.
    bool Rebake();
    // The same from what is in the world now, on a worker thread; the mesh is taken in by its
    // first use. Scene activations bake this way.
    void RebakeInBackground();
    // Asks for one Rebake() at the end of this frame (after the fixed steps), however many ask:
    // a bake of the dining room takes tens of milliseconds, so placing, taking back and loading
    // furniture ask for it instead of baking each time.
    void RequestRebake();
    bool RebakeRequested() const;
    bool HasMesh() const;
    int PolygonCount() const;
    double LastBakeMilliseconds() const;

    // The mesh point nearest `point` within maxDistance (metres, per axis).
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh);
    // The corners of the shortest walk from `from` to `to`, both ends included. False when either
    // end is off the mesh or no walk reaches `to` (the corners then lead as near as they can).
    bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);

    size_t AgentCount() const;

    // The module's own plumbing.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void SourcesChanged();
    struct Impl;
    Impl& Internal() { return *impl; }

  private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
