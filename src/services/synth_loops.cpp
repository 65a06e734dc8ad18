// Loops: the murmur of the dining room and the kitchen's pans, pots and sink.
//
// Every loop is built so that its end runs into its start: sounds with a shape (a syllable, a
// bubble, a crackle) are added with AddWrapped, so one that straddles the seam finishes at the
// start of the loop; continuous beds of noise are made a little longer than the loop and
// cross-faded over the seam (LoopWithCrossfade).
//
// [SECTION] chatter   [SECTION] sizzle   [SECTION] boil   [SECTION] water
#include <array>
#include <cmath>

#include "services/synth_clips.h"

namespace game::synth {

using namespace engine::synth;

namespace {

constexpr double kBedCrossfade = 0.25;  // seconds of a noise bed blended over the loop's seam

// A bed of `seconds` of filtered noise at `level`, slowly swelling between swellLo and swellHi.
template <typename Filter>
std::vector<float> NoiseBed(Noise& noise, double seconds, Filter filter, double swellStep, double swellLo,
                            double swellHi) {
    const size_t loopFrames = Frames(seconds);
    const size_t fade = Frames(kBedCrossfade);
    std::vector<float> bed(loopFrames + fade);
    Wander swell(noise, swellStep, swellLo, swellHi);
    for (float& s : bed) s = filter(noise.White()) * swell.Next();
    Normalise(bed, 1.0f);
    return LoopWithCrossfade(bed, loopFrames, fade);
}

void Mix(std::vector<float>& into, const std::vector<float>& from, float gain) {
    for (size_t i = 0; i < into.size() && i < from.size(); ++i) into[i] += from[i] * gain;
}

// A rising bubble: a sine whose pitch climbs as f0 * (1 + rise * t) while it dies away.
std::vector<float> Bubble(double f0, double rise, double decay, double amplitude) {
    std::vector<float> grain(Frames(decay * kDecaysToSilence));
    double phase = 0.0;
    for (size_t i = 0; i < grain.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += kTwoPi * f0 * (1.0 + rise * t) / kRate;
        grain[i] = static_cast<float>(amplitude * std::sin(phase)) * Strike(t, 0.001, decay);
    }
    return grain;
}

// Scatters `count` bubbles over a loop.
struct BubbleField {
    double f0Lo, f0Hi;        // Hz
    double riseLo, riseHi;    // 1/s
    double decayLo, decayHi;  // s
    double ampLo, ampHi;
};
void AddBubbles(std::vector<float>& loop, Noise& noise, int count, const BubbleField& field) {
    for (int i = 0; i < count; ++i) {
        const auto start = static_cast<size_t>(noise.Unit() * static_cast<double>(loop.size()));
        const std::vector<float> grain =
            Bubble(noise.Range(field.f0Lo, field.f0Hi), noise.Range(field.riseLo, field.riseHi),
                   noise.Range(field.decayLo, field.decayHi), noise.Range(field.ampLo, field.ampHi));
        AddWrapped(loop, start, grain);
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] chatter
// Murmured talk at the tables: a few speakers, each saying phrases of syllables. A syllable is a
// buzzing voice (a sawtooth at the speaker's pitch) through two vowel formants, sometimes led by
// a consonant hiss, then muffled as if from across the room. No words: only the rhythm of talk.
namespace {
constexpr double kChatterLength = 4.0;  // seconds
constexpr int kSpeakers = 6;
constexpr double kPitchLo = 95.0, kPitchHi = 230.0;       // Hz, deep to high voices
constexpr double kSyllableLo = 0.11, kSyllableHi = 0.22;  // seconds
constexpr int kPhraseLo = 3, kPhraseHi = 8;               // syllables
constexpr double kPauseLo = 0.25, kPauseHi = 0.9;         // seconds between phrases
constexpr double kSyllableTail = 0.03;                    // seconds the formants ring on
constexpr double kMuffleHz = 1400.0;
constexpr double kConsonantChance = 0.4;
constexpr float kChatterPeak = 0.5f;
struct Vowel {
    double f1, f2;  // formants, Hz
};
constexpr std::array<Vowel, 5> kVowels = {{{800, 1200}, {500, 1900}, {320, 2300}, {500, 900}, {350, 800}}};

std::vector<float> Syllable(Noise& noise, double pitch, double seconds, double loudness) {
    const Vowel vowel = kVowels[static_cast<size_t>(noise.Pick(static_cast<int>(kVowels.size())))];
    const double glide = noise.Range(-0.12, 0.08);  // questions rise, statements fall
    const bool consonant = noise.Unit() < kConsonantChance;
    Biquad f1 = Biquad::BandPass(vowel.f1, 5.0), f2 = Biquad::BandPass(vowel.f2, 6.0);
    Biquad hiss = Biquad::BandPass(3500.0, 2.0);
    OnePole muffle(kMuffleHz);
    std::vector<float> grain(Frames(seconds + kSyllableTail));
    double phase = 0.0;
    for (size_t i = 0; i < grain.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double along = std::min(1.0, t / seconds);
        const double lobe = std::sin(std::numbers::pi * along);
        const double window = t < seconds ? lobe * lobe : 0.0;
        phase += pitch * (1.0 + glide * along) / kRate;
        phase -= std::floor(phase);
        const auto voice = static_cast<float>((2.0 * phase - 1.0) * window);
        float y = f1.Process(voice) + 0.6f * f2.Process(voice);
        if (consonant) y += 0.3f * Strike(t, 0.001, 0.012) * hiss.Process(noise.White());
        grain[i] = static_cast<float>(loudness) * muffle.LowPass(y);
    }
    return grain;
}
}  // namespace

std::vector<float> MakeChatter(Noise& noise) {
    std::vector<float> loop(Frames(kChatterLength));
    for (int speaker = 0; speaker < kSpeakers; ++speaker) {
        const double pitch = noise.Range(kPitchLo, kPitchHi);
        const double loudness = noise.Range(0.4, 1.0);  // near and far tables
        const double begin = noise.Range(0.0, kChatterLength);
        // One loop's worth of this speaker's timeline, starting anywhere: wrapping makes it cyclic.
        double t = begin;
        while (t < begin + kChatterLength) {
            const int syllables = kPhraseLo + noise.Pick(kPhraseHi - kPhraseLo + 1);
            for (int s = 0; s < syllables && t < begin + kChatterLength; ++s) {
                const double length = noise.Range(kSyllableLo, kSyllableHi);
                AddWrapped(loop, Frames(t),
                           Syllable(noise, pitch * noise.Range(0.92, 1.08), length, loudness));
                t += length;
            }
            t += noise.Range(kPauseLo, kPauseHi);
        }
    }
    Normalise(loop, 1.0f);
    // The room under the talk.
    OnePole room(600.0);
    Mix(loop,
        NoiseBed(
            noise, kChatterLength, [&](float x) { return room.LowPass(x); }, 0.5, 0.6, 1.0),
        0.06f);
    Normalise(loop, kChatterPeak);
    return loop;
}

// ---------------------------------------------------------------- [SECTION] sizzle
// Fat in a hot pan: a hiss that swells and fades with many crackles in it, mostly small.
std::vector<float> MakeSizzle(Noise& noise) {
    constexpr double kLength = 3.0;
    constexpr int kCracklesPerSecond = 90;
    constexpr float kHissLevel = 0.3f, kPeak = 0.45f;
    Biquad hissFilter = Biquad::HighPass(2500.0);
    std::vector<float> loop = NoiseBed(
        noise, kLength, [&](float x) { return hissFilter.Process(x); }, 0.08, 0.5, 1.0);
    for (float& s : loop) s *= kHissLevel;
    const int crackles = static_cast<int>(kCracklesPerSecond * kLength);
    for (int i = 0; i < crackles; ++i) {
        const double decay = noise.Range(0.0005, 0.002);
        const double loud = std::pow(noise.Unit(), 2.0);  // most crackles are small
        Biquad tone = Biquad::BandPass(noise.Range(3000.0, 8000.0), 1.5);
        std::vector<float> grain(Frames(decay * kDecaysToSilence));
        for (size_t k = 0; k < grain.size(); ++k) {
            grain[k] = static_cast<float>(loud) * Strike(static_cast<double>(k) / kRate, 0.0002, decay) *
                       tone.Process(noise.White());
        }
        AddWrapped(loop, static_cast<size_t>(noise.Unit() * static_cast<double>(loop.size())), grain);
    }
    Normalise(loop, kPeak);
    return loop;
}

// ---------------------------------------------------------------- [SECTION] boil
// A pot at a rolling boil: low rising bubbles over a rumble.
std::vector<float> MakeBoil(Noise& noise) {
    constexpr double kLength = 3.0;
    constexpr int kBubblesPerSecond = 14;
    constexpr float kRumbleLevel = 0.25f, kPeak = 0.45f;
    constexpr BubbleField kPotBubbles = {180.0, 450.0, 8.0, 25.0, 0.015, 0.05, 0.3, 1.0};
    Biquad rumbleFilter = Biquad::LowPass(200.0);
    std::vector<float> loop = NoiseBed(
        noise, kLength, [&](float x) { return rumbleFilter.Process(x); }, 0.3, 0.7, 1.0);
    for (float& s : loop) s *= kRumbleLevel;
    AddBubbles(loop, noise, static_cast<int>(kBubblesPerSecond * kLength), kPotBubbles);
    Normalise(loop, kPeak);
    return loop;
}

// ---------------------------------------------------------------- [SECTION] water
// The tap running into the sink: a band of noise, a fizz above it and many small bright bubbles.
std::vector<float> MakeWater(Noise& noise) {
    constexpr double kLength = 3.0;
    constexpr int kBubblesPerSecond = 45;
    constexpr float kStreamLevel = 0.5f, kFizzLevel = 0.15f, kPeak = 0.4f;
    constexpr BubbleField kSinkBubbles = {600.0, 1800.0, 10.0, 40.0, 0.006, 0.02, 0.2, 0.6};
    Biquad streamFilter = Biquad::BandPass(1200.0, 0.6);
    Biquad fizzFilter = Biquad::HighPass(4000.0);
    std::vector<float> loop = NoiseBed(
        noise, kLength, [&](float x) { return streamFilter.Process(x); }, 0.15, 0.75, 1.0);
    for (float& s : loop) s *= kStreamLevel;
    Mix(loop,
        NoiseBed(
            noise, kLength, [&](float x) { return fizzFilter.Process(x); }, 0.1, 0.6, 1.0),
        kFizzLevel);
    AddBubbles(loop, noise, static_cast<int>(kBubblesPerSecond * kLength), kSinkBubbles);
    Normalise(loop, kPeak);
    return loop;
}

}  // namespace game::synth
