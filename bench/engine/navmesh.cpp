// Navigation cost: baking the restaurant's mesh, and one crowd step with 20 agents.
//
//   bench_navmesh --benchmark_counters_tabular=true
//
// The floor plan, a stand-in for the restaurant (bench_game_navmesh bakes the game scene itself):
// a 14 x 12 m dining room and a 14 x 8 m kitchen behind it (14 x 20 m together),
// a 30 x 4 m street strip in front, and 12 obstacles (tables, counters, stoves, shelves, the pass).
//   Bake         one NavigationSystem::Rebake() of that plan; counter polygons
//   CrowdStep20  one fixed step (0.02 s) of the navigation system with 20 agents walking between
//                random points of the plan (a new destination on arrival); the time column is the
//                cost of one step
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"

namespace {
using namespace engine;

constexpr int kAgents = 20;
constexpr float kStep = 0.02f;

void Floor(const std::string& name, Vector3 middle, float width, float depth) {
    GameObject* go = CreateObject(name);
    go->GetTransform().SetPosition({middle.x, -0.05f, middle.z});
    go->AddComponent<BoxCollider>()->size = {width, 0.1f, depth};
    go->AddComponent<NavMeshSurface>();
}

void Obstacle(const std::string& name, Vector3 footprint, Vector3 size, float yaw = 0.0f) {
    GameObject* go = CreateObject(name);
    go->GetTransform().SetPosition({footprint.x, size.y * 0.5f, footprint.z});
    go->GetTransform().SetEulerAngles({0, yaw, 0});
    go->AddComponent<BoxCollider>()->size = size;
    go->AddComponent<NavMeshObstacle>();
}

// Dining room z in [0, 12], kitchen z in [12, 20], street z in [-4, 0]; x in [-7, 7] (street -15..15).
void Restaurant() {
    Floor("Dining", {0, 0, 6}, 14, 12);
    Floor("Kitchen", {0, 0, 16}, 14, 8);
    Floor("Street", {0, 0, -2}, 30, 4);
    for (int i = 0; i < 6; ++i) {
        Obstacle("Table" + std::to_string(i), {-4.0f + (i % 3) * 4.0f, 0, 3.0f + (i / 3) * 4.0f},
                 {1.2f, 0.75f, 1.2f}, i == 4 ? 45.0f : 0.0f);
    }
    Obstacle("Counter", {4.5f, 0, 10.5f}, {4, 1.1f, 0.8f});
    Obstacle("Pass", {-2, 0, 12}, {6, 1.2f, 0.5f});
    Obstacle("Stove", {-4, 0, 16}, {2.5f, 0.9f, 1});
    Obstacle("Prep", {2, 0, 16}, {3, 0.9f, 1});
    Obstacle("Shelves", {5.5f, 0, 19}, {2, 2, 0.6f});
    Obstacle("Sink", {-5.5f, 0, 19.3f}, {1.5f, 0.9f, 0.6f});
}

Vector3 RandomPoint() {
    // Mostly indoors, now and then out on the street.
    if (Random::Range(0, 5) == 0) return {Random::Range(-14.0f, 14.0f), 0, Random::Range(-3.5f, -0.5f)};
    return {Random::Range(-6.5f, 6.5f), 0, Random::Range(0.5f, 19.5f)};
}

void Bake(benchmark::State& state) {
    Random::Seed(5);
    World world;
    Restaurant();
    NavigationSystem& nav = NavigationSystem::Get(world);
    for (auto _ : state) benchmark::DoNotOptimize(nav.Rebake());
    state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(Bake)->Unit(benchmark::kMillisecond);

void CrowdStep20(benchmark::State& state) {
    Random::Seed(5);
    World world;
    Restaurant();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* go = CreateObject("Customer" + std::to_string(i));
        go->GetTransform().SetPosition(RandomPoint());
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    NavigationSystem& nav = NavigationSystem::Get(world);
    for (NavMeshAgent* a : agents) a->SetDestination(RandomPoint());
    for (int i = 0; i < 100; ++i) nav.OnFixedStep(kStep);  // paths found, everyone under way
    int arrivals = 0;
    for (auto _ : state) {
        nav.OnFixedStep(kStep);
        for (NavMeshAgent* a : agents) {
            if (a->ReachedDestination()) {
                a->SetDestination(RandomPoint());
                ++arrivals;
            }
        }
    }
    state.counters["arrivals"] = arrivals;
}
BENCHMARK(CrowdStep20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
