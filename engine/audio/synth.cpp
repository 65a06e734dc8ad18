#include "engine/audio/synth.h"

#include <array>
#include <map>
#include <string>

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

std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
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

std::span<const std::string_view> Synth::Names() {
    return kNames;
}

void Synth::Prewarm() {
    for (std::string_view name : kNames) Clip(name);
}

void Synth::ClearCache() {
    Cache().clear();
}

}  // namespace engine
