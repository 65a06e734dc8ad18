#include "engine/audio/synth.h"

#include <map>
#include <string>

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

std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

}  // namespace

void Synth::Register(std::string_view name, Builder build, bool loop) {
    if (!build) return;
    for (Recipe& r : Recipes()) {
        if (r.name == name) {
            r.build = build;
            r.loop = loop;
            if (auto it = Cache().find(name); it != Cache().end()) Cache().erase(it);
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
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    AudioClipPtr clip = Make(name);
    if (clip) cache.emplace(std::string(name), clip);
    return clip;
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
    for (const Recipe& r : Recipes()) Clip(r.name);
}

void Synth::ClearCache() {
    Cache().clear();
}

}  // namespace engine
