// AudioClip: a sound the game plays, as mono float samples.
//
// Every clip runs at kSampleRate (48 kHz, the rate the output device is opened at, so the mixer
// never resamples). Samples lie in [-1, 1]. Clips are shared and immutable once made: sources and
// the mixer hold them through std::shared_ptr<const AudioClip>, so a clip outlives every voice
// still mixing it.
//
// A clip can also be made on first need: it holds the function that makes its samples and runs it
// once, on whichever thread first asks for its samples, count or length (others asking meanwhile
// wait for that one build). Without a sound device a looping source never asks, so the long loops
// (ambience, chatter) cost nothing in a headless run.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 48000;  // samples a second
    using MakeSamples = std::function<std::vector<float>()>;

    AudioClip(std::string name_, std::vector<float> samples_)
        : name(std::move(name_)), samples(std::move(samples_)), made(true) {}
    AudioClip(std::string name_, MakeSamples make_) : name(std::move(name_)), make(std::move(make_)) {}

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
    }
    static std::shared_ptr<const AudioClip> MakeOnFirstUse(std::string name, MakeSamples make) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(make));
    }

    const std::string& Name() const { return name; }
    const std::vector<float>& Samples() const {
        Ensure();
        return samples;
    }
    size_t SampleCount() const { return Samples().size(); }
    // Seconds.
    double Length() const { return static_cast<double>(SampleCount()) / kSampleRate; }
    // Whether the samples exist yet (asking for them makes them).
    bool IsMade() const { return made.load(std::memory_order_acquire); }

  private:
    void Ensure() const {
        if (made.load(std::memory_order_acquire)) return;
        std::call_once(once, [this] {
            if (make) samples = make();
            make = nullptr;
            made.store(true, std::memory_order_release);
        });
    }

    std::string name;
    mutable MakeSamples make;
    mutable std::vector<float> samples;
    mutable std::once_flag once;
    mutable std::atomic<bool> made{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
