#include "engine/audio/synth.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/synth_clips.h"
#include "engine/core/log.h"

namespace engine {

namespace {

struct Recipe {
    std::string_view name;
    std::vector<float> (*build)(synth::Noise&);
    bool loop;
};

constexpr std::array kRecipes = {
    Recipe{"cash", synth::MakeCash, false},
    Recipe{"coin", synth::MakeCoin, false},
    Recipe{"furniturePlaced", synth::MakeFurniturePlaced, false},
    Recipe{"newFoodToPlate", synth::MakeNewFoodToPlate, false},
    Recipe{"newPlateToTray", synth::MakeNewPlateToTray, false},
    Recipe{"uiClick", synth::MakeUiClick, false},
    Recipe{"bell", synth::MakeBell, false},
    Recipe{"doorBell", synth::MakeDoorBell, false},
    Recipe{"chime", synth::MakeChime, false},
    Recipe{"chatter", synth::MakeChatter, true},
    Recipe{"ambience", synth::MakeAmbience, true},
    Recipe{"sizzle", synth::MakeSizzle, true},
    Recipe{"boil", synth::MakeBoil, true},
    Recipe{"water", synth::MakeWater, true},
};

constexpr auto kNames = [] {
    std::array<std::string_view, kRecipes.size()> names{};
    for (size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
    return names;
}();

const Recipe* Find(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

size_t IndexOf(const Recipe& recipe) {
    return static_cast<size_t>(&recipe - kRecipes.data());
}

// The cache: one slot a recipe. A slot being built is waited for by anyone else who wants it (the
// game thread asking for a clip the prewarm worker is making), so every clip is built once and
// every caller gets that one build.
struct Cache {
    enum class State { Missing, Building, Ready };
    std::mutex mutex;
    std::condition_variable built;
    std::array<State, kRecipes.size()> states{};
    std::array<AudioClipPtr, kRecipes.size()> clips{};
    std::thread worker;

    ~Cache() { Join(); }
    void Join() {
        if (worker.joinable()) worker.join();
    }

    // The clip of `recipe`, built now unless someone else is building it or has; `wait` false
    // skips a clip another thread is building (the worker leaves it to that thread).
    AudioClipPtr Get(const Recipe& recipe, bool wait) {
        const size_t i = IndexOf(recipe);
        std::unique_lock<std::mutex> lock(mutex);
        if (!wait && states[i] == State::Building) return nullptr;
        built.wait(lock, [&] { return states[i] != State::Building; });
        if (states[i] == State::Ready) return clips[i];
        states[i] = State::Building;
        lock.unlock();
        synth::Noise noise(synth::SeedOf(recipe.name));
        AudioClipPtr clip = AudioClip::Make(std::string(recipe.name), recipe.build(noise));
        lock.lock();
        clips[i] = clip;
        states[i] = State::Ready;
        built.notify_all();
        return clip;
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

AudioClipPtr Synth::Make(std::string_view name) {
    const Recipe* recipe = Find(name);
    if (!recipe) {
        Log::Warning(Format("Synth: no sound named '{0}'", {name}));
        return nullptr;
    }
    synth::Noise noise(synth::SeedOf(name));
    return AudioClip::Make(std::string(name), recipe->build(noise));
}

AudioClipPtr Synth::Clip(std::string_view name) {
    const Recipe* recipe = Find(name);
    if (!recipe) return Make(name);  // the warning
    return TheCache().Get(*recipe, true);
}

bool Synth::Has(std::string_view name) {
    return Find(name) != nullptr;
}

bool Synth::IsLoop(std::string_view name) {
    const Recipe* recipe = Find(name);
    return recipe && recipe->loop;
}

std::span<const std::string_view> Synth::Names() {
    return kNames;
}

void Synth::Prewarm() {
    for (const Recipe& recipe : kRecipes) TheCache().Get(recipe, true);
}

void Synth::PrewarmInBackground() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.worker.joinable()) return;  // started before: it runs once a process, or until a clear
    cache.worker = std::thread([&cache] {
        for (const Recipe& recipe : kRecipes) cache.Get(recipe, false);
    });
}

void Synth::ClearCache() {
    Cache& cache = TheCache();
    cache.Join();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.states.fill(Cache::State::Missing);
    for (AudioClipPtr& clip : cache.clips) clip.reset();
}

}  // namespace engine
