// Synth: clips made in code, by name.
//
// No sound files ship: a clip is built by a registered recipe on first use and cached by name
// (Synth::Clip("cash"); the samples are made when first needed, see AudioClip). The recipes belong to whoever
// uses the runtime (the game registers its sounds at start); the building blocks they are made of are in
// synth_dsp.h. The output is deterministic: noise comes from a generator seeded by the clip's name, never
// from the game's random generator, so a clip is the same on every build and in every run. Recipes normalise
// their clips to a peak of at most kMaxPeak.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace synth {
class Noise;
}

class Synth {
  public:
    static constexpr float kMaxPeak = 0.8f;
    // Returns the finished samples at AudioClip::kSampleRate.
    using Builder = std::vector<float> (*)(synth::Noise& noise);

    // Adds the recipe of a clip, or replaces it (and drops a cached clip of that name).
    static void Register(std::string_view name, Builder build, bool loop);
    // Shared: the same clip for every caller, its samples made the first time anyone needs them
    // (a silent looping source never does). nullptr, with a warning, for a name without a recipe.
    static AudioClipPtr Clip(std::string_view name);
    // A fresh build that bypasses the cache (tests compare two builds).
    static AudioClipPtr Make(std::string_view name);
    static bool Has(std::string_view name);
    // Whether the clip is made to be played with loop on (its end runs into its start).
    static bool IsLoop(std::string_view name);
    // Every registered name, in registration order.
    static std::vector<std::string_view> Names();
    // Builds every registered clip into the cache now, so the boot scene's load steps pay for
    // them rather than the first frame that plays a loop.
    static void Prewarm();
    // The same on a worker thread, returning at once: the boot starts it, and the clips are ready
    // long before the timed loading bar ends. A clip asked for meanwhile is built by the caller,
    // or waited for if the worker is building it, so every caller gets the same samples whenever
    // it asks. The worker runs once a process (again after ClearCache); Register waits for it.
    //
    // OneShots builds only the clips that are not loops (a few milliseconds in all): a run with no
    // sound output never needs a loop's samples, but a bell rung in play needs its length, and
    // building it then would stall and allocate in that frame. A later call for more builds the rest.
    enum class Clips { All, OneShots };
    static void PrewarmInBackground(Clips which = Clips::All);
    // Drops the cached clips (sources that hold one keep it), after waiting for the worker.
    static void ClearCache();
};

}  // namespace engine
