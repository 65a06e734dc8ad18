// Animator: parameter hashes, triggers, exit times, state lengths, blends and conditions, stepped
// frame by frame by the world's Animation phase.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
// Frame counts below are seconds times 60: a 0.5 s clip or blend is 30 steps.
constexpr float kFrame = 1.0f / 60.0f;

// Closed <-> Open by triggers, as the restaurant's doors are built.
std::shared_ptr<AnimatorGraph> DoorGraph(float blendSeconds = 0.5f) {
    // Closed comes first and is therefore the starting state. The two opening transitions leave
    // Closed only, while Close leads back from any state.
    auto g = std::make_shared<AnimatorGraph>();
    g->AddState("Closed", 1.0f, true);
    g->AddState("Open", 1.0f, true);
    g->AddState("OpenInside", 1.0f, true);
    g->AddTransition("Closed", "Open").WhenTrigger("Open").Blend(blendSeconds);
    g->AddTransition("Closed", "OpenInside").WhenTrigger("OpenInside").Blend(blendSeconds);
    g->AddAnyStateTransition("Closed").WhenTrigger("Close").Blend(blendSeconds);
    return g;
}

class AnimatorTest : public ::testing::Test {
  protected:
    // Starts a fresh record for each animator. The listener is added after the graph is set, and
    // the tests expect entries to hold the states reached by transitions, without the starting
    // one.
    Animator* NewAnimator(std::shared_ptr<const AnimatorGraph> graph) {
        Animator* a = CreateObject("Model")->AddComponent<Animator>();
        a->SetGraph(std::move(graph));
        entries.clear();
        subscription = a->stateEntered.Subscribe([this](int hash) { entries.push_back(hash); });
        return a;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Frames until the animator is in `state`, at most `limit`; -1 if it never gets there.
    int FramesUntil(const Animator& a, std::string_view state, int limit) {
        // The world steps before the check, so a state entered on the very first step gives 1, not
        // 0.
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step(kFrame);
            if (a.IsInState(state)) return frame;
        }
        return -1;
    }
    World world;
    std::vector<int> entries;
    Subscription subscription;
};

// ---------------------------------------------------------------- hashes
TEST(AnimatorHash, IsTheSameNumberOnEveryRun) {
    // Fixed values: saved or compared hashes stay valid across builds and machines.
    static_assert(Animator::StringToHash("Open") == 1401622761);
    // Negative results are ordinary, since the hash is a signed int.
    EXPECT_EQ(Animator::StringToHash("Close"), -846811965);
    EXPECT_EQ(Animator::StringToHash("OpenInside"), -1911597911);
    EXPECT_EQ(Animator::StringToHash("OpenOutside"), -1668191368);
    EXPECT_EQ(Animator::StringToHash("Walk"), 583849776);
    EXPECT_EQ(Animator::StringToHash("Speed"), 174817312);
    EXPECT_NE(Animator::StringToHash("Sit"), Animator::StringToHash("sit")) << "names are case sensitive";
}

// Each parameter is written one way and read the other where it matters: Speed by name then by
// hash, Walk by hash then by name.
TEST_F(AnimatorTest, ANameAndItsHashAddressTheSameParameter) {
    Animator* a = CreateObject("Customer")->AddComponent<Animator>();
    constexpr int kSpeed = Animator::StringToHash("Speed");
    a->SetFloat("Speed", 1.5f);
    EXPECT_EQ(a->GetFloat(kSpeed), 1.5f);
    a->SetBool(Animator::StringToHash("Walk"), true);
    EXPECT_TRUE(a->GetBool("Walk"));
    a->SetInteger("Variant", 3);
    EXPECT_EQ(a->GetInteger("Variant"), 3);
    EXPECT_EQ(a->GetFloat("Missing"), 0.0f) << "an unknown parameter reads 0";
    // Reading "Missing" above did not create it; the count covers the three parameters that were
    // set.
    ASSERT_EQ(a->Parameters().size(), 3u);
    EXPECT_EQ(a->FindParameter(kSpeed)->name, "Speed");
}

// The first set fixes a parameter's type: Eat begins as a bool, so the later SetFloat is refused
// with a warning instead of converting it.
TEST_F(AnimatorTest, WithoutAGraphItOnlyStoresParametersAndRefusesATypeChange) {
    Animator* a = CreateObject("Customer")->AddComponent<Animator>();
    a->SetTrigger("Sit");
    a->SetBool("Eat", true);
    Steps(30);
    EXPECT_FALSE(a->HasState());
    EXPECT_EQ(a->CurrentStateHash(), 0);
    EXPECT_TRUE(a->IsTriggerSet("Sit")) << "nothing consumes a trigger without a graph";
    LogCapture log;
    a->SetFloat("Eat", 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Eat\" is a bool"));
    EXPECT_TRUE(a->GetBool("Eat")) << "the refused call left the bool alone";
    // Reading through the wrong type gives 0, neither the refused 2.0 nor the bool as 1.
    EXPECT_EQ(a->GetFloat("Eat"), 0.0f);
}

// ---------------------------------------------------------------- triggers
TEST_F(AnimatorTest, ATriggerIsConsumedOnceByTheTransitionThatUsesIt) {
    Animator* door = NewAnimator(DoorGraph());
    EXPECT_TRUE(door->IsInState("Closed")) << "a graph starts in its first state";
    door->SetTrigger("Open");
    Steps(1);
    EXPECT_TRUE(door->IsInState("Open"));
    EXPECT_FALSE(door->IsTriggerSet("Open")) << "firing the transition consumed the trigger";
    Steps(120);
    EXPECT_TRUE(door->IsInState("Open"));
    // Closed is missing from the list because the graph started in it and did not enter it by a
    // transition.
    EXPECT_EQ(entries, (std::vector<int>{Animator::StringToHash("Open")})) << "entered once";
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsedStaysSetUntilOneDoes) {
    Animator* door = NewAnimator(DoorGraph());
    // Both at once: Closed -> Open consumes "Open"; "Close" waits and fires on the next frame.
    door->SetTrigger("Close");
    // Close is set first, yet Open wins: the any-state transition aims at Closed, the current
    // state, and may not re-enter it without ToSelf.
    door->SetTrigger("Open");
    Steps(1);
    EXPECT_TRUE(door->IsInState("Open"));
    EXPECT_TRUE(door->IsTriggerSet("Close")) << "an any-state transition does not re-enter Closed";
    // The half-second blend into Open has only just begun, so this also shows that a transition
    // can interrupt a running blend.
    Steps(1);
    EXPECT_TRUE(door->IsInState("Closed"));
    EXPECT_FALSE(door->IsTriggerSet("Close"));
    door->SetTrigger("OpenInside");
    door->ResetTrigger("OpenInside");
    Steps(5);
    EXPECT_TRUE(door->IsInState("Closed")) << "a reset trigger fires nothing";
}

// The counterpart of the doors' Close transition: ToSelf lets the trigger fire although Idle is
// already the current state.
TEST_F(AnimatorTest, AnAnyStateTransitionReentersItsOwnStateOnlyWhenAllowed) {
    auto g = std::make_shared<AnimatorGraph>();
    g->AddState("Idle", 1.0f, true);
    g->AddAnyStateTransition("Idle").WhenTrigger("Reset").Blend(0.0f).ToSelf();
    Animator* a = NewAnimator(g);
    Steps(30);
    a->SetTrigger("Reset");
    Steps(1);
    EXPECT_EQ(entries.size(), 1u);
    // The step that enters a state adds no time to it, so 30 frames of Idle drop to exactly 0.
    EXPECT_EQ(a->StateTime(), 0.0f) << "re-entering restarts the state";
    EXPECT_FALSE(a->IsTriggerSet("Reset"));
}

// ---------------------------------------------------------------- exit times and lengths
TEST_F(AnimatorTest, AnExitTimeTransitionFiresWhenTheClipHasPlayed) {
    auto g = std::make_shared<AnimatorGraph>();
    g->AddState("Ring", 0.5f);
    g->AddState("Still", 1.0f, true);
    // Exit times are in clip lengths, not seconds: 1.0 is the end of the clip, here 0.5 s * 60 =
    // 30 frames.
    g->AddTransition("Ring", "Still").ExitTime(1.0f).Blend(0.0f);
    Animator* bell = NewAnimator(g);
    EXPECT_EQ(FramesUntil(*bell, "Still", 100), 30) << "a 0.5 s clip ends on frame 30";
}

TEST_F(AnimatorTest, ALoopingStateLeavesOnlyAtItsNextExitPointOnceTheConditionHolds) {
    auto g = std::make_shared<AnimatorGraph>();
    g->AddState("Stir", 1.0f, true);
    g->AddState("Serve", 1.0f);
    g->AddTransition("Stir", "Serve").WhenBool("Done", true).ExitTime(0.5f).Blend(0.0f);
    Animator* pot = NewAnimator(g);
    Steps(42);  // normalised time 0.7: this loop's exit point has passed
    pot->SetBool("Done", true);
    // 90 - 42 = 48 further frames. The condition has to hold when an exit point is crossed;
    // turning true at 0.7 does not fire the transition late.
    EXPECT_EQ(FramesUntil(*pot, "Serve", 200), 48) << "waits for 1.5, the next loop's exit point (frame 90)";
}

TEST_F(AnimatorTest, AStatesLengthSetsWhenTheNextTransitionFires) {
    // The pan's cooking clip: its length is the cooking time.
    const struct {
        float lengthSeconds;
        float speed;
        // Frames are length / speed * 60, so 2.5 s at speed 2 takes 75. A zero length still takes
        // one frame, because the state is left on the step after the one that entered it.
        int frames;
    } cases[] = {{0.5f, 1.0f, 30}, {1.0f, 1.0f, 60}, {2.5f, 1.0f, 150}, {2.5f, 2.0f, 75}, {0.0f, 1.0f, 1}};
    for (const auto& c : cases) {
        auto g = std::make_shared<AnimatorGraph>();
        g->AddState("Empty", 1.0f, true);
        g->AddState("Cooking", c.lengthSeconds);
        g->AddState("Cooked", 1.0f, true);
        g->AddTransition("Empty", "Cooking").WhenTrigger("Cook").Blend(0.0f);
        g->AddTransition("Cooking", "Cooked").ExitTime(1.0f).Blend(0.0f);
        Animator* pan = NewAnimator(g);
        pan->speed = c.speed;
        // Time spent in Empty must not count towards the cooking, so the trigger comes after a few
        // idle frames.
        Steps(7);
        pan->SetTrigger("Cook");
        // Entering takes one step and leaves the state time at 0, so the count that follows is the
        // full cooking time.
        ASSERT_EQ(FramesUntil(*pan, "Cooking", 5), 1);
        EXPECT_EQ(FramesUntil(*pan, "Cooked", 400), c.frames)
            << "length " << c.lengthSeconds << " s at speed " << c.speed;
    }
}

TEST_F(AnimatorTest, NormalisedTimeCountsLoops) {
    auto g = std::make_shared<AnimatorGraph>();
    g->AddState("Walk", 0.8f, true);
    Animator* a = NewAnimator(g);
    Steps(120);  // 2 s of a 0.8 s loop
    // 120 frames are 2 s, and 2 / 0.8 = 2.5: two whole loops and half of the third. The value
    // keeps growing and does not wrap at 1.
    EXPECT_NEAR(a->NormalizedTime(), 2.5f, 1e-4f);
    a->speed = 0.0f;
    Steps(60);
    EXPECT_NEAR(a->NormalizedTime(), 2.5f, 1e-4f) << "speed 0 holds the state";
}

// ---------------------------------------------------------------- blends and conditions
TEST_F(AnimatorTest, TheBlendWeightRisesOverTheTransitionsBlendTime) {
    Animator* door = NewAnimator(DoorGraph(0.5f));
    door->SetTrigger("Open");
    Steps(1);
    EXPECT_TRUE(door->IsInTransition());
    // The new state is current at once, but it has no weight until the next step; the old pose
    // still shows in full on this frame.
    EXPECT_EQ(door->BlendWeight(), 0.0f);
    EXPECT_EQ(door->PreviousStateHash(), Animator::StringToHash("Closed"));
    // 15 frames are 0.25 s of the 0.5 s blend, which gives the weight 0.5; the 15 after them
    // finish it.
    Steps(15);
    EXPECT_NEAR(door->BlendWeight(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(door->BlendDuration(), 0.5f);
    Steps(15);
    EXPECT_FALSE(door->IsInTransition());
    EXPECT_EQ(door->BlendWeight(), 1.0f);
    // The previous state is forgotten as the blend ends, and 0 stands for none.
    EXPECT_EQ(door->PreviousStateHash(), 0);
}

// Each case gets its own graph and animator and a single step, so a parameter set in one cannot
// decide another. Comparisons are strict: a float of 0.1 is not greater than 0.1, and a count of 2
// is not greater than 2.
TEST_F(AnimatorTest, ConditionsCompareParametersAsTheyAreSet) {
    struct Case {
        const char* name;
        // The builder is passed by value but still refers to the transition already added to the
        // graph, so conditions set through the copy take effect.
        std::function<void(AnimatorGraph::TransitionBuilder)> condition;
        std::function<void(Animator&)> set;
        // Whether the animator must be in Next after that one step.
        bool fires;
    };
    const Case cases[] = {
        {"float greater, above", [](auto t) { t.WhenFloatGreater("Speed", 0.1f); },
         [](Animator& a) { a.SetFloat("Speed", 0.2f); }, true},
        {"float greater, equal", [](auto t) { t.WhenFloatGreater("Speed", 0.1f); },
         [](Animator& a) { a.SetFloat("Speed", 0.1f); }, false},
        {"float less", [](auto t) { t.WhenFloatLess("Speed", 0.1f); },
         [](Animator& a) { a.SetFloat("Speed", 0.05f); }, true},
        {"int greater", [](auto t) { t.WhenIntGreater("Count", 2); },
         [](Animator& a) { a.SetInteger("Count", 2); }, false},
        {"int less", [](auto t) { t.WhenIntLess("Count", 2); }, [](Animator& a) { a.SetInteger("Count", 1); },
         true},
        {"bool false, unset", [](auto t) { t.WhenBool("Sit", false); }, [](Animator&) {}, true},
        {"bool true, unset", [](auto t) { t.WhenBool("Sit", true); }, [](Animator&) {}, false},
        {"all must hold",
         [](auto t) {
             // An unset bool reads false, so this condition fails and the trigger alone is not
             // enough.
             t.WhenBool("Sit", true);
             t.WhenTrigger("Eat");
         },
         [](Animator& a) { a.SetTrigger("Eat"); }, false},
        {"trigger set as a bool", [](auto t) { t.WhenTrigger("Eat"); },
         [](Animator& a) { a.SetBool("Eat", true); }, false},
    };
    for (const Case& c : cases) {
        auto g = std::make_shared<AnimatorGraph>();
        g->AddState("Idle", 1.0f, true);
        g->AddState("Next", 1.0f, true);
        c.condition(g->AddTransition("Idle", "Next").Blend(0.0f));
        Animator* a = NewAnimator(g);
        c.set(*a);
        // With a blend of 0 and no exit time, one step is enough for a transition whose conditions
        // hold.
        Steps(1);
        EXPECT_EQ(a->IsInState("Next"), c.fires) << c.name;
    }
}

// Two different mistakes are reported at different times: an unknown target as soon as the
// transition is added, a transition with neither condition nor exit time by the time an animator
// has taken the graph.
TEST_F(AnimatorTest, ATransitionThatCouldNeverFireIsWarnedAboutAndIgnored) {
    auto g = std::make_shared<AnimatorGraph>();
    g->AddState("A", 1.0f);
    g->AddState("B", 1.0f);
    LogCapture log;
    g->AddTransition("A", "B");
    // The call still returns a builder that can be chained after the error, so a misspelt state
    // name does not break the code that builds the graph.
    g->AddTransition("A", "Nowhere").ExitTime(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state \"Nowhere\""));
    Animator* a = NewAnimator(g);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "never fires"));
    // Two seconds, twice the length of A: reaching the end of the clip does not fire a transition
    // without an exit time.
    Steps(120);
    EXPECT_TRUE(a->IsInState("A"));
}

// ---------------------------------------------------------------- stepping
TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsStateAndTime) {
    Animator* door = NewAnimator(DoorGraph());
    Steps(30);
    door->SetEnabled(false);
    // Parameters can be set while the animator is disabled. The trigger waits and fires on the
    // first step after it is enabled again.
    door->SetTrigger("Open");
    Steps(30);
    EXPECT_TRUE(door->IsInState("Closed"));
    // Still the 0.5 s from before it was disabled, not 1.0 after both runs of 30 frames.
    EXPECT_NEAR(door->StateTime(), 0.5f, 1e-4f);
    door->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(door->IsInState("Open"));
    Destroy(&door->GetGameObject());
    Steps(1);
    // After the next step the system no longer counts the destroyed animator, the only one this
    // test made.
    EXPECT_EQ(world.GetSystem<AnimationSystem>()->Count(), 0u);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunThroughAPause) {
    auto g = std::make_shared<AnimatorGraph>();
    g->AddState("Show", 0.5f);
    g->AddState("Shown", 1.0f, true);
    g->AddTransition("Show", "Shown").ExitTime(1.0f).Blend(0.0f);
    Animator* banner = NewAnimator(g);
    Animator* scaled = NewAnimator(g);
    banner->unscaledTime = true;
    // A scale of 0 stops scaled time while the world is still stepped, so only the animator on
    // unscaled time gets through its 30 frames; the other has the same graph and stays in Show.
    Time::SetTimeScale(0.0f);
    Steps(30);
    EXPECT_TRUE(banner->IsInState("Shown"));
    EXPECT_TRUE(scaled->IsInState("Show"));
}

}  // namespace
