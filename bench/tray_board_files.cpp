// What the tray's and the ticket board's files cost to write and read back.
//
//   bench_tray_board_files --benchmark_counters_tabular=true
//
// TrayFile: "TraySave.json" with every slot of a 4-slot tray holding a dish: one save (the
//   atomic write with its fsyncs), then the tray emptied back into the pools and loaded again
//   from the file (read, parse, validate, four plates from the pools onto their slots).
// TicketFile: "OrderedFoods.json" with 30 tickets: one write of the whole list asked for (the
//   board asks at every change; the writer thread makes it), then the list read back and parsed,
//   which first waits for that write, so the wall time holds both and the CPU time only the game
//   thread's share.
// Counters: bytes of the file, and the atomic writes made per iteration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/final_food.h"
#include "kitchen/ordered_food_save_load.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/plate_pools.h"
#include "kitchen/take_final_food_plate.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"
#include "kitchen/tray_save_load.h"
#include "menu/food.h"
#include "menu/food_list.h"

namespace {

constexpr int kSlots = 4;
constexpr int kTickets = 30;

std::string FreshDir() {
    const auto dir = std::filesystem::temp_directory_path() / "trattoria-bench-tray-board";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

engine::Prefab Plate() {
    return {"Plate", [](engine::Transform* parent) {
                engine::GameObject* root = engine::CreateObject("Plate", parent);
                root->AddComponent<game::TakeFinalFoodPlate>();
                engine::CreateObject("Model", &root->GetTransform())->AddComponent<game::FinalFood>();
                return root;
            }};
}

template <typename P>
P* MakePool() {
    auto* pool = engine::CreateObject("Pool")->AddComponent<P>();
    pool->poolObject = Plate();
    pool->spawnAtStart = true;
    pool->spawnAtStartCount = kSlots;
    return pool;
}

// The registries, a two-dish menu, the plate pools, the pass and a full tray.
struct Kitchen {
    engine::World world;
    game::Food spaghetti, steak;
    game::SteakPool* steakPool = nullptr;
    game::SpagettiPool* spagettiPool = nullptr;
    game::OrderingTablePlateArea* pass = nullptr;
    game::Tray* tray = nullptr;
    game::TraySaveLoad* traySave = nullptr;
    game::OrderedFoodSaveLoad* tickets = nullptr;

    explicit Kitchen(const std::string& dir) {
        engine::Log::SetEcho(false);
        engine::DataDirectory::SetPathForTests(dir);
        spaghetti.name = "SpagettiBench";
        steak.name = "SteakBench";
        engine::CreationBatch batch;
        engine::GameObject* root = engine::CreateObject("SimulationSceneComponents");
        auto* scene = root->AddComponent<game::SimulationSceneComponents>();
        auto* kitchen =
            engine::CreateObject("Kitchen", &root->GetTransform())->AddComponent<game::KitchenComponents>();
        auto* foods =
            engine::CreateObject("Food", &root->GetTransform())->AddComponent<game::FoodComponents>();
        scene->kitchenComponents = kitchen;
        scene->foodComponents = foods;
        auto* list = engine::CreateObject("FoodList")->AddComponent<game::FoodList>();
        list->foods = {&spaghetti, &steak};
        foods->foodList = list;
        steakPool = MakePool<game::SteakPool>();
        spagettiPool = MakePool<game::SpagettiPool>();
        pass = engine::CreateObject("Pass")->AddComponent<game::OrderingTablePlateArea>();
        kitchen->steakPool = steakPool;
        kitchen->spagettiPool = spagettiPool;
        kitchen->orderingTablePlateArea = pass;

        engine::GameObject* hand = engine::CreateObject("Hand");
        tray = engine::CreateObject("Tray", &hand->GetTransform())->AddComponent<game::Tray>();
        for (int i = 0; i < kSlots; ++i)
            tray->points.push_back(engine::CreateObject("Slot", &tray->GetTransform()));
        auto* manager = hand->AddComponent<game::TrayManager>();
        manager->trays.push_back(tray);
        manager->currentTray = tray;
        traySave = hand->AddComponent<game::TraySaveLoad>();
        traySave->trayManager = manager;
        tickets = engine::CreateObject("Tickets")->AddComponent<game::OrderedFoodSaveLoad>();
    }

    void FillTray() {
        for (int i = 0; i < kSlots; ++i) {
            game::Pool* pool = i % 2 ? static_cast<game::Pool*>(steakPool) : spagettiPool;
            engine::GameObject* plate = pool->SpawnAndGetObject({});
            plate->GetTransform().GetChild(0)->GetGameObject().GetComponent<game::FinalFood>()->food =
                i % 2 ? &steak : &spaghetti;
            plate->GetTransform().SetParent(&tray->points[static_cast<size_t>(i)]->GetTransform(), false);
        }
    }
    void EmptyTray() {
        for (size_t i = 0; i < tray->SlotCount(); ++i)
            if (engine::GameObject* plate = tray->PlateAt(i))
                plate->GetComponent<game::TakeFinalFoodPlate>()->BackToPool();
        pass->allFinalFoodsOnScene.clear();
    }
};

void TrayFile(benchmark::State& state) {
    Kitchen k(FreshDir());
    k.world.Step(1.0f / 60.0f);
    k.FillTray();
    const unsigned long writesBefore = engine::AtomicWritesDone();
    for (auto _ : state) {
        k.traySave->Save();
        k.EmptyTray();
        k.traySave->Load();
        if (!k.tray->PlateAt(kSlots - 1)) state.SkipWithError("the tray did not load back");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(k.traySave->saveFilePath));
    state.counters["writes"] = benchmark::Counter(
        static_cast<double>(engine::AtomicWritesDone() - writesBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TrayFile)->Unit(benchmark::kMicrosecond);

void TicketFile(benchmark::State& state) {
    Kitchen k(FreshDir());
    k.world.Step(1.0f / 60.0f);
    for (int i = 0; i < kTickets; ++i) k.tickets->orderedFoodList.push_back({i % 2});
    const unsigned long writesBefore = engine::AtomicWritesDone();
    for (auto _ : state) {
        k.tickets->SaveToFile();
        std::vector<game::OrderedFoodSaveLoad::OrderedFoodData> read = k.tickets->LoadAll();
        if (read.size() != kTickets) state.SkipWithError("the tickets did not read back");
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(k.tickets->savePath()));
    state.counters["writes"] = benchmark::Counter(
        static_cast<double>(engine::AtomicWritesDone() - writesBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TicketFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
