// The mixer, pulled by hand the way the device thread pulls it.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/audio/mixer.h"

using namespace engine;

namespace {

// Calls the mixer directly, with no device or thread, and compares the samples it writes with sums
// worked out by hand. Publish hands over the full set of voices for a game frame and Mix then
// renders the next buffer from them, so the order of the two calls in a test stands for the order
// of game frames and device pulls. Constant clips make levels readable and ramp clips make
// positions readable. Output is interleaved, so frame f begins at index f * kChannels.
constexpr int kChannels = 2;

AudioClipPtr Constant(float value, size_t frames) {
    return AudioClip::Make("constant", std::vector<float>(frames, value));
}

// Samples 0, 1, 2, ... / 1000: a cursor shows up as the value it reads.
AudioClipPtr Ramp(size_t frames) {
    std::vector<float> samples(frames);
    // Sample 240 holds 0.240, so an output value names the clip position it came from, provided
    // the voice is at full volume and alone.
    for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / 1000.0f;
    return AudioClip::Make("ramp", std::move(samples));
}

// The buffer starts at -9, far outside full scale, so a sample that Mix left unwritten or merely
// added to fails the checks.
std::vector<float> Pull(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames * kChannels), -9.0f);
    mixer.Mix(out.data(), frames, kChannels);
    return out;
}

// The play id tells the mixer whether a voice is the same playback as before or a new one. The
// time is in seconds.
Mixer::Voice VoiceOf(uint64_t id, AudioClipPtr clip, float volume = 1.0f, bool loop = false,
                     double time = 0.0) {
    Mixer::Voice v;
    v.playId = id;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    v.time = time;
    return v;
}

TEST(Mixer, SumsVoicesWithTheirVolumesAndTheMasterIntoEveryChannel) {
    Mixer mixer;
    // 0.5 * 0.5 + 0.2 * 1.0 = 0.45, and half of that once the master is at 0.5.
    const std::array voices = {VoiceOf(1, Constant(0.5f, 4800), 0.5f),
                               VoiceOf(2, Constant(0.2f, 4800), 1.0f)};
    mixer.Publish(voices);
    std::vector<float> out = Pull(mixer, 64);
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.45f);

    mixer.SetMasterVolume(0.5f);
    out = Pull(mixer, 64);
    // All 64 frames are checked, so the master volume applies from the first sample, without the
    // ramp that a voice's own volume gets.
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.225f);
}

TEST(Mixer, ClampsAnOverloadedMixToFullScale) {
    Mixer mixer;
    // The sum is 0.8 + 0.8 - 0.1 = 1.5. The negative voice comes last on purpose of order:
    // clamping after each voice would give 1.0 - 0.1 = 0.9, so only a clamp on the finished sum
    // passes.
    const std::array voices = {VoiceOf(1, Constant(0.8f, 480)), VoiceOf(2, Constant(0.8f, 480)),
                               VoiceOf(3, Constant(-0.1f, 480))};
    mixer.Publish(voices);
    for (float s : Pull(mixer, 32)) ASSERT_FLOAT_EQ(s, 1.0f);
}

TEST(Mixer, KeepsItsCursorAcrossPublishesAndRestartsOnANewPlayId) {
    Mixer mixer;
    AudioClipPtr ramp = Ramp(1000);
    mixer.Publish(std::array{VoiceOf(7, ramp)});
    Pull(mixer, 100);
    mixer.Publish(std::array{VoiceOf(7, ramp)});  // the next frame: same voice
    // The second publish again said time 0, yet sample 100 comes next: for a known id the mixer's
    // own cursor counts, not the published time.
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.100f) << "a continuing voice goes on from where it was";

    mixer.Publish(std::array{VoiceOf(8, ramp)});  // Play again: a new id
    Pull(mixer, Mixer::kReleaseFrames);           // the old voice fades out meanwhile
    mixer.Publish(std::array{VoiceOf(8, ramp)});
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], static_cast<float>(Mixer::kReleaseFrames) / 1000.0f)
        << "the restarted voice began at sample 0";
    // The old voice with id 7 has finished its fade and no longer takes a place.
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
}

TEST(Mixer, ANewVoiceStartsWhereTheGameClockSaysAndLoopsWrap) {
    Mixer mixer;
    AudioClipPtr ramp = Ramp(480);  // 10 ms
    // 25 ms into a looping 10 ms clip: sample 240.
    mixer.Publish(std::array{VoiceOf(1, ramp, 1.0f, true, 0.025)});
    // 0.025 s is 1200 samples, and 1200 modulo 480 is 240. From there 240 frames are left before
    // the wrap, so output frame 240 reads sample 0 and frame 245 reads sample 5.
    const std::vector<float> out = Pull(mixer, 480);
    EXPECT_FLOAT_EQ(out[0], 0.240f);
    EXPECT_FLOAT_EQ(out[(480 - 240) * kChannels], 0.0f) << "wrapped to the start";
    EXPECT_FLOAT_EQ(out[(480 - 240 + 5) * kChannels], 0.005f);
}

TEST(Mixer, AOneShotThatRunsOutIsSilentAfterItsLastSample) {
    Mixer mixer;
    mixer.Publish(std::array{VoiceOf(1, Constant(0.5f, 10))});
    const std::vector<float> out = Pull(mixer, 20);
    // Frame 9 is the last of ten and still at full level: running out brings no fade, unlike being
    // stopped.
    EXPECT_FLOAT_EQ(out[9 * kChannels], 0.5f);
    for (size_t i = 10 * kChannels; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.0f);
}

TEST(Mixer, AStoppedVoiceFadesOutAndItsClipIsReleasedOnTheGameThread) {
    Mixer mixer;
    AudioClipPtr clip = Constant(0.5f, 48000);
    mixer.Publish(std::array{VoiceOf(1, clip)});
    Pull(mixer, 16);
    mixer.Publish({});  // the source stopped
    const std::vector<float> fade = Pull(mixer, Mixer::kReleaseFrames + 16);
    EXPECT_GT(fade[0], 0.49f) << "no step down at the stop";
    for (size_t f = 1; f < static_cast<size_t>(Mixer::kReleaseFrames); ++f) {
        ASSERT_LE(fade[f * kChannels], fade[(f - 1) * kChannels]) << "the fade only falls";
    }
    for (size_t i = Mixer::kReleaseFrames * kChannels; i < fade.size(); ++i) ASSERT_FLOAT_EQ(fade[i], 0.0f);
    // The test holds one reference, so a count above 1 is the mixer's. Mix does not drop it even
    // when the fade is over, which keeps the freeing of sample memory off the device thread; the
    // next Publish lets go.
    EXPECT_GT(clip.use_count(), 1) << "the mixer still holds the clip until the game publishes again";
    mixer.Publish({});
    EXPECT_EQ(clip.use_count(), 1);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(Mixer, VolumeChangesRampAcrossOneBufferAndBadVolumesAreSilence) {
    Mixer mixer;
    AudioClipPtr clip = Constant(1.0f, 48000);
    mixer.Publish(std::array{VoiceOf(1, clip, 0.0f)});
    // No buffer is pulled between the two publishes, so the ramp begins at the first volume, 0,
    // and reaches 1 over the next 100 frames. Frame k has gain (k + 1) / 100: 0.01 at the first,
    // 0.50 at frame 49, 1.0 at the last.
    mixer.Publish(std::array{VoiceOf(1, clip, 1.0f)});
    const std::vector<float> ramp = Pull(mixer, 100);
    EXPECT_NEAR(ramp[0], 0.01f, 1e-6f);
    EXPECT_NEAR(ramp[99 * kChannels], 1.0f, 1e-6f);
    EXPECT_LT(ramp[49 * kChannels], 0.6f);

    Mixer fresh;
    // NaN would spread through the sum to every other voice, so it has to count as volume 0.
    fresh.Publish(std::array{VoiceOf(2, clip, std::numeric_limits<float>::quiet_NaN())});
    for (float s : Pull(fresh, 32)) ASSERT_FLOAT_EQ(s, 0.0f);
}

TEST(Mixer, IgnoresVoicesBeyondItsCapacity) {
    Mixer mixer;
    // Quiet enough that the sum of all voices stays below the clamp; at full scale, extra voices
    // could not be told from dropped ones.
    AudioClipPtr clip = Constant(0.001f, 4800);
    std::vector<Mixer::Voice> voices;
    for (uint64_t i = 0; i < Mixer::kMaxVoices + 10; ++i) voices.push_back(VoiceOf(i + 1, clip));
    mixer.Publish(voices);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_NEAR(Pull(mixer, 1)[0], 0.001f * Mixer::kMaxVoices, 1e-5f);
}

}  // namespace
