// Building blocks of the synthesiser's recipes: a seeded noise source,
// oscillators, filters, envelopes and the buffer operations the clips are made of.
//
// Everything works at AudioClip::kSampleRate on mono float buffers. Nothing here reads the game's
// random generator: a clip must come out the same whatever the game has drawn before.
//
// In order: Noise, Oscillator, OnePole, Biquad, Strike (envelope), Partial and AddStruck /
// StruckGrain (struck and plucked tones), Wander (slow level swells), AddWrapped and
// LoopWithCrossfade (seamless loops), Normalise and FadeOutTail (levels and clean ends).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline size_t Frames(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

// FNV-1a of a clip name: each clip gets its own noise.
inline uint64_t SeedOf(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// xorshift64*: small, fast and the same on every machine.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint32_t NextU32() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<uint32_t>((state * 2685821657736338717ull) >> 32);
    }
    // [0, 1)
    double Unit() { return NextU32() * (1.0 / 4294967296.0); }
    // [-1, 1)
    float White() { return static_cast<float>(Unit() * 2.0 - 1.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Pick(int count) { return static_cast<int>(Unit() * count); }

  private:
    uint64_t state;
};

// A sine by rotation: two multiplies a sample instead of a sin() call. Drift of the radius over a
// few seconds is below 1e-6, so no renormalisation is needed for clip lengths.
class Oscillator {
  public:
    explicit Oscillator(double frequency, double phase = 0.0) : re(std::cos(phase)), im(std::sin(phase)) {
        SetFrequency(frequency);
    }
    void SetFrequency(double frequency) {
        const double w = kTwoPi * frequency / kRate;
        c = std::cos(w);
        s = std::sin(w);
    }
    float Next() {
        const double out = im;
        const double r = re * c - im * s;
        im = re * s + im * c;
        re = r;
        return static_cast<float>(out);
    }

  private:
    double re = 1.0, im = 0.0, c = 1.0, s = 0.0;
};

// One-pole low-pass; the high-pass is its complement.
class OnePole {
  public:
    explicit OnePole(double cutoff) : a(1.0 - std::exp(-kTwoPi * cutoff / kRate)) {}
    float LowPass(float x) {
        z += a * (x - z);
        return static_cast<float>(z);
    }
    float HighPass(float x) { return x - LowPass(x); }

  private:
    double a;
    double z = 0.0;
};

// Second-order section (the usual cookbook forms).
class Biquad {
  public:
    static Biquad BandPass(double centre, double q) { return Make(centre, q, Kind::BandPass); }
    static Biquad LowPass(double cutoff, double q = std::numbers::sqrt2 / 2) {
        return Make(cutoff, q, Kind::LowPass);
    }
    static Biquad HighPass(double cutoff, double q = std::numbers::sqrt2 / 2) {
        return Make(cutoff, q, Kind::HighPass);
    }
    float Process(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }

  private:
    enum class Kind { BandPass, LowPass, HighPass };
    static Biquad Make(double f, double q, Kind kind) {
        const double w = kTwoPi * f / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double cw = std::cos(w);
        Biquad bq;
        const double a0 = 1.0 + alpha;
        switch (kind) {
            case Kind::BandPass:
                bq.b0 = alpha, bq.b1 = 0.0, bq.b2 = -alpha;
                break;
            case Kind::LowPass:
                bq.b0 = (1 - cw) / 2, bq.b1 = 1 - cw, bq.b2 = (1 - cw) / 2;
                break;
            case Kind::HighPass:
                bq.b0 = (1 + cw) / 2, bq.b1 = -(1 + cw), bq.b2 = (1 + cw) / 2;
                break;
        }
        bq.b0 /= a0, bq.b1 /= a0, bq.b2 /= a0;
        bq.a1 = -2.0 * cw / a0;
        bq.a2 = (1.0 - alpha) / a0;
        return bq;
    }
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A decaying partial is cut once it is 60 dB down (e^-6.9): far under anything else in the mix.
constexpr double kDecaysToSilence = 6.9;

// Attack then exponential decay: rises linearly over `attack` seconds, then falls by e every
// `decay` seconds.
inline float Strike(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

// A partial of a struck or plucked tone: frequency ratio to the fundamental, relative amplitude,
// decay time constant in seconds.
struct Partial {
    double ratio;
    double amplitude;
    double decay;
};

// Adds a struck tone of `partials` at `start` seconds into `out` (clipped at its end).
inline void AddStruck(std::vector<float>& out, double start, double fundamental, double amplitude,
                      std::span<const Partial> partials, double attack = 0.002) {
    const size_t begin = Frames(start);
    for (const Partial& p : partials) {
        Oscillator osc(fundamental * p.ratio);
        const size_t attackFrames = Frames(attack);
        const size_t length = attackFrames + Frames(p.decay * kDecaysToSilence);
        // The decay as a running product: one multiply a sample instead of an exp().
        const double fall = std::exp(-1.0 / (p.decay * kRate));
        double env = 0.0;
        const double level = amplitude * p.amplitude;
        for (size_t i = 0; i < length && begin + i < out.size(); ++i) {
            if (i < attackFrames) {
                env = static_cast<double>(i) / static_cast<double>(attackFrames);
            } else if (i == attackFrames) {
                env = 1.0;
            } else {
                env *= fall;
            }
            out[begin + i] += static_cast<float>(level * env) * osc.Next();
        }
    }
}

// A struck tone on its own, as long as its slowest partial rings (for AddWrapped).
inline std::vector<float> StruckGrain(double fundamental, double amplitude, std::span<const Partial> partials,
                                      double attack = 0.002) {
    double longest = 0.0;
    for (const Partial& p : partials) longest = std::max(longest, p.decay);
    std::vector<float> grain(Frames(attack + longest * kDecaysToSilence));
    AddStruck(grain, 0.0, fundamental, amplitude, partials, attack);
    return grain;
}

// A level that wanders: every `step` seconds it heads, in a straight line, for a new random
// target in [lo, hi]. Slow swells of a sizzle or running water.
class Wander {
  public:
    Wander(Noise& noise_, double step, double lo_, double hi_)
        : noise(noise_), stepFrames(std::max<size_t>(1, Frames(step))), lo(lo_), hi(hi_) {
        from = to = noise.Range(lo, hi);
    }
    float Next() {
        if (count % stepFrames == 0) {
            from = to;
            to = noise.Range(lo, hi);
        }
        const double k = static_cast<double>(count % stepFrames) / static_cast<double>(stepFrames);
        ++count;
        return static_cast<float>(from + (to - from) * k);
    }

  private:
    Noise& noise;
    size_t stepFrames;
    double lo, hi;
    double from = 0.0, to = 0.0;
    size_t count = 0;
};

// Adds `grain` at sample `start` of a loop, wrapping past its end to its beginning, so a sound
// that straddles the seam is heard whole on every pass.
inline void AddWrapped(std::vector<float>& loop, size_t start, std::span<const float> grain) {
    if (loop.empty()) return;
    const size_t n = loop.size();
    // Contiguous runs rather than a modulo a sample: the music loop adds millions of samples.
    size_t at = start % n;
    size_t done = 0;
    while (done < grain.size()) {
        const size_t run = std::min(grain.size() - done, n - at);
        for (size_t i = 0; i < run; ++i) loop[at + i] += grain[done + i];
        done += run;
        at = 0;
    }
}

// Makes a continuous bed loop: `bed` holds loopFrames + fadeFrames samples of one unbroken signal;
// its last fadeFrames are cross-faded (equal power) over its first ones, so the seam continues
// the signal instead of jumping.
inline std::vector<float> LoopWithCrossfade(const std::vector<float>& bed, size_t loopFrames,
                                            size_t fadeFrames) {
    std::vector<float> out(bed.begin(), bed.begin() + static_cast<std::ptrdiff_t>(loopFrames));
    for (size_t i = 0; i < fadeFrames && i < loopFrames; ++i) {
        const double x =
            (static_cast<double>(i) + 0.5) / static_cast<double>(fadeFrames) * std::numbers::pi / 2;
        out[i] = static_cast<float>(bed[i] * std::sin(x) + bed[loopFrames + i] * std::cos(x));
    }
    return out;
}

// Scales so that the loudest sample is `peak`.
inline void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : samples) s *= k;
}

// Brings the last `seconds` of a one-shot down to 0, so the cut at its end never clicks.
inline void FadeOutTail(std::vector<float>& samples, double seconds) {
    const size_t n = std::min(samples.size(), Frames(seconds));
    for (size_t i = 0; i < n; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

}  // namespace engine::synth
