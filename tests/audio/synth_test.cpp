// The synthesiser's registry: clips are built from registered recipes by name, cached, rebuilt when
// a recipe is replaced, and an unknown name is refused with a warning.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/synth.h"
#include "engine/audio/synth_dsp.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Quiet and Loud differ in length, samples and loop flag, so a clip's sample count alone tells
// which recipe built it. The first test registers both in turn under one name and follows the clip
// through lookup, caching and replacement, while the second asks for a name that was not
// registered. Loud draws on the noise it is handed, which lets the test compare two separate
// builds sample by sample.
std::vector<float> Quiet(synth::Noise&) {
    return std::vector<float>(100, 0.25f);
}
std::vector<float> Loud(synth::Noise& noise) {
    std::vector<float> out(50);
    for (float& s : out) s = noise.White() * 0.5f;
    return out;
}

}  // namespace

TEST(Synth, BuildsRegisteredRecipesByNameCachesThemAndRebuildsAReplacedOne) {
    Synth::Register("registry-test", Quiet, true);
    ASSERT_TRUE(Synth::Has("registry-test"));
    EXPECT_TRUE(Synth::IsLoop("registry-test"));
    AudioClipPtr first = Synth::Clip("registry-test");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->SampleCount(), 100u);
    EXPECT_EQ(Synth::Clip("registry-test"), first) << "one clip shared by every source";

    Synth::Register("registry-test", Loud, false);
    EXPECT_FALSE(Synth::IsLoop("registry-test"));
    AudioClipPtr replaced = Synth::Clip("registry-test");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->SampleCount(), 50u) << "a replaced recipe must not serve the old cached clip";
    // Make and Clip are compared by their samples, not by pointer. Loud takes 50 values from the
    // noise, so the buffers match only if both builds start the noise from the same state.
    EXPECT_EQ(Synth::Make("registry-test")->Samples(), replaced->Samples()) << "noise is seeded by the name";
    int named = 0;
    for (std::string_view name : Synth::Names()) named += name == "registry-test";
    EXPECT_EQ(named, 1);
}

TEST(Synth, RefusesAnUnknownNameWithAWarning) {
    // Created before the lookups, so that the warning they log falls within the capture.
    LogCapture log;
    EXPECT_FALSE(Synth::Has("trumpet"));
    EXPECT_EQ(Synth::Clip("trumpet"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "trumpet"));
}
