#include "engine/audio/synth.h"

#include <condition_variable>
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

// The cache: a slot a name. A slot being built is waited for by anyone else who wants it (the game
// thread asking for a clip the prewarm worker is making), so every clip is built once and every
// caller gets that one build. The recipes change only on the game thread, and Register waits for
// the worker first, so the worker reads them without a lock.
struct Cache {
    struct Slot {
        bool ready = false;
        AudioClipPtr clip;
    };
    std::mutex mutex;
    std::condition_variable built;
    std::map<std::string, Slot, std::less<>> slots;  // node-based: a slot stays put while built
    std::thread worker;

    // The recipes are made before the cache, so they are destroyed after it: at exit the cache
    // joins a prewarm still under way while the list it walks is still there.
    Cache() { (void)Recipes(); }
    ~Cache() { Join(); }
    void Join() {
        if (worker.joinable()) worker.join();
    }

    // The clip of `recipe`, built now unless someone else is building it or has; `wait` false
    // returns nothing for a clip another thread is building (the worker leaves it to that thread).
    AudioClipPtr Get(const Recipe& recipe, bool wait) {
        std::unique_lock<std::mutex> lock(mutex);
        if (auto it = slots.find(recipe.name); it != slots.end()) {
            Slot& slot = it->second;
            if (!wait && !slot.ready) return nullptr;
            built.wait(lock, [&slot] { return slot.ready; });
            return slot.clip;
        }
        Slot& slot = slots[recipe.name];
        lock.unlock();
        synth::Noise noise(synth::SeedOf(recipe.name));
        AudioClipPtr clip = AudioClip::Make(recipe.name, recipe.build(noise));
        lock.lock();
        slot.clip = clip;
        slot.ready = true;
        built.notify_all();
        return clip;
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
    return TheCache().Get(*recipe, true);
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
    for (const Recipe& r : Recipes()) TheCache().Get(r, true);
}

void Synth::PrewarmInBackground() {
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.worker.joinable()) return;  // under way or done: once a process, or until a clear
    cache.worker = std::thread([&cache] {
        for (const Recipe& r : Recipes()) cache.Get(r, false);
    });
}

void Synth::ClearCache() {
    Cache& cache = TheCache();
    cache.Join();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.slots.clear();
}

}  // namespace engine
