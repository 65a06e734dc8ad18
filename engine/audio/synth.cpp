#include "engine/audio/synth.h"

#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/synth_dsp.h"
#include "engine/core/log.h"

namespace engine {

namespace {

struct Recipe {
    std::string name;
    Synth::Builder build;
    bool loop;
};

std::vector<Recipe>& Recipes() {
    static std::vector<Recipe> recipes;
    return recipes;
}

const Recipe* Find(std::string_view name) {
    for (const Recipe& r : Recipes()) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

// The cache: a clip a name, made on first need (AudioClip runs its build once, and anyone else who
// wants it meanwhile waits for that build), so every caller gets the same samples whoever builds
// them: the game thread asking for a clip, or the prewarm worker. The recipes change only on the
// game thread, and Register waits for the worker first, so the worker reads them without a lock.
struct Cache {
    std::mutex mutex;
    std::map<std::string, AudioClipPtr, std::less<>> slots;
    std::thread worker;
    bool prewarmedLoops = false;  // the worker's run builds the loops too

    // The recipes are made before the cache, so they are destroyed after it: at exit the cache
    // joins a prewarm still under way while the list it walks is still there.
    Cache() { (void)Recipes(); }
    ~Cache() { Join(); }
    void Join() {
        if (worker.joinable()) worker.join();
    }

    // The clip of `recipe`, its samples not necessarily made yet.
    AudioClipPtr Get(const Recipe& recipe) {
        std::lock_guard<std::mutex> lock(mutex);
        AudioClipPtr& slot = slots[recipe.name];
        if (!slot) {
            slot = AudioClip::MakeOnFirstUse(recipe.name, [build = recipe.build, name = recipe.name] {
                synth::Noise noise(synth::SeedOf(name));
                return build(noise);
            });
        }
        return slot;
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

void Synth::Register(std::string_view name, Builder build, bool loop) {
    if (!build) return;
    Cache& cache = TheCache();
    cache.Join();
    for (Recipe& r : Recipes()) {
        if (r.name == name) {
            r.build = build;
            r.loop = loop;
            std::lock_guard<std::mutex> lock(cache.mutex);
            if (auto it = cache.slots.find(name); it != cache.slots.end()) cache.slots.erase(it);
            return;
        }
    }
    Recipes().push_back({std::string(name), build, loop});
}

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
    return TheCache().Get(*recipe);
}

bool Synth::Has(std::string_view name) {
    return Find(name) != nullptr;
}

bool Synth::IsLoop(std::string_view name) {
    const Recipe* recipe = Find(name);
    return recipe && recipe->loop;
}

std::vector<std::string_view> Synth::Names() {
    std::vector<std::string_view> names;
    for (const Recipe& r : Recipes()) names.push_back(r.name);
    return names;
}

void Synth::Prewarm() {
    for (const Recipe& r : Recipes()) (void)TheCache().Get(r)->SampleCount();
}

void Synth::PrewarmInBackground(Clips which) {
    Cache& cache = TheCache();
    std::unique_lock<std::mutex> lock(cache.mutex);
    const bool loops = which == Clips::All;
    // Under way or done: once a process (or until a clear), unless the loops are wanted now too.
    if (cache.worker.joinable()) {
        if (!loops || cache.prewarmedLoops) return;
        lock.unlock();
        cache.Join();
        lock.lock();
    }
    cache.prewarmedLoops = loops;
    cache.worker = std::thread([&cache, loops] {
        for (const Recipe& r : Recipes()) {
            if (loops || !r.loop) (void)cache.Get(r)->SampleCount();
        }
    });
}

void Synth::ClearCache() {
    Cache& cache = TheCache();
    cache.Join();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.slots.clear();
    cache.prewarmedLoops = false;
}

}  // namespace engine
