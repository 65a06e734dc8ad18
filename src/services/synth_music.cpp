// The background music: 16 s of a gentle tune in C major that loops without a seam.
//
// Eight bars of 4/4 at 120 beats a minute (2 s a bar): a soft pad holds each bar's chord, a
// plucked bass sounds its root on beats one and three, a mallet-like melody walks over it and a
// quiet shaker keeps the eighths. Every note is added with AddWrapped, so the last chord's release
// rings on into the first bar when the loop comes round.
#include <array>
#include <cmath>

#include "services/synth_clips.h"

namespace game::synth {

using namespace engine::synth;

namespace {

constexpr double kBar = 2.0;  // seconds: 4 beats at 120 a minute
constexpr double kEighth = kBar / 8.0;
constexpr int kBars = 8;
constexpr double kLength = kBar * kBars;  // 16 s

// Levels of the parts before the whole loop is normalised.
constexpr double kPadLevel = 0.16, kBassLevel = 0.35, kMelodyLevel = 0.3, kShakerLevel = 0.05;
constexpr float kPeak = 0.5f;  // music sits under the game's effects

constexpr double kPadAttack = 0.25, kPadRelease = 0.35;  // seconds; the release is a time constant
constexpr double kVibratoHz = 5.0, kVibratoDepth = 0.1;  // amplitude wobble of the pad, fraction

double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

struct Chord {
    std::array<int, 3> notes;  // pad voicing, MIDI
    int bass;                  // MIDI
};
// C, Am, Dm, G, C, Am, F, G.
constexpr std::array<Chord, kBars> kChords = {{
    {{60, 64, 67}, 48},
    {{57, 60, 64}, 45},
    {{57, 62, 65}, 50},
    {{55, 59, 62}, 43},
    {{60, 64, 67}, 48},
    {{57, 60, 64}, 45},
    {{57, 60, 65}, 41},
    {{55, 59, 65}, 43},
}};

struct Note {
    int eighth;  // from the start of the loop
    int midi;
};
// Two four-bar phrases; the last note leads back to the first.
constexpr std::array<Note, 36> kMelody = {{
    {0, 76},  {2, 79},  {4, 84},  {6, 83},  {7, 81},   // C
    {8, 81},  {10, 76}, {12, 72}, {14, 74},            // Am
    {16, 77}, {18, 81}, {20, 77}, {22, 74}, {23, 76},  // Dm
    {24, 79}, {27, 74}, {28, 71}, {30, 74},            // G
    {32, 72}, {34, 76}, {36, 79}, {37, 81}, {38, 79},  // C
    {40, 76}, {42, 72}, {44, 69}, {46, 72},            // Am
    {48, 77}, {50, 76}, {52, 74}, {54, 72}, {55, 74},  // F
    {56, 71}, {58, 74}, {60, 79}, {62, 74},            // G
}};

constexpr std::array<Partial, 3> kBassTone = {{{1.0, 1.0, 0.5}, {2.0, 0.3, 0.25}, {3.0, 0.1, 0.1}}};
constexpr std::array<Partial, 4> kMalletTone = {
    {{1.0, 1.0, 0.35}, {2.0, 0.35, 0.2}, {3.0, 0.15, 0.1}, {4.0, 0.06, 0.06}}};

// A held pad note: three soft harmonics, a slow attack, held to the end of the bar, then released.
std::vector<float> PadNote(double hz, double hold) {
    constexpr std::array<double, 3> kHarmonics = {1.0, 0.25, 0.08};
    std::vector<float> grain(Frames(hold + kPadRelease * kDecaysToSilence));
    for (size_t h = 0; h < kHarmonics.size(); ++h) {
        Oscillator osc(hz * static_cast<double>(h + 1));
        for (size_t i = 0; i < grain.size(); ++i) grain[i] += static_cast<float>(kHarmonics[h]) * osc.Next();
    }
    Oscillator vibrato(kVibratoHz);
    const size_t attackFrames = Frames(kPadAttack), holdFrames = Frames(hold);
    const double fall = std::exp(-1.0 / (kPadRelease * kRate));
    double env = 0.0;
    for (size_t i = 0; i < grain.size(); ++i) {
        if (i < attackFrames) {
            env = static_cast<double>(i) / static_cast<double>(attackFrames);
        } else if (i < holdFrames) {
            env = 1.0;
        } else {
            env *= fall;
        }
        grain[i] *= static_cast<float>(env * (1.0 - kVibratoDepth * (0.5 + 0.5 * vibrato.Next())));
    }
    return grain;
}

}  // namespace

std::vector<float> MakeAmbience(Noise& noise) {
    std::vector<float> loop(Frames(kLength));
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar)];
        const double start = kBar * bar;
        for (int note : chord.notes) {
            std::vector<float> pad = PadNote(MidiToHz(note), kBar);
            for (float& s : pad) s *= static_cast<float>(kPadLevel);
            AddWrapped(loop, Frames(start), pad);
        }
        for (int beat : {0, 2}) {
            AddWrapped(loop, Frames(start + beat * kBar / 4.0),
                       StruckGrain(MidiToHz(chord.bass), kBassLevel, kBassTone, 0.004));
        }
    }
    for (const Note& n : kMelody) {
        AddWrapped(loop, Frames(n.eighth * kEighth),
                   StruckGrain(MidiToHz(n.midi), kMelodyLevel, kMalletTone, 0.003));
    }
    // Shaker: every eighth, the off-beats a little louder.
    Biquad shakerTone = Biquad::HighPass(6000.0);
    const size_t shakeFrames = Frames(0.03);
    std::vector<float> shake(shakeFrames);
    for (int e = 0; e < kBars * 8; ++e) {
        const double accent = (e % 2 == 1) ? 1.0 : 0.6;
        for (size_t i = 0; i < shakeFrames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            shake[i] = static_cast<float>(kShakerLevel * accent) * Strike(t, 0.003, 0.008) *
                       shakerTone.Process(noise.White());
        }
        AddWrapped(loop, Frames(e * kEighth), shake);
    }
    Normalise(loop, kPeak);
    return loop;
}

}  // namespace game::synth
