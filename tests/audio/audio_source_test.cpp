// Sources step by frames: one-shots end after their clip's length, loops go on, disabled sources
// stay silent, and the timeline is the same with or without a sound device.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Drives audio sources with fixed 1/60 s world steps and checks when each one counts as playing,
// so a clip's length turns into an exact number of frames. The first group of tests plays clips in
// a world on which no device is opened: Play starts a source, the steps move its time on, and its
// end, a disable or a destroy takes it out of the playing count. The second group opens a device
// through an environment variable and compares whole timelines, so it has to put that variable
// back after each test.
constexpr float kFrame = 1.0f / 60.0f;

// The sample count sets the length: seconds times the sample rate, cut to a whole number. The
// constant 0.25 does not matter here, since these tests look at time and state, not at sound.
AudioClipPtr ClipOfSeconds(double seconds) {
    return AudioClip::Make("test",
                           std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    World world;

    // Each call makes its own object, so a test can hide or destroy one speaker without touching
    // the others. The world owns the object; the returned pointer is good only until that object
    // or component is destroyed.
    AudioSource* MakeSource(double seconds, bool loop = false) {
        GameObject* go = world.CreateObject("Speaker");
        auto* source = go->AddComponent<AudioSource>();
        source->clip = ClipOfSeconds(seconds);
        source->loop = loop;
        return source;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(AudioSourceTest, OneShotReportsNotPlayingOnceItsLengthHasPassed) {
    AudioSource* source = MakeSource(1.0);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Play alone moves no time; only a world step does.
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    Frames(59);
    EXPECT_TRUE(source->IsPlaying()) << "a 1 s clip is still playing after 59 frames";
    EXPECT_NEAR(source->Time(), 59.0f / 60.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying()) << "a 1 s clip ends on the 60th frame";
    // A finished one-shot reads 0 again, not its length, so Time cannot tell an ended source from
    // one just started; IsPlaying must be asked too.
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(AudioSystem::Of(world).PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlaybackRunsOnUnscaledTimeSoAPausedGameStillFinishesItsSounds) {
    AudioSource* source = MakeSource(0.5);
    // The time scale is static and outlives this test's world, so it is set back to 1 at the end.
    // The check in between is an EXPECT, which does not return early, so the reset is reached even
    // when it fails.
    Time::SetTimeScale(0.0f);
    source->Play();
    // 30 steps of 1/60 s are the full 0.5 s of the clip.
    Frames(30);
    EXPECT_FALSE(source->IsPlaying()) << "time scale 0 must not hold a sound forever";
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndWrapsItsTime) {
    AudioSource* source = MakeSource(0.5, true);
    source->Play();
    for (int frame = 1; frame <= 150; ++frame) {
        world.Step(kFrame);
        ASSERT_TRUE(source->IsPlaying()) << "frame " << frame;
        ASSERT_GE(source->Time(), 0.0f);
        // The upper bound is strict: on the step that reaches 0.5 s the time must already have
        // wrapped, not read 0.5 for one frame.
        ASSERT_LT(source->Time(), 0.5f);
    }
    EXPECT_NEAR(source->Time(), 0.0f, 1e-3f) << "150 frames are exactly five passes of 0.5 s";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

// Without a device a loop's samples are never made (the ambience is the longest build of a
// headless run), while a one-shot made on first use still ends at its own length.
TEST_F(AudioSourceTest, WithoutADeviceALoopMadeOnFirstUseIsNeverMadeAndAOneShotStillEnds) {
    // Counts how often sample data is built, over both clips. The clips' builders keep a reference
    // to this local, so it must outlive any call that makes their samples.
    int builds = 0;
    auto lazy = [&builds](double seconds) {
        return AudioClip::MakeOnFirstUse("lazy", [&builds, seconds] {
            ++builds;
            return std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f);
        });
    };
    AudioSource* loop = MakeSource(0.5, true);
    // Replaces the ready-made clip from MakeSource before Play, so the source never plays samples
    // that already exist.
    loop->clip = lazy(0.5);
    loop->Play();
    Frames(120);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_FALSE(loop->clip->IsMade()) << "a silent loop needs no samples";
    EXPECT_EQ(builds, 0);

    AudioSource* shot = MakeSource(0.5);
    shot->clip = lazy(0.5);
    shot->Play();
    // Still 1 in total: this build is the one-shot's, and the loop has played for 120 frames
    // without one.
    EXPECT_EQ(builds, 1) << "a one-shot is made when played: its length ends it";
    Frames(29);
    EXPECT_TRUE(shot->IsPlaying());
    Frames(1);
    EXPECT_FALSE(shot->IsPlaying()) << "a 0.5 s one-shot ends on the 30th frame";

    (void)loop->clip->Length();  // made at last: the loop wraps from then on
    // The loop has now run 120 + 29 + 1 + 1 = 151 frames, about 2.52 s, so a time below 0.5 s
    // shows that it was wrapped by the length now known.
    Frames(1);
    EXPECT_LT(loop->Time(), 0.5f);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(builds, 2) << "each clip is made once";
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource* source = MakeSource(1.0);
    source->Play();
    // 45 frames leave only 15 of the clip's 60. The 59 frames after the second Play would run well
    // past the end if it had merely gone on.
    Frames(45);
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    Frames(59);
    EXPECT_TRUE(source->IsPlaying()) << "the restart gets the full second again";
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

// Starts overlap and the lengths are out of order, so a source that took another's clock or length
// would stop on the wrong frame. The expected last frames are 14, 60, 31 and 47, all inside the 81
// steps of the loop.
TEST_F(AudioSourceTest, FourSourcesStartedInOrderEachStopAtTheirOwnLength) {
    struct Case {
        double seconds;
        int startFrame;
    };
    constexpr std::array<Case, 4> kCases = {{{0.25, 0}, {1.0, 1}, {0.5, 2}, {0.75, 3}}};
    std::array<AudioSource*, 4> sources{};
    // -1 means not stopped yet; the first silent frame is stored and later ones do not overwrite
    // it.
    std::array<int, 4> stoppedOn{-1, -1, -1, -1};
    for (size_t i = 0; i < kCases.size(); ++i) sources[i] = MakeSource(kCases[i].seconds);

    for (int frame = 0; frame <= 80; ++frame) {
        for (size_t i = 0; i < kCases.size(); ++i) {
            if (kCases[i].startFrame == frame) sources[i]->Play();
        }
        world.Step(kFrame);
        // Frame 3 is the first on which all four have been started, and the shortest runs until
        // frame 14.
        if (frame == 3) {
            for (size_t i = 0; i < kCases.size(); ++i) EXPECT_TRUE(sources[i]->IsPlaying()) << "source " << i;
        }
        for (size_t i = 0; i < kCases.size(); ++i) {
            // Without the start frame test, a source still waiting for its Play would be recorded
            // as stopped on frame 0.
            if (frame >= kCases[i].startFrame && stoppedOn[i] < 0 && !sources[i]->IsPlaying())
                stoppedOn[i] = frame;
        }
    }
    for (size_t i = 0; i < kCases.size(); ++i) {
        // Adding 0.5 before the cut rounds to the nearest frame: 0.75 s gives 45.5, cut to 45.
        const int lengthFrames = static_cast<int>(kCases[i].seconds * 60.0 + 0.5);
        // Played just before step `start`: that step is its first frame, and it is over after
        // `length` steps, the last of which is start + length - 1.
        EXPECT_EQ(stoppedOn[i], kCases[i].startFrame + lengthFrames - 1)
            << "source " << i << " of " << kCases[i].seconds << " s";
    }
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesAreSilentAndTheWorldRunsOn) {
    AudioSource* disabled = MakeSource(1.0);
    disabled->SetEnabled(false);
    disabled->Play();
    EXPECT_FALSE(disabled->IsPlaying()) << "Play on a disabled source does nothing";

    AudioSource* hidden = MakeSource(1.0);
    // Here the component stays enabled and its object is inactive; either one is enough to make
    // Play do nothing.
    hidden->GetGameObject().SetActive(false);
    hidden->Play();
    EXPECT_FALSE(hidden->IsPlaying());

    // A loop never ends by itself, so only SetEnabled can be what silences it.
    AudioSource* playing = MakeSource(1.0, true);
    playing->Play();
    Frames(10);
    playing->SetEnabled(false);
    EXPECT_FALSE(playing->IsPlaying()) << "sound off stops a playing source";
    Frames(120);
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_EQ(AudioSystem::Of(world).PlayingCount(), 0u);

    AudioSource* noClip = MakeSource(1.0);
    noClip->clip = nullptr;
    noClip->Play();
    EXPECT_FALSE(noClip->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsEachTimeTheSourceIsShown) {
    AudioSource* source = MakeSource(1.0);
    // Set after the component was added to an active object, so nothing has started yet; hiding
    // and showing the object gives the first start.
    source->playOnEnable = true;
    GameObject& go = source->GetGameObject();
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    Frames(30);
    go.SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // Half of the clip had been played when it was hidden. Showing it starts over from 0 and does
    // not resume at 0.5 s.
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyingPlayingSourcesMidFrameLeavesTheOthersPlaying) {
    AudioSource* keep = MakeSource(2.0);
    AudioSource* gone = MakeSource(2.0);
    AudioSource* alsoGone = MakeSource(2.0);
    keep->Play();
    gone->Play();
    alsoGone->Play();
    Frames(5);
    // Two ways to go: the whole object here, only the component on the next line. Neither pointer
    // may be used afterwards.
    Destroy(&gone->GetGameObject());
    Destroy(alsoGone);
    Frames(1);
    EXPECT_EQ(AudioSystem::Of(world).PlayingCount(), 1u);
    EXPECT_TRUE(keep->IsPlaying());
    // With the 6 steps before, this is 206 frames, past the 120 of the 2 s clip, so the survivor
    // still ends normally.
    Frames(200);
    EXPECT_FALSE(keep->IsPlaying());
}

// The sound device never changes what the game sees: the same frames give the same playing
// states with SDL's dummy driver pulling the mix on its own thread and with the silent backend.
class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because a later setenv may invalidate the pointer from getenv. The
        // flag beside it keeps an unset variable apart from one set to empty.
        savedDriver = driver ? driver : "";
        hadDriver = driver != nullptr;
    }
    void TearDown() override {
        if (hadDriver) {
            setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    // Frame by frame: how many of three overlapping sources are playing.
    static std::vector<int> Timeline(AudioDevice::Attempt attempt, AudioDevice::Backend* got) {
        // A fresh world for each call, so nothing carries over from one backend to the next.
        World world;
        *got = AudioSystem::Of(world).OpenDevice(attempt);
        std::vector<AudioSource*> sources;
        // About 18, 42 and 66 frames, so the count falls 3, 2, 1, 0 within the 80 steps.
        for (double seconds : {0.3, 0.7, 1.1}) {
            auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
            s->clip = ClipOfSeconds(seconds);
            s->Play();
            sources.push_back(s);
        }
        std::vector<int> playing;
        for (int frame = 0; frame < 80; ++frame) {
            world.Step(kFrame);
            int n = 0;
            for (AudioSource* s : sources) n += s->IsPlaying() ? 1 : 0;
            playing.push_back(n);
        }
        return playing;
    }

    std::string savedDriver;
    bool hadDriver = false;
};

TEST_F(AudioDeviceTest, SilentBackendAndDummyDriverGiveTheSameTimeline) {
    // Must come before a device is opened, as SDL reads the variable when its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    AudioDevice::Backend silent{}, dummy{};
    const std::vector<int> withoutDevice = Timeline(AudioDevice::Attempt::SilentOnly, &silent);
    const std::vector<int> withDevice = Timeline(AudioDevice::Attempt::Any, &dummy);
    EXPECT_EQ(silent, AudioDevice::Backend::Silent);
    EXPECT_EQ(dummy, AudioDevice::Backend::SdlDummy);
    EXPECT_EQ(withoutDevice, withDevice);
    // Equal timelines could also both be wrong; the first and last counts show that the sources
    // did start and did end.
    EXPECT_EQ(withoutDevice.front(), 3);
    EXPECT_EQ(withoutDevice.back(), 0);
    EXPECT_EQ(log.Count(LogLevel::Info), 2u) << "one line a device opening";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "silent"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "'dummy'"));
}

TEST_F(AudioDeviceTest, AnUnusableDriverFallsBackToTheDummyOne) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    // Declared before the device that refers to it, so it is destroyed after it.
    Mixer mixer;
    AudioDevice device(mixer);
    EXPECT_EQ(device.Open(), AudioDevice::Backend::SdlDummy);
    EXPECT_EQ(device.DriverName(), "dummy");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "dummy driver"));
    device.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.25f);
    device.Close();
    EXPECT_EQ(device.GetBackend(), AudioDevice::Backend::Silent);
}

}  // namespace
