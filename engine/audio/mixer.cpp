/*
 * Turns each per-frame snapshot of voices into slots that a device callback can mix from at its
 * own pace. Publish matches voices to slots by playId and clip, retires slots whose voice is gone,
 * then fills free ones; Mix advances the cursors, gains and fade counters of those slots. Both
 * hold the mutex while touching slots, whereas master volume and the frame count are atomics.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 0..1; a NaN volume (a broken fade) counts as silence rather than poisoning the mix.
float SafeVolume(float volume) {
    // NaN fails the comparison and so takes the 0 branch; std::clamp would let it through.
    return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

size_t StartCursor(const Mixer::Voice& voice) {
    const size_t count = voice.clip->SampleCount();
    auto cursor = static_cast<size_t>(std::llround(std::max(0.0, voice.time) * AudioClip::kSampleRate));
    // A loop's time may exceed its clip: with 48000 samples, cursor 120000 wraps to 24000. A
    // one-shot past its end is held at count and plays nothing.
    if (voice.loop && count > 0) cursor %= count;
    return std::min(cursor, count);
}

}  // namespace

void Mixer::Publish(std::span<const Voice> voices) {
    std::lock_guard lock(mutex);
    for (Slot& s : slots) s.seen = false;

    // Voices already sounding keep their cursor; a slot whose voice left starts its fade-out, and
    // one whose fade-out ended gives its clip back here, on the game thread.
    const size_t count = std::min(voices.size(), kMaxVoices);
    for (size_t i = 0; i < count; ++i) {
        const Voice& v = voices[i];
        for (Slot& s : slots) {
            // A restart carries a new playId, so it matches nothing here: the old slot fades out
            // while a new one starts beside it.
            if (s.used && !s.releasing && s.playId == v.playId && s.clip == v.clip) {
                s.seen = true;
                s.targetGain = SafeVolume(v.volume);
                s.loop = v.loop;
                break;
            }
        }
    }
    for (Slot& s : slots) {
        if (!s.used) continue;
        // Freed before new voices are placed, so the slot can be reused in this same call.
        if (s.releasing && s.releaseLeft <= 0) {
            s = Slot{};
        } else if (!s.seen && !s.releasing) {
            s.releasing = true;
            s.releaseLeft = kReleaseFrames;
        }
    }

    // New voices take free slots.
    for (size_t i = 0; i < count; ++i) {
        const Voice& v = voices[i];
        if (!v.clip || v.clip->SampleCount() == 0) continue;
        bool known = false;
        for (const Slot& s : slots) {
            if (s.seen && s.playId == v.playId && s.clip == v.clip) {
                known = true;
                break;
            }
        }
        if (known) continue;
        // With no slot free the voice is skipped; the next Publish tries again, starting from the
        // voice's time by then.
        for (Slot& s : slots) {
            if (s.used) continue;
            s.used = true;
            s.seen = true;
            s.playId = v.playId;
            s.clip = v.clip;
            s.gain = s.targetGain = SafeVolume(v.volume);
            s.loop = v.loop;
            s.cursor = StartCursor(v);
            break;
        }
    }
}

void Mixer::Mix(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
    const float master = std::clamp(masterVolume.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float invFrames = 1.0f / static_cast<float>(frames);
    {
        std::lock_guard lock(mutex);
        for (Slot& s : slots) {
            if (!s.used || (s.releasing && s.releaseLeft <= 0)) continue;
            const float* data = s.clip->Samples().data();
            const size_t length = s.clip->SampleCount();
            const float startGain = s.gain;
            const float step = (s.targetGain - startGain) * invFrames;
            for (int i = 0; i < frames; ++i) {
                // Publish admits no empty clip, so after this wrap index 0 is valid.
                if (s.cursor >= length) {
                    if (!s.loop) break;
                    s.cursor = 0;
                }
                // With i + 1 the last frame lands on the target: from 0 to 1 over 4 frames gives
                // 0.25, 0.5, 0.75, 1.
                float gain = startGain + step * static_cast<float>(i + 1);
                if (s.releasing) {
                    if (s.releaseLeft <= 0) break;
                    // Runs from 240/240 down to 1/240; a buffer shorter than that leaves the rest
                    // to the next one.
                    gain *= static_cast<float>(s.releaseLeft) / kReleaseFrames;
                    --s.releaseLeft;
                }
                const float sample = data[s.cursor++] * gain * master;
                float* frame = out + static_cast<size_t>(i) * static_cast<size_t>(channels);
                for (int c = 0; c < channels; ++c) frame[c] += sample;
            }
            s.gain = s.targetGain;
            // A one-shot that ran out is silent until the game drops it; a fade-out with nothing
            // left to play is over at once.
            if (s.releasing && !s.loop && s.cursor >= length) s.releaseLeft = 0;
        }
    }
    // Clamped only after all voices are summed, so loud and opposite samples can still cancel.
    for (size_t i = 0, n = static_cast<size_t>(frames) * static_cast<size_t>(channels); i < n; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    mixedFrames.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume.store(SafeVolume(volume), std::memory_order_relaxed);
}

size_t Mixer::ActiveVoices() const {
    std::lock_guard lock(mutex);
    size_t n = 0;
    for (const Slot& s : slots) n += s.used ? 1 : 0;
    return n;
}

}  // namespace engine
