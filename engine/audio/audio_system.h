// AudioSystem: steps the playing sources and feeds the mixer, once a frame.
//
// Frame work:
//   Input phase (first system of the frame): every playing source advances by the frame's
//     unscaled duration; a one-shot whose clip has run out stops, a loop wraps. Sources started
//     during the previous frame begin counting here, so a 1 s clip started on frame N plays through
//     frame N+59 and reports not playing from frame N+60 on (at 60 frames a second).
//   Render phase: the playing sources, as they stand after every Play and Stop of the frame, are
//     handed to the mixer as one snapshot (Mixer::Publish).
//
// The system always has a mixer; it has sound only once OpenDevice found an output. Headless runs
// never open one and behave exactly like the silent backend.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
  public:
    // First in the input phase, so that nothing played this frame is advanced before it began.
    static constexpr int kOrder = -1000;
    // A one-shot ends when less than this many seconds are left: summed 1/60 s float frame times
    // fall short of a whole second by a few millionths.
    static constexpr double kEndTolerance = 1e-4;

    explicit AudioSystem(World& world_);
    ~AudioSystem() override;

    static AudioSystem& Of(World& target);

    int Order() const override { return kOrder; }
    void OnPhase(FramePhase phase) override;

    // Opens the sound output (see AudioDevice::Open); the game calls it once when a window starts.
    AudioDevice::Backend OpenDevice(AudioDevice::Attempt attempt = AudioDevice::Attempt::Any);
    AudioDevice& Device() { return *device; }
    Mixer& GetMixer() { return mixer; }
    // No output: nothing mixes, so nothing needs a clip's samples beyond a one-shot's length.
    bool IsSilent() const { return device->GetBackend() == AudioDevice::Backend::Silent; }

    size_t PlayingCount() const { return playing.size(); }

  private:
    friend class AudioSource;
    void Start(AudioSource& source);
    void Remove(AudioSource& source);
    void Advance(double seconds);
    void Publish();

    World& world;
    Mixer mixer;
    std::unique_ptr<AudioDevice> device;  // after the mixer: closed (its thread joined) before the mixer goes
    std::vector<AudioSource*> playing;
    std::array<Mixer::Voice, Mixer::kMaxVoices> scratch;
    uint64_t nextPlayId = 1;
    bool warnedFull = false;
};

}  // namespace engine
