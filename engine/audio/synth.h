// Synth: the game's sounds, made in code.
//
// No sound files ship with the game: every clip is synthesised on first use and cached by name
// (Synth::Clip("cash")). The output is deterministic: noise comes from a generator seeded by the
// clip's name, never from the game's random generator, so a clip is the same on every build and
// in every run. Levels: every clip is normalised to a peak of at most kMaxPeak (one-shots louder
// than the loops that sit under them).
//
// One-shots: cash, coin, furniturePlaced, newFoodToPlate, newPlateToTray, uiClick, bell, doorBell,
// chime. Loops (seamless when played with loop on): chatter (~4 s), ambience (16 s of music),
// sizzle, boil, water.
#pragma once

#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class Synth {
  public:
    static constexpr float kMaxPeak = 0.8f;

    // Built on first use, then shared. nullptr, with a warning, for a name it does not make.
    static AudioClipPtr Clip(std::string_view name);
    // A fresh build that bypasses the cache (tests compare two builds).
    static AudioClipPtr Make(std::string_view name);
    static bool Has(std::string_view name);
    // Whether the clip is made to be played with loop on (its end runs into its start).
    static bool IsLoop(std::string_view name);
    // Every clip it makes, in a fixed order.
    static std::span<const std::string_view> Names();
    // Builds every clip into the cache now: about 0.2 s in a release build (the 16 s music loop
    // is half of it).
    static void Prewarm();
    // The same on a worker thread, returning at once: the boot starts it, and the clips are ready
    // long before the timed loading bar ends. A clip asked for meanwhile is built by the caller,
    // or waited for if the worker is building it, so every caller gets the same samples whenever
    // it asks. The worker runs once a process (again after ClearCache).
    static void PrewarmInBackground();
    // Drops the cached clips (sources that hold one keep it), after waiting for the worker.
    static void ClearCache();
};

}  // namespace engine
