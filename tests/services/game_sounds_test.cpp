// The game's sounds: every clip exists, sounds, stays within level, comes out the same every time,
// and loops meet themselves without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "services/game_sounds.h"

using namespace engine;
using game::GameSound;

namespace {

struct Level {
    float peak = 0.0f;
    double rms = 0.0;
    float largestStep = 0.0f;  // between neighbouring samples
    bool finite = true;
};

Level Measure(const AudioClip& clip) {
    Level l;
    double sum = 0.0;
    const auto& s = clip.Samples();
    for (size_t i = 0; i < s.size(); ++i) {
        l.finite = l.finite && std::isfinite(s[i]);
        l.peak = std::max(l.peak, std::fabs(s[i]));
        sum += static_cast<double>(s[i]) * s[i];
        if (i > 0) l.largestStep = std::max(l.largestStep, std::fabs(s[i] - s[i - 1]));
    }
    l.rms = s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
    return l;
}

class SynthClip : public ::testing::TestWithParam<std::string_view> {
  protected:
    void SetUp() override { game::RegisterGameSounds(); }
};

std::vector<std::string_view> GameSoundNames() {
    std::vector<std::string_view> names;
    for (const GameSound& sound : game::GameSounds()) names.push_back(sound.name);
    return names;
}

TEST_P(SynthClip, IsAudibleWithinLevelAndDeterministic) {
    const std::string_view name = GetParam();
    AudioClipPtr clip = Synth::Make(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), name);
    ASSERT_GT(clip->SampleCount(), 0u);
    const Level level = Measure(*clip);
    EXPECT_TRUE(level.finite);
    EXPECT_LE(level.peak, Synth::kMaxPeak) << "too loud";
    EXPECT_GE(level.peak, 0.3f) << "too quiet to hear over the room";
    EXPECT_GT(level.rms, 0.01) << "effectively silent";

    // The game's generator is neither read nor moved by a build.
    Random::Seed(42);
    const uint32_t expected = Random::NextU32();
    Random::Seed(42);
    AudioClipPtr again = Synth::Make(name);
    EXPECT_EQ(Random::NextU32(), expected);
    EXPECT_EQ(again->Samples(), clip->Samples()) << "two builds differ";

    const auto& s = clip->Samples();
    if (Synth::IsLoop(name)) {
        // Played with loop on, the last sample runs into the first: the step there must look like
        // any other step of the clip, not a cut.
        EXPECT_LE(std::fabs(s.front() - s.back()), level.largestStep) << "the loop seam clicks";
    } else {
        EXPECT_NEAR(s.back(), 0.0f, 1e-3f) << "a one-shot must end at rest";
        EXPECT_NEAR(s.front(), 0.0f, 0.05f) << "a one-shot must not start on a jump";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SynthClip, ::testing::ValuesIn(GameSoundNames()),
                         [](const auto& param) { return std::string(param.param); });

TEST(GameSounds, RegistersEveryClipTheGameAsksFor) {
    game::RegisterGameSounds();
    game::RegisterGameSounds();
    EXPECT_EQ(Synth::Names().size(), game::GameSounds().size()) << "registering twice adds nothing";
    for (std::string_view name :
         {"cash", "coin", "furniturePlaced", "newFoodToPlate", "newPlateToTray", "uiClick", "bell",
          "doorBell", "chime", "chatter", "ambience", "sizzle", "boil", "water"}) {
        EXPECT_TRUE(Synth::Has(name)) << name;
    }
    for (std::string_view loop : {"chatter", "ambience", "sizzle", "boil", "water"}) {
        EXPECT_TRUE(Synth::IsLoop(loop)) << loop;
    }
    EXPECT_FALSE(Synth::IsLoop("bell"));
}

TEST(GameSounds, LengthsFitWhatTheSoundsAreFor) {
    game::RegisterGameSounds();
    struct Case {
        std::string_view name;
        double minSeconds, maxSeconds;
    };
    for (const Case& c : {Case{"uiClick", 0.01, 0.1}, Case{"bell", 1.1, 1.6}, Case{"chatter", 3.5, 4.5},
                          Case{"ambience", 15.9, 16.1}, Case{"doorBell", 1.0, 2.5}}) {
        const double length = Synth::Clip(c.name)->Length();
        EXPECT_GE(length, c.minSeconds) << c.name;
        EXPECT_LE(length, c.maxSeconds) << c.name;
    }
}

TEST(GameSounds, AreCachedByName) {
    game::RegisterGameSounds();
    AudioClipPtr first = Synth::Clip("coin");
    EXPECT_EQ(Synth::Clip("coin"), first) << "one clip shared by every source";
    Synth::ClearCache();
    EXPECT_NE(Synth::Clip("coin"), first);
    EXPECT_EQ(Synth::Clip("coin")->Samples(), first->Samples());
}

// The bell decays: its last tenth is far quieter than its first.
TEST(GameSounds, TheCounterBellRingsOutOverAboutASecond) {
    game::RegisterGameSounds();
    AudioClipPtr bell = Synth::Clip("bell");
    const auto& s = bell->Samples();
    auto rmsOf = [&](double from, double to) {
        const auto a = static_cast<size_t>(from * AudioClip::kSampleRate);
        const auto b = static_cast<size_t>(to * AudioClip::kSampleRate);
        double sum = 0.0;
        for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
        return std::sqrt(sum / static_cast<double>(b - a));
    };
    const double start = rmsOf(0.0, 0.1), at1s = rmsOf(1.0, 1.1);
    EXPECT_GT(start, 0.1);
    EXPECT_LT(at1s, start * 0.05) << "still ringing loudly after a second";
    EXPECT_GT(at1s, start * 0.001) << "gone well before the second is up";
}

}  // namespace
