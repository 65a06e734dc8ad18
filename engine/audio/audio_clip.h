// AudioClip: a sound the game plays, as mono float samples.
//
// Every clip runs at kSampleRate (48 kHz, the rate the output device is opened at, so the mixer
// never resamples). Samples lie in [-1, 1]. Clips are shared and immutable once made: sources and
// the mixer hold them through std::shared_ptr<const AudioClip>, so a clip outlives every voice
// still mixing it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 48000;  // samples a second

    AudioClip(std::string name_, std::vector<float> samples_)
        : name(std::move(name_)), samples(std::move(samples_)) {}

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples) {
        return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
    }

    const std::string& Name() const { return name; }
    const std::vector<float>& Samples() const { return samples; }
    size_t SampleCount() const { return samples.size(); }
    // Seconds.
    double Length() const { return static_cast<double>(samples.size()) / kSampleRate; }

  private:
    std::string name;
    std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
