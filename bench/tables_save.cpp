// "TablesSave.json" with every seat full: what one save (text and atomic write) and one read back
// (the whole file read and checked into records) cost.
//
//   bench_tables_save --benchmark_counters_tabular=true
//
// Write/T and Read/T: T tables of four seats, each seat holding a customer waiting for its dish
// (the most a seat saves). The tutorial table alone is T = 1; a full dining room is about 4; 16 is
// well past what the restaurant holds. Counters: bytes of the file, seats in it. The write ends
// with the file and its folder synced, so its time is mostly the disk's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "customers/table_save_load.h"
#include "customers/table_task.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace {

constexpr int kSeatsPerTable = 4;
constexpr int kWaitFood = static_cast<int>(game::TableTask_Customer::States::WaitFood);

game::TableSaveLoad::SavedData Full(int tables) {
    game::TableSaveLoad::SavedData data;
    for (int t = 0; t < tables; ++t) {
        game::TableSaveLoad::SavedTable table;
        table.id = t;
        for (int s = 0; s < kSeatsPerTable; ++s) {
            game::TableSaveLoad::SavedSeat seat;
            seat.customerExist = true;
            seat.customerPrefabIndex = t * kSeatsPerTable + s;
            seat.customerState = kWaitFood;
            seat.orderedFoodIndex = s % 3;
            seat.customerPosition = {1.25f * static_cast<float>(t), 0.0f,
                                     -3.7f + 0.61f * static_cast<float>(s)};
            seat.customerEulerAngles = {0.0f, 90.0f * static_cast<float>(s % 4), 0.0f};
            table.seats.push_back(seat);
        }
        data.tables.push_back(std::move(table));
    }
    return data;
}

std::string FilePath() {
    const auto dir = std::filesystem::temp_directory_path() / "trattoria-bench-tables";
    std::filesystem::create_directories(dir);
    return (dir / game::TableSaveLoad::kFileName).string();
}

void Write(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const game::TableSaveLoad::SavedData data = Full(static_cast<int>(state.range(0)));
    const std::string path = FilePath();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = game::TableSaveLoad::ToText(data);
        bytes = text.size();
        if (!engine::AtomicWriteFile(path, text)) state.SkipWithError("the write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["seats"] = static_cast<double>(state.range(0) * kSeatsPerTable);
}

void Read(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::string path = FilePath();
    const std::string text = game::TableSaveLoad::ToText(Full(static_cast<int>(state.range(0))));
    if (!engine::AtomicWriteFile(path, text)) state.SkipWithError("the write failed");
    size_t seats = 0;
    for (auto _ : state) {
        const engine::ReadResult file = engine::ReadRegularFile(path);
        std::vector<std::string> problems;
        const auto data = game::TableSaveLoad::FromText(file.text, problems);
        if (!data || !problems.empty()) state.SkipWithError("the file did not read back whole");
        seats = 0;
        for (const auto& table : data->tables) seats += table.seats.size();
        benchmark::DoNotOptimize(seats);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["seats"] = static_cast<double>(seats);
}

}  // namespace

BENCHMARK(Write)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(Read)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
