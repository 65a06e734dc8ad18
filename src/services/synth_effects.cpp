// One-shot sounds: clicks, coins, the register, thuds, pops, clinks and bells.
//
// [SECTION] uiClick   [SECTION] coin   [SECTION] cash   [SECTION] furniturePlaced
// [SECTION] newFoodToPlate   [SECTION] newPlateToTray   [SECTION] bell, doorBell, chime
#include <array>
#include <cmath>

#include "services/synth_clips.h"

namespace game::synth {

using namespace engine::synth;

namespace {

constexpr double kTailFade = 0.005;  // seconds brought to 0 at the end of every one-shot

// A short burst of filtered noise: the attack transient of knocks, clicks and drawers.
void AddNoiseBurst(std::vector<float>& out, Noise& noise, double start, double amplitude, double decay,
                   Biquad filter) {
    const size_t begin = Frames(start);
    const size_t length = Frames(decay * kDecaysToSilence);
    for (size_t i = 0; i < length && begin + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[begin + i] +=
            static_cast<float>(amplitude) * Strike(t, 0.0005, decay) * filter.Process(noise.White());
    }
}

// A sine whose pitch glides exponentially from `from` to `to` Hz over `glide` seconds: thuds fall,
// pops rise.
void AddGlide(std::vector<float>& out, double start, double from, double to, double glide, double amplitude,
              double attack, double decay) {
    const size_t begin = Frames(start);
    const size_t length = Frames(attack + decay * kDecaysToSilence);
    double phase = 0.0;
    for (size_t i = 0; i < length && begin + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = std::min(1.0, t / glide);
        const double f = from * std::pow(to / from, k);
        phase += kTwoPi * f / kRate;
        out[begin + i] += static_cast<float>(amplitude * std::sin(phase)) * Strike(t, attack, decay);
    }
}

std::vector<float> Finish(std::vector<float> out, float peak) {
    Normalise(out, peak);
    FadeOutTail(out, kTailFade);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] uiClick
// A dry tick: a 3.2 kHz blip on a high-passed noise transient, 40 ms in all.
std::vector<float> MakeUiClick(Noise& noise) {
    constexpr double kLength = 0.04, kToneHz = 3200.0, kToneDecay = 0.004, kNoiseDecay = 0.002;
    constexpr float kPeak = 0.5f;
    std::vector<float> out(Frames(kLength));
    constexpr std::array<Partial, 1> kTone = {{{1.0, 1.0, kToneDecay}}};
    AddStruck(out, 0.0, kToneHz, 0.6, kTone, 0.0005);
    AddNoiseBurst(out, noise, 0.0, 0.5, kNoiseDecay, Biquad::HighPass(2000.0));
    return Finish(std::move(out), kPeak);
}

// ---------------------------------------------------------------- [SECTION] coin
// Two bright tones a fourth apart, the second ringing on (B6 then E7), with a metallic overtone.
std::vector<float> MakeCoin(Noise& noise) {
    constexpr double kLength = 0.6, kFirstHz = 1975.5, kSecondHz = 2637.0, kSecondAt = 0.075;
    constexpr float kPeak = 0.6f;
    constexpr std::array<Partial, 2> kFirst = {{{1.0, 1.0, 0.035}, {2.76, 0.25, 0.02}}};
    constexpr std::array<Partial, 3> kSecond = {{{1.0, 1.0, 0.16}, {2.0, 0.2, 0.07}, {2.76, 0.3, 0.05}}};
    std::vector<float> out(Frames(kLength));
    AddStruck(out, 0.0, kFirstHz, 0.8, kFirst);
    AddStruck(out, kSecondAt, kSecondHz, 1.0, kSecond);
    AddNoiseBurst(out, noise, 0.0, 0.15, 0.001, Biquad::HighPass(5000.0));
    return Finish(std::move(out), kPeak);
}

// ---------------------------------------------------------------- [SECTION] cash
// The register: the drawer rolls out (a ratchet of noise clicks), knocks against its stop, and
// the bell rings over it.
std::vector<float> MakeCash(Noise& noise) {
    constexpr double kLength = 1.1;
    constexpr double kRatchetEnd = 0.16, kRatchetStep = 0.011;  // seconds: drawer roll, one click each
    constexpr double kStopAt = 0.17, kDingAt = 0.05, kDingHz = 2350.0;
    constexpr float kPeak = 0.7f;
    constexpr std::array<Partial, 4> kDing = {
        {{1.0, 1.0, 0.28}, {2.0, 0.35, 0.16}, {3.0, 0.18, 0.09}, {4.2, 0.12, 0.05}}};
    std::vector<float> out(Frames(kLength));
    for (double t = 0.0; t < kRatchetEnd; t += kRatchetStep) {
        const double louder = 0.5 + 0.5 * t / kRatchetEnd;  // the drawer speeds up as it opens
        AddNoiseBurst(out, noise, t, 0.35 * louder, 0.0025, Biquad::BandPass(1800.0, 2.0));
    }
    AddGlide(out, kStopAt, 140.0, 70.0, 0.05, 0.6, 0.002, 0.05);
    AddNoiseBurst(out, noise, kStopAt, 0.4, 0.012, Biquad::BandPass(700.0, 1.2));
    AddStruck(out, kDingAt, kDingHz, 0.7, kDing);
    return Finish(std::move(out), kPeak);
}

// ---------------------------------------------------------------- [SECTION] furniturePlaced
// A soft thud: a low sine falling from 110 to 55 Hz with a muffled knock of wood.
std::vector<float> MakeFurniturePlaced(Noise& noise) {
    constexpr double kLength = 0.45;
    constexpr float kPeak = 0.6f;
    std::vector<float> out(Frames(kLength));
    AddGlide(out, 0.0, 110.0, 55.0, 0.1, 1.0, 0.003, 0.09);
    AddNoiseBurst(out, noise, 0.0, 0.5, 0.03, Biquad::LowPass(400.0));
    AddNoiseBurst(out, noise, 0.002, 0.2, 0.015, Biquad::BandPass(900.0, 1.5));
    return Finish(std::move(out), kPeak);
}

// ---------------------------------------------------------------- [SECTION] newFoodToPlate
// A soft pop: a rising blip from 260 to 620 Hz, 180 ms.
std::vector<float> MakeNewFoodToPlate(Noise& noise) {
    constexpr double kLength = 0.18;
    constexpr float kPeak = 0.55f;
    std::vector<float> out(Frames(kLength));
    AddGlide(out, 0.0, 260.0, 620.0, 0.05, 1.0, 0.002, 0.035);
    AddNoiseBurst(out, noise, 0.0, 0.1, 0.004, Biquad::LowPass(1500.0));
    return Finish(std::move(out), kPeak);
}

// ---------------------------------------------------------------- [SECTION] newPlateToTray
// Ceramic clink: inharmonic high partials that die fast, struck twice as the plate settles.
std::vector<float> MakeNewPlateToTray(Noise& noise) {
    constexpr double kLength = 0.45, kClinkHz = 2700.0, kSettleAt = 0.065, kSettleDetune = 1.012;
    constexpr float kPeak = 0.6f;
    constexpr std::array<Partial, 4> kClink = {
        {{1.0, 1.0, 0.09}, {1.59, 0.6, 0.07}, {2.28, 0.4, 0.05}, {2.89, 0.2, 0.03}}};
    std::vector<float> out(Frames(kLength));
    AddStruck(out, 0.0, kClinkHz, 1.0, kClink, 0.0005);
    AddStruck(out, kSettleAt, kClinkHz * kSettleDetune, 0.4, kClink, 0.0005);
    AddNoiseBurst(out, noise, 0.0, 0.3, 0.001, Biquad::HighPass(4000.0));
    return Finish(std::move(out), kPeak);
}

// ---------------------------------------------------------------- [SECTION] bell, doorBell, chime
// Brass counter bell: a dome's inharmonic partials, two of them slightly detuned so the ring
// shimmers; gone in about 1.2 s (the fundamental is 37 dB down by then).
std::vector<float> MakeBell(Noise& noise) {
    constexpr double kLength = 1.4, kBellHz = 2090.0;
    constexpr float kPeak = 0.7f;
    constexpr std::array<Partial, 6> kDome = {{{1.0, 1.0, 0.32},
                                               {1.004, 0.6, 0.3},
                                               {2.03, 0.5, 0.2},
                                               {2.76, 0.35, 0.16},
                                               {4.1, 0.2, 0.1},
                                               {5.4, 0.12, 0.07}}};
    std::vector<float> out(Frames(kLength));
    AddStruck(out, 0.0, kBellHz, 1.0, kDome, 0.001);
    AddNoiseBurst(out, noise, 0.0, 0.25, 0.0015, Biquad::HighPass(3000.0));
    FadeOutTail(out, 0.2);
    return Finish(std::move(out), kPeak);
}

// The door chime: two tubular notes falling a major third, E5 then C5.
std::vector<float> MakeDoorBell(Noise& noise) {
    constexpr double kLength = 1.8, kHighHz = 659.25, kLowHz = 523.25, kLowAt = 0.5;
    constexpr float kPeak = 0.7f;
    constexpr std::array<Partial, 4> kTube = {
        {{1.0, 1.0, 0.6}, {2.0, 0.35, 0.3}, {3.0, 0.15, 0.2}, {4.16, 0.08, 0.1}}};
    std::vector<float> out(Frames(kLength));
    AddStruck(out, 0.0, kHighHz, 1.0, kTube, 0.003);
    AddStruck(out, kLowAt, kLowHz, 1.0, kTube, 0.003);
    AddNoiseBurst(out, noise, 0.0, 0.05, 0.002, Biquad::BandPass(2500.0, 1.0));
    FadeOutTail(out, 0.25);
    return Finish(std::move(out), kPeak);
}

// A light rising arpeggio, G5 C6 E6: rewards and level-ups.
std::vector<float> MakeChime(Noise& noise) {
    constexpr double kLength = 1.4, kStep = 0.12;  // seconds between notes
    constexpr std::array<double, 3> kNotesHz = {783.99, 1046.5, 1318.5};
    constexpr float kPeak = 0.6f;
    constexpr std::array<Partial, 3> kTone = {{{1.0, 1.0, 0.45}, {2.0, 0.25, 0.2}, {3.0, 0.08, 0.1}}};
    std::vector<float> out(Frames(kLength));
    for (size_t i = 0; i < kNotesHz.size(); ++i) {
        AddStruck(out, kStep * static_cast<double>(i), kNotesHz[i], 1.0, kTone, 0.002);
    }
    AddNoiseBurst(out, noise, 0.0, 0.04, 0.001, Biquad::HighPass(6000.0));
    FadeOutTail(out, 0.2);
    return Finish(std::move(out), kPeak);
}

}  // namespace game::synth
