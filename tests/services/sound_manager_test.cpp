// Sound effects: the settings switch, the order the sources are used in, and the clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/world.h"
#include "frame/tags.h"
#include "services/audio_source_check_sfx_open.h"
#include "services/sound_manager.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;

namespace {

constexpr int kSourceCount = 4;

Sound OneSecondSound(const std::string& name, float volume = 1.0f) {
    return Sound{AudioClip::Make(name, std::vector<float>(AudioClip::kSampleRate, 0.1f)), volume};
}

struct SoundFixture {
    game_test::Sandbox sandbox;
    World world;
    SoundManager* manager = nullptr;
    Sounds* sounds = nullptr;
    AudioSource* sources[kSourceCount] = {};

    SoundFixture() {
        CreationBatch batch;
        GameObject* root = CreateObject("SoundManager");
        sounds = root->AddComponent<Sounds>();
        manager = root->AddComponent<SoundManager>();
        for (int i = 0; i < kSourceCount; ++i) {
            GameObject* child = CreateObject("Effect" + std::to_string(i), &root->GetTransform());
            sources[i] = child->AddComponent<AudioSource>();
            manager->effectsSource.emplace_back(sources[i]);
        }
    }
};

}  // namespace

TEST(SoundManager, WithSoundEffectsOffPlayEffectLeavesEverySourceUntouched) {
    SoundFixture f;
    Prefs::SetInt(Key::isSoundEffectsOpen, 0);
    f.manager->PlayEffect(OneSecondSound("cash"));
    for (int i = 0; i < kSourceCount; ++i) {
        EXPECT_FALSE(f.sources[i]->IsPlaying()) << "source " << i;
        EXPECT_EQ(f.sources[i]->clip, nullptr) << "source " << i << " got a clip";
        EXPECT_EQ(f.manager->effectsSource[static_cast<size_t>(i)].Get(), f.sources[i])
            << "the order changed";
    }
}

TEST(SoundManager, WithFourSourcesTheFifthEffectAtOnceRestartsTheMostRecentlyStartedSource) {
    SoundFixture f;
    std::vector<Sound> effects;
    for (int i = 0; i < 5; ++i)
        effects.push_back(OneSecondSound("effect" + std::to_string(i), 0.2f * (i + 1)));
    for (const Sound& s : effects) f.manager->PlayEffect(s);

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f.sources[i]->IsPlaying());
        EXPECT_EQ(f.sources[i]->clip, effects[static_cast<size_t>(i)].clip) << "source " << i << " was cut";
    }
    EXPECT_TRUE(f.sources[3]->IsPlaying());
    EXPECT_EQ(f.sources[3]->clip, effects[4].clip) << "the fifth effect belongs on the newest source";
    EXPECT_FLOAT_EQ(f.sources[3]->volume, effects[4].volume);
}

TEST(SoundManager, IdleSourcesAreUsedInTurnNotAlwaysTheFirst) {
    SoundFixture f;
    const Sound first = OneSecondSound("first");
    const Sound second = OneSecondSound("second");
    f.manager->PlayEffect(first);
    f.manager->PlayEffect(second);
    for (int i = 0; i < 61; ++i) f.world.Step(kFrame);  // both one-second clips have ended
    ASSERT_FALSE(f.sources[0]->IsPlaying());

    const Sound third = OneSecondSound("third");
    f.manager->PlayEffect(third);
    EXPECT_EQ(f.sources[2]->clip, third.clip) << "the source idle longest is taken";
    EXPECT_EQ(f.sources[0]->clip, first.clip);
}

TEST(SoundManager, ASourceThatIsGoneIsPassedOver) {
    SoundFixture f;
    Destroy(&f.sources[0]->GetGameObject());
    f.world.Step(kFrame);
    const Sound s = OneSecondSound("cash");
    f.manager->PlayEffect(s);
    EXPECT_EQ(f.sources[1]->clip, s.clip);
}

TEST(Sounds, EmptyClipsAreSynthesisedByTheirNameAndSceneClipsStay) {
    game_test::Sandbox sandbox;
    World world;
    const Sound own = OneSecondSound("authored cash");
    Sounds* sounds = nullptr;
    {
        CreationBatch batch;
        sounds = CreateObject("Sounds")->AddComponent<Sounds>();
        sounds->cash = own;
    }
    EXPECT_EQ(sounds->cash.clip, own.clip);
    EXPECT_EQ(sounds->coin.clip, Synth::Clip("coin"));
    EXPECT_EQ(sounds->uiClick.clip, Synth::Clip("uiClick"));
    EXPECT_NE(sounds->newPlateToTray.clip, nullptr);
}

TEST(AudioSource_CheckSFXOpen, TheSourceIsEnabledOnActivationExactlyWhenEffectsAreOn) {
    game_test::Sandbox sandbox;
    World world;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    {
        CreationBatch batch;
        object = CreateObject("Chatter");
        source = object->AddComponent<AudioSource>();
        object->AddComponent<AudioSource_CheckSFXOpen>()->audioSource = source;
        object->SetActive(false);
    }
    Prefs::SetInt(Key::isSoundEffectsOpen, 0);
    object->SetActive(true);
    EXPECT_FALSE(source->Enabled());

    Prefs::SetInt(Key::isSoundEffectsOpen, 1);
    EXPECT_FALSE(source->Enabled()) << "the switch applies on the next activation, not at once";
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->Enabled());
}
