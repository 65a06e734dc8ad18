// Mixer: sums the voices the game says are playing into the output buffer.
//
// Rationale: two threads meet here. The game thread publishes, once a frame, which voices play
// (Publish); the sound device's thread asks for the next buffer (Mix) every ~21 ms. Both hold one
// mutex for a few microseconds: Publish copies at most kMaxVoices entries, Mix sums one buffer.
// The mixer keeps its own sample cursor per voice, so playback stays smooth between frames; the
// game's clock decides only when a voice starts and stops. Clips are held by shared_ptr in the
// voice slots and are only ever released by Publish, on the game thread, so the device thread
// never frees memory, and it never allocates either.
//
// A voice that leaves the snapshot fades out over kReleaseFrames instead of stopping dead (a cut
// mid-wave clicks); volume changes ramp across one buffer for the same reason.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

#include "engine/audio/audio_clip.h"

namespace engine {

class Mixer {
  public:
    // Voices mixed at once; the game rarely has more than a dozen. Further ones are left out of
    // the mix (they still play in the game's clock).
    static constexpr size_t kMaxVoices = 64;
    static constexpr int kReleaseFrames = 240;  // 5 ms at 48 kHz

    // One playing source, as the game sees it at the end of a frame.
    struct Voice {
        uint64_t playId = 0;  // changes when a source restarts
        AudioClipPtr clip;
        float volume = 1.0f;  // 0..1
        bool loop = false;
        double time = 0.0;  // seconds into the clip (where a voice new to the mixer starts)
    };

    // Game thread. Voices beyond kMaxVoices are ignored.
    void Publish(std::span<const Voice> voices);
    // Device thread: fills `frames` frames of `channels` interleaved floats in [-1, 1]. The same
    // mono mix goes to every channel.
    void Mix(float* out, int frames, int channels);

    // 0..1, applied to the whole mix.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume.load(std::memory_order_relaxed); }

    // Voices that hold a slot (playing or fading out).
    size_t ActiveVoices() const;
    // Frames mixed since the start (tells whether a device is pulling).
    uint64_t MixedFrames() const { return mixedFrames.load(std::memory_order_relaxed); }

  private:
    struct Slot {
        uint64_t playId = 0;
        AudioClipPtr clip;
        float gain = 0.0f;        // gain reached at the end of the last buffer
        float targetGain = 0.0f;  // volume from the last Publish
        size_t cursor = 0;        // next sample
        int releaseLeft = 0;      // > 0 while fading out after leaving the snapshot
        bool loop = false;
        bool used = false;
        bool releasing = false;
        bool seen = false;  // scratch of Publish
    };

    mutable std::mutex mutex;
    std::array<Slot, kMaxVoices> slots;
    std::atomic<float> masterVolume{1.0f};
    std::atomic<uint64_t> mixedFrames{0};
};

}  // namespace engine
