#include "engine/audio/audio_system.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Sources playing at once before the list grows (a busy restaurant has about a dozen).
constexpr size_t kReservedSources = 64;
}  // namespace

AudioSystem::AudioSystem(World& world_) : world(world_), device(std::make_unique<AudioDevice>(mixer)) {
    playing.reserve(kReservedSources);
}

AudioSystem::~AudioSystem() {
    device.reset();
    // Sources that outlive the system (never in practice: systems go last) must not point at it.
    for (AudioSource* s : playing) {
        s->playing = false;
        s->playingIndex = -1;
        s->system = nullptr;
    }
}

AudioSystem& AudioSystem::Of(World& target) {
    return target.GetOrAddSystem<AudioSystem>(target);
}

AudioDevice::Backend AudioSystem::OpenDevice(AudioDevice::Attempt attempt) {
    return device->Open(attempt);
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        Advance(static_cast<double>(world.GetTime().unscaledDeltaTime));
    } else if (phase == FramePhase::Render) {
        Publish();
    }
}

void AudioSystem::Start(AudioSource& source) {
    source.time = 0.0;
    source.playId = nextPlayId++;
    if (source.playing) return;
    source.playing = true;
    source.system = this;
    source.playingIndex = static_cast<int>(playing.size());
    playing.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    const int index = source.playingIndex;
    if (index < 0 || static_cast<size_t>(index) >= playing.size() || playing[index] != &source) return;
    AudioSource* last = playing.back();
    playing[index] = last;
    last->playingIndex = index;
    playing.pop_back();
    source.playing = false;
    source.playingIndex = -1;
    source.system = nullptr;
    source.time = 0.0;
}

void AudioSystem::Advance(double seconds) {
    // Backwards: a finished source is swapped with the last one, which was already visited.
    for (size_t i = playing.size(); i-- > 0;) {
        AudioSource& s = *playing[i];
        if (s.loop && s.clip && !s.clip->IsMade()) {
            s.time += seconds;  // an unheard loop (see Play): wrapped once its clip is made
            continue;
        }
        const double length = s.clip ? s.clip->Length() : 0.0;
        if (length <= 0.0) {
            Remove(s);
            continue;
        }
        s.time += seconds;
        if (s.time < length - kEndTolerance) continue;
        if (s.loop) {
            s.time = std::fmod(s.time, length);
            if (s.time >= length - kEndTolerance) s.time = 0.0;
        } else {
            Remove(s);
        }
    }
}

void AudioSystem::Publish() {
    if (IsSilent()) return;  // no mix to feed
    const size_t count = std::min(playing.size(), scratch.size());
    if (playing.size() > scratch.size() && !warnedFull) {
        warnedFull = true;
        Log::Warning(Format("Audio: more than {0} sounds at once; the extra ones are not heard",
                            {std::to_string(scratch.size())}));
    }
    for (size_t i = 0; i < count; ++i) {
        const AudioSource& s = *playing[i];
        Mixer::Voice& v = scratch[i];
        v.playId = s.playId;
        v.clip = s.clip;
        v.volume = s.volume;
        v.loop = s.loop;
        v.time = s.time;
    }
    mixer.Publish(std::span<const Mixer::Voice>(scratch.data(), count));
    // Drop the clip references of slots no longer used, so a clip nobody plays can go.
    for (size_t i = count; i < scratch.size() && scratch[i].clip; ++i) scratch[i].clip.reset();
}

}  // namespace engine
