// Frame cost of 1,000 boxes at 1280x720 under software GL (llvmpipe on SDL's offscreen driver),
// drawn instanced (the renderer's way) and one draw call per box (for comparison). Each iteration
// is one full World::Step with the renderer, then a wait for the GL to finish the frame, so the
// time is the real cost of a frame. Run: SDL_VIDEODRIVER=offscreen build/<dir>/bench/bench_render_boxes
#include <benchmark/benchmark.h>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {
constexpr int kBoxes = 1000;
constexpr int kColumns = 40;
constexpr float kSpacing = 1.2f;  // metres between box centres
constexpr float kFrame = 1.0f / 60.0f;

void BuildScene() {
    GameObject* eye = CreateObject("Camera");
    eye->GetTransform().SetPosition({0.0f, 18.0f, -22.0f});
    eye->GetTransform().LookAt({0.0f, 0.0f, 12.0f});
    eye->AddComponent<Camera>();
    GameObject* sun = CreateObject("Sun");
    sun->GetTransform().SetForward({0.3f, -1.0f, 0.5f});
    sun->AddComponent<Light>()->intensity = 1.4f;
    RenderSettings::skybox = Material::Sky();
    RenderSettings::skybox->SetFloat("_Exposure", 3.0f);
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 80.0f;
    GameObject* floor = CreateObject("Floor");
    floor->GetTransform().SetLocalScale({120.0f, 1.0f, 120.0f});
    floor->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::Bytes(200, 100, 70)));
    auto box = Mesh::Box();
    const std::shared_ptr<Material> palette[] = {Material::Create(Color::Bytes(90, 60, 40)),
                                                 Material::Create(Color::Bytes(40, 110, 60)),
                                                 Material::Create(Color::Bytes(235, 225, 200))};
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* o = CreateObject("Box");
        o->GetTransform().SetPosition({(static_cast<float>(i % kColumns) - kColumns / 2) * kSpacing, 0.5f,
                                       static_cast<float>(i / kColumns) * kSpacing});
        o->GetTransform().SetEulerAngles({0.0f, static_cast<float>(i * 17 % 90), 0.0f});
        o->AddComponent<MeshRenderer>(box, palette[i % 3]);
    }
}

void BM_ThousandBoxes(benchmark::State& state) {
    std::string error;
    auto context = OffscreenContext::Create(1280, 720, &error);
    if (!context) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    Random::Seed(1);
    RenderSettings::Reset();
    {
        World world;
        Renderer::Options options;
        options.instancing = state.range(0) != 0;
        Renderer* renderer = Renderer::Install(world, options);
        if (renderer == nullptr) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        BuildScene();
        for (int i = 0; i < 3; ++i) world.Step(kFrame);  // uploads and target creation out of the timing
        renderer->WaitForGpu();
        for (auto _ : state) {
            world.Step(kFrame);
            renderer->WaitForGpu();
        }
        const Renderer::FrameStats& stats = renderer->LastFrame();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["mesh_batches"] = stats.batches;
        state.counters["instances"] = stats.instances;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.SetLabel(options.instancing ? "instanced" : "one call per box");
    }
    RenderSettings::Reset();
}
}  // namespace

BENCHMARK(BM_ThousandBoxes)
    ->ArgName("instancing")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
