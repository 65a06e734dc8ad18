// Physics cost per fixed step, and per query.
//
//   bench_physics_step --benchmark_counters_tabular=true
//
// The scene: a 40 x 40 m floor, 50 boxes of 0.5 m (mass 2 kg) in a 5 x 10 grid, 20 trigger volumes
// (2 x 2 x 2 m, half of them holding boxes), a character controller.
//   StepFalling   the 50 boxes dropped from 1 to 3 m, measured while they land, tumble and settle
//                 (they are dropped again every 100 steps, outside the measurement)
//   StepResting   the same scene once every box has come to rest and fallen asleep
//   Raycast       the game's look ray, 10 m, through the scene
//   ControllerMove  one frame of the player walking with gravity
//   StepWalkers   the resting scene with 300 more static boxes (a furnished restaurant) and 24
//                 capsules moved by code before every step, as the crowd moves its agents' bodies,
//                 walking a circle beside the boxes through 4 more trigger volumes (doors)
//   RaycastAmongStatics  the look ray with those 300 static boxes standing still: what a query's
//                 sync costs when nothing moved
// One iteration is one fixed step (or one call): the time column is the cost of one. The counter
// allocs_per_step counts heap allocations at the allocator (alloc_count.h: malloc, calloc, realloc,
// the aligned forms; Bullet's included) during measured steps; the goal is 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {
using namespace engine;

constexpr int kBoxes = 50;
constexpr int kTriggers = 20;
constexpr int kDropEvery = 100;  // steps
constexpr int kStatics = 300;
constexpr int kWalkers = 24;

class Counter : public Component {
  public:
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

struct Scene {
    std::unique_ptr<World> world;
    std::vector<Rigidbody*> boxes;
    std::vector<Vector3> starts;
    CharacterController* player = nullptr;

    Scene() {
        Random::Seed(3);
        world = std::make_unique<World>();
        GameObject* floor = CreateObject("Floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* go = CreateObject("Box" + std::to_string(i));
            const Vector3 p{(i % 5) * 1.5f - 3.0f, Random::Range(1.0f, 3.0f), (i / 5) * 1.5f - 7.0f};
            go->GetTransform().SetPosition(p);
            go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
            auto* body = go->AddComponent<Rigidbody>();
            body->mass = 2.0f;
            boxes.push_back(body);
            starts.push_back(p);
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject* go = CreateObject("Zone" + std::to_string(i));
            go->GetTransform().SetPosition({(i % 4) * 3.0f - 4.5f, 1.0f, (i / 4) * 3.0f - 7.5f});
            auto* zone = go->AddComponent<BoxCollider>();
            zone->size = {2, 2, 2};
            zone->isTrigger = true;
            go->AddComponent<Counter>();
        }
        GameObject* body = CreateObject("Player");
        body->GetTransform().SetPosition({10, 0.08f, 0});
        player = body->AddComponent<CharacterController>();
        player->center = {0, 1, 0};
    }

    void Drop() {
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->GetTransform().SetPositionAndRotation(starts[i], Quaternion::Euler(0, 15.0f * i, 0));
            boxes[i]->SetVelocity({});
            boxes[i]->WakeUp();
        }
    }
    void Step() { world->Step(world->GetTime().fixedDeltaTime); }  // one frame = one fixed step

    // 300 shelves, chairs and counters around the play area, never moving.
    void Furnish() {
        for (int i = 0; i < kStatics; ++i) {
            GameObject* go = CreateObject("Static" + std::to_string(i));
            go->GetTransform().SetPosition({(i % 20) * 1.0f - 10.0f, 0.4f, 12.0f + (i / 20) * 1.0f});
            go->AddComponent<BoxCollider>()->size = {0.6f, 0.8f, 0.6f};
        }
    }
    // Capsules walking a circle of 5 m around (20, 0, 0), through four door volumes on it.
    void AddWalkers() {
        for (int i = 0; i < 4; ++i) {
            const float a = 1.5708f * static_cast<float>(i);
            GameObject* go = CreateObject("Door" + std::to_string(i));
            go->GetTransform().SetPosition({20.0f + std::cos(a) * 5.0f, 1.0f, std::sin(a) * 5.0f});
            auto* door = go->AddComponent<BoxCollider>();
            door->size = {1.5f, 2, 1.5f};
            door->isTrigger = true;
            go->AddComponent<Counter>();
        }
        for (int i = 0; i < kWalkers; ++i) {
            GameObject* go = CreateObject("Walker" + std::to_string(i));
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            capsule->center = {0, 0.9f, 0};
            go->AddComponent<Rigidbody>()->isKinematic = true;  // what lets a walker open a door
            walkers.push_back(&go->GetTransform());
        }
    }
    void MoveWalkers(int step) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float a = 0.02f * static_cast<float>(step) + 0.26f * static_cast<float>(i);
            walkers[i]->SetPosition({20.0f + std::cos(a) * 5.0f, 0.0f, std::sin(a) * 5.0f});
        }
    }
    std::vector<Transform*> walkers;
};

void StepFalling(benchmark::State& state) {
    Scene scene;
    scene.Step();
    int sinceDrop = 0;
    uint64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        if (sinceDrop == kDropEvery) {
            state.PauseTiming();
            scene.Drop();
            sinceDrop = 0;
            state.ResumeTiming();
        }
        const uint64_t before = bench::Allocations();
        scene.Step();
        allocations += bench::Allocations() - before;
        ++sinceDrop;
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(StepFalling)->Unit(benchmark::kMicrosecond);

void StepResting(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 300; ++i) scene.Step();  // 6 s: everything lands and sleeps
    uint64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        scene.Step();
        allocations += bench::Allocations() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(StepResting)->Unit(benchmark::kMicrosecond);

void Raycast(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 300; ++i) scene.Step();
    const Ray look{{0, 1.6f, -12}, Vector3{0, -0.1f, 1}.Normalized()};
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast(look, 10.0f, kAllLayers, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(Raycast)->Unit(benchmark::kMicrosecond);

void ControllerMove(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 300; ++i) scene.Step();
    constexpr float kFrame = 1.0f / 60.0f;
    float direction = 1.0f;
    for (auto _ : state) {
        // 4 m/s back and forth along x beside the boxes, pulled down as the game's controller does.
        const float x = scene.player->GetTransform().Position().x;
        if (x > 14.0f) direction = -1.0f;
        if (x < 6.0f) direction = 1.0f;
        benchmark::DoNotOptimize(scene.player->Move({4.0f * kFrame * direction, -2.0f * kFrame, 0}));
    }
}
BENCHMARK(ControllerMove)->Unit(benchmark::kMicrosecond);

void StepWalkers(benchmark::State& state) {
    Scene scene;
    scene.Furnish();
    scene.AddWalkers();
    for (int i = 0; i < 300; ++i) {
        scene.MoveWalkers(i);
        scene.Step();
    }
    int step = 300;
    uint64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        scene.MoveWalkers(step++);
        scene.Step();
        allocations += bench::Allocations() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["trigger_pairs"] = static_cast<double>(PhysicsWorld::Get(*scene.world).TriggerPairCount());
}
BENCHMARK(StepWalkers)->Unit(benchmark::kMicrosecond);

void RaycastAmongStatics(benchmark::State& state) {
    Scene scene;
    scene.Furnish();
    for (int i = 0; i < 300; ++i) scene.Step();
    const Ray look{{0, 1.6f, -12}, Vector3{0, -0.1f, 1}.Normalized()};
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast(look, 10.0f, kAllLayers, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(RaycastAmongStatics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
