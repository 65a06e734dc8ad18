// The object placer in the game scene, headless.
//
//   bench_placement --benchmark_counters_tabular=true
//
// PlacingFrame: one frame of the game while a table is being placed: the player turns a little
//   every frame, so the table travels with the body, its placement volume's overlaps come and go
//   with the fixed steps, the tint is set. Time per frame; counter allocs_per_frame (game thread).
// IdleFrame: the same frames with the placer closed, for comparison.
// RebakeAfterPlacement: the frame at whose end the one coalesced rebake runs after a table was
//   placed (the bake of the whole restaurant with the new table in it); counter bake_ms is the
//   bake alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_count.h"
#include "bench/game_bench.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "frame/registries.h"
#include "furnishing/object_placer.h"
#include "furnishing/placeable_object.h"
#include "furnishing/placer_collider.h"
#include "script_runner.h"
#include "session.h"

namespace {

using engine::Vector3;

constexpr float kTurnPerFrame = 0.5f;  // degrees: the player sweeps the table across the floor

struct Table {
    engine::GameObject* root = nullptr;
    engine::BoxCollider* volume = nullptr;
    game::ObjectPlacer::Renderers renderers;
};

// A table built the way the furniture templates build one.
Table MakeTable(engine::World& world) {
    Table t;
    t.root = world.CreateObject("BenchTable");
    auto* solid = t.root->AddComponent<engine::BoxCollider>();
    solid->size = {1.0f, 0.75f, 1.0f};
    solid->center = {0.0f, 0.375f, 0.0f};
    t.root->AddComponent<engine::NavMeshObstacle>();
    auto* renderer = t.root->AddComponent<engine::MeshRenderer>();
    renderer->material = engine::Material::Create();
    t.renderers.emplace_back(renderer);
    engine::GameObject* child = world.CreateObject("Placer", &t.root->GetTransform());
    t.volume = child->AddComponent<engine::BoxCollider>();
    t.volume->isTrigger = true;
    t.volume->size = {1.0f, 0.7f, 1.0f};
    t.volume->center = {0.0f, 0.4f, 0.0f};
    child->AddComponent<engine::Rigidbody>()->isKinematic = true;
    child->AddComponent<game::PlacerCollider>()->areaType = game::PlacementArea::AreaTypes::Restaurant;
    child->SetActive(false);
    t.root->AddComponent<game::PlaceableObject>()->placer = child;
    return t;
}

bool Start(benchmark::State& state, app::Session& session) {
    std::string error;
    if (!session.Start(&error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    app::ScriptRunner runner(session);
    if (runner.Run("advance 6").outcome != app::ScriptRunner::Outcome::Ok ||
        !game::FromScene(&game::SceneRegistry::objectPlacer)) {
        state.SkipWithError("the restaurant did not load");
        return false;
    }
    return true;
}

void Frames(benchmark::State& state, bool placing) {
    app::Session session(bench::FreshOptions(placing ? "placing" : "idle"), nullptr);
    if (!Start(state, session)) return;
    engine::World& world = session.GetWorld();
    game::ObjectPlacer* placer = game::FromScene(&game::SceneRegistry::objectPlacer);
    engine::Transform& body = placer->player->GetTransform();
    body.SetPosition({0.0f, body.Position().y, 2.0f});
    Table table = MakeTable(world);
    session.Step();
    if (placing) placer->OpenPlacer(table.volume, engine::Color::White(), table.renderers, table.root);
    for (int i = 0; i < 60; ++i) session.Step();  // warm: lists and pools at their working size
    uint64_t allocations = 0;
    int frames = 0, valid = 0;
    float yaw = 0.0f;
    for (auto _ : state) {
        yaw += kTurnPerFrame;
        body.SetRotation(engine::Quaternion::Euler({0.0f, yaw, 0.0f}));
        const uint64_t before = bench::Allocations();
        session.Step();
        allocations += bench::Allocations() - before;
        ++frames;
        valid += placer->ReadyToPlace() ? 1 : 0;
    }
    if (bench::kAllocationsCounted && frames > 0)
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    if (placing && frames > 0) state.counters["valid_share"] = static_cast<double>(valid) / frames;
    session.Quit();
}

void PlacingFrame(benchmark::State& state) {
    Frames(state, true);
}
void IdleFrame(benchmark::State& state) {
    Frames(state, false);
}

void RebakeAfterPlacement(benchmark::State& state) {
    app::Session session(bench::FreshOptions("rebake"), nullptr);
    if (!Start(state, session)) return;
    engine::World& world = session.GetWorld();
    game::ObjectPlacer* placer = game::FromScene(&game::SceneRegistry::objectPlacer);
    engine::Transform& body = placer->player->GetTransform();
    body.SetPositionAndRotation({0.0f, body.Position().y, 1.4f}, engine::Quaternion::Identity());
    engine::NavigationSystem& nav = engine::NavigationSystem::Get(world);
    double bakeMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Table table = MakeTable(world);
        session.Step();
        placer->OpenPlacer(table.volume, engine::Color::White(), table.renderers, table.root);
        for (int i = 0; i < 6; ++i) session.Step();
        placer->Place();
        if (placer->IsPlacing()) {
            state.SkipWithError("the bench table could not be placed in the dining room");
            break;
        }
        state.ResumeTiming();
        session.Step();  // the rebake runs at this frame's end
        state.PauseTiming();
        bakeMs += nav.LastBakeMilliseconds();
        engine::Destroy(table.root);
        nav.RequestRebake();
        session.Step();
        state.ResumeTiming();
    }
    if (state.iterations() > 0) state.counters["bake_ms"] = bakeMs / static_cast<double>(state.iterations());
    session.Quit();
}

}  // namespace

BENCHMARK(PlacingFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(RebakeAfterPlacement)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
