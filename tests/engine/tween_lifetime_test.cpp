// Tween lifetime: kills, completion order, targets that go away, time scale, delays, tweens made
// inside callbacks, kills by owner and id, stale handles and slot reuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/core/tween_system.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
// Steps a world by hand at 60 frames a second and checks when tweens end, go silent or free their
// slots. A test creates objects and tweens, advances time with Steps, then reads handles, the
// active count, callback counters and the objects' values. Callbacks run inside a step or inside a
// completing kill, so locals captured by reference must outlive the steps that follow. Frame
// numbers in the expectations count from the start of the test, so an extra step early on shifts
// them all.
constexpr float kFrame = 1.0f / 60.0f;

// Gives value tweens a component to belong to and a plain number to write, so their progress can
// be read from outside.
class Fill : public Component {
  public:
    float amount = 0.0f;
};

class TweenLifetime : public ::testing::Test {
  protected:
    // Fixes the random sequence, so a result does not depend on which tests ran before.
    void SetUp() override { Random::Seed(3); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    GameObject* Item(const char* name = "Item") { return CreateObject(name); }
    World world;
    // Names of completions in the order their callbacks ran.
    std::vector<std::string> journal;
};

// ---------------------------------------------------------------- kills
TEST_F(TweenLifetime, KillingStopsUpdatesAndCompletionAndLeavesTheValueWhereItWas) {
    GameObject* truck = Item("Truck");
    int updates = 0;
    int completions = 0;
    const TweenHandle h =
        tween::Move(truck->GetTransform(), {10, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completions;
        });
    Steps(20);
    // One update per step: a tween made before a step already takes part in it.
    ASSERT_EQ(updates, 20);
    h.Kill();
    // Read after the kill, so the exact comparison further down catches even a tiny later write.
    const Vector3 stopped = truck->GetTransform().Position();
    EXPECT_GT(stopped.x, 0.0f);
    EXPECT_FALSE(h.IsActive());
    Steps(60);
    EXPECT_EQ(updates, 20) << "no update after a kill";
    EXPECT_EQ(completions, 0) << "no completion after a kill";
    EXPECT_EQ(truck->GetTransform().Position(), stopped);
    EXPECT_EQ(tween::ActiveCount(), 0u);
}

TEST_F(TweenLifetime, ATweenKilledInItsOwnUpdateNeverCompletes) {
    Fill* fill = Item()->AddComponent<Fill>();
    int completions = 0;
    // Declared ahead of the tween because the update callback captures it by reference. The
    // callback first runs in a step, when the assignment below is long done.
    TweenHandle h;
    h = tween::Float(fill, 0.0f, 1.0f, 1.0f, [fill](float v) { fill->amount = v; })
            .OnUpdate([&] {
                if (fill->amount > 0.5f) h.Kill();
            })
            .OnComplete([&] { ++completions; });
    Steps(90);
    EXPECT_EQ(completions, 0);
    EXPECT_GT(fill->amount, 0.5f);
    // With the default out-quad ease the value is 1 - (1 - t)^2. Frame 18 (t = 0.3) gives 0.51,
    // the first value above half. Without the kill it would pass 0.7 on frame 28.
    EXPECT_LT(fill->amount, 0.7f) << "the fill stopped the frame it passed half";
}

TEST_F(TweenLifetime, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
    GameObject* sign = Item("Sign");
    int updates = 0;
    int completions = 0;
    const TweenHandle h = tween::LocalJump(sign->GetTransform(), {0, 0.2f, 0}, 1.0f, 1, 1.0f)
                              .OnUpdate([&] { ++updates; })
                              .OnComplete([&] { ++completions; });
    Steps(10);
    // Completes inside the call: the final value, one more update and the completion all happen
    // before Kill returns, as no step runs before the checks.
    h.Kill(true);
    EXPECT_EQ(sign->GetTransform().LocalPosition(), Vector3(0, 0.2f, 0));
    EXPECT_EQ(updates, 11) << "the last step's update runs too";
    EXPECT_EQ(completions, 1);
    // The tween is already finished, so a second completing kill must not call back again.
    h.Kill(true);
    Steps(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, KillWithCompletionBeforeTheFirstStepStillLandsOnTheEnd) {
    GameObject* box = Item("Box");
    // A start other than the default scale shows that the punch returns to this object's own
    // scale, even though no step has run.
    box->GetTransform().SetLocalScale({2, 2, 2});
    bool completed = false;
    tween::PunchScale(box->GetTransform(), {1, 1, 1}, 0.5f).OnComplete([&] { completed = true; }).Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(box->GetTransform().LocalScale(), Vector3(2, 2, 2)) << "a punch ends on its start";
}

// ---------------------------------------------------------------- completion order
TEST_F(TweenLifetime, CompletionsOfOneFrameRunInTheOrderTheTweensEnded) {
    GameObject* pan = Item("Pan");
    // The inner lambda keeps only the pointer, so the text must outlive the tween, as the string
    // literals below do.
    auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
    // All four end during frame 31 (0.5 s to 0.5167 s): 0.505 s first, then the two of 0.51 s in
    // creation order, then 0.515 s.
    tween::Float(pan, 0, 1, 0.515f, nullptr).OnComplete(note("0.515"));
    tween::Float(pan, 0, 1, 0.51f, nullptr).OnComplete(note("0.51 first"));
    tween::Float(pan, 0, 1, 0.505f, nullptr).OnComplete(note("0.505"));
    tween::Float(pan, 0, 1, 0.51f, nullptr).OnComplete(note("0.51 second"));
    // Ends on frame 12, well ahead of the others, and shows that an earlier frame's completion is
    // not held back.
    tween::Float(pan, 0, 1, 0.2f, nullptr).OnComplete(note("0.2"));
    // Thirty frames are 0.5 s, just short of the 0.505 s tween.
    Steps(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"0.2"}));
    // Leaves only the completions of frame 31 for the next comparison.
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"0.505", "0.51 first", "0.51 second", "0.515"}));
}

TEST_F(TweenLifetime, ACompletionThatKillsALaterFinisherSilencesIt) {
    GameObject* pan = Item("Pan");
    // Declared first so that the earlier tween's completion can reach a handle assigned after it.
    TweenHandle later;
    tween::Float(pan, 0, 1, 0.505f, nullptr).OnComplete([&] {
        journal.push_back("first");
        later.Kill();
    });
    later = tween::Float(pan, 0, 1, 0.51f, nullptr).OnComplete([&] { journal.push_back("later"); });
    // Both tweens pass their end on frame 31 (0.5167 s). The 0.505 s one completes first, and its
    // kill must still drop the other's completion although that tween's time is up as well.
    Steps(31);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

// ---------------------------------------------------------------- targets that go away
TEST_F(TweenLifetime, ATweenOnADestroyedTargetDiesWithoutCallingBack) {
    GameObject* plate = Item("Plate");
    GameObject* tray = Item("Tray");
    GameObject* onTray = CreateObject("Cup", &tray->GetTransform());
    Fill* fill = Item("Panel")->AddComponent<Fill>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    // The three tweens cover three ways to lose a target: its object is destroyed, its parent is
    // destroyed, or the owning component alone is destroyed.
    tween::Jump(plate->GetTransform(), {0, 0, 5}, 0.3f, 1, 1.0f).OnUpdate(count).OnComplete(count);
    tween::Move(onTray->GetTransform(), {1, 0, 0}, 1.0f).OnUpdate(count).OnComplete(count);
    tween::Float(fill, 0, 1, 1.0f, [&](float) { ++callbacks; }).OnComplete(count);
    Steps(10);
    ASSERT_EQ(tween::ActiveCount(), 3u);
    Destroy(plate);
    Destroy(tray);  // takes the cup with it
    Destroy(fill);  // a component owner
    // Clears the calls made during the first ten steps, so the checks count only calls from the
    // next step on.
    callbacks = 0;
    Steps(1);  // the objects are still there in this frame, but on their way out
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tween::ActiveCount(), 0u);
    Steps(60);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenLifetime, AValueTweenWithoutAnOwnerIsNotMade) {
    // Has to exist before the call below, or the warning would go uncaught.
    LogCapture log;
    // The setter is valid, which leaves the null owner as the reason for the refusal. The handle
    // that comes back is inactive but can still be queried.
    const TweenHandle h = tween::Float(nullptr, 0, 1, 1.0f, [](float) {});
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "owner"));
    EXPECT_EQ(tween::ActiveCount(), 0u);
}

// ---------------------------------------------------------------- time
TEST_F(TweenLifetime, ScaledTimeByDefaultAndRealTimeOnRequest) {
    GameObject* scaled = Item("World");
    GameObject* real = Item("Menu");
    bool scaledDone = false;
    uint64_t realDoneOnFrame = 0;
    tween::Move(scaled->GetTransform(), {1, 0, 0}, 1.0f).OnComplete([&] { scaledDone = true; });
    tween::Move(real->GetTransform(), {1, 0, 0}, 1.0f).SetUnscaled().OnComplete([&] {
        realDoneOnFrame = Time::FrameCount();
    });
    // Set before the first step, so the scaled tween gathers no time at all in the next 60 frames.
    Time::SetTimeScale(0.0f);
    Steps(60);
    EXPECT_EQ(scaled->GetTransform().Position(), Vector3::Zero()) << "paused game time does not move it";
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(realDoneOnFrame, 60u) << "real time runs through a pause";
    Time::SetTimeScale(2.0f);
    // 30 frames of 1/60 s at double speed make 1 s of game time, the tween's full length.
    Steps(30);
    EXPECT_TRUE(scaledDone) << "at double speed a 1 s tween takes 30 frames";
}

TEST_F(TweenLifetime, ADelayedTweenReadsItsStartWhenTheDelayIsOver) {
    GameObject* worker = Item("Worker");
    uint64_t doneOnFrame = 0;
    tween::Move(worker->GetTransform(), {0, 0, 10}, 1.0f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { doneOnFrame = Time::FrameCount(); });
    // 29 frames are 0.483 s, so the 0.5 s delay still has one frame to go.
    Steps(29);
    worker->GetTransform().SetPosition({4, 0, 0});  // moved by code while the tween waits
    Steps(1);
    EXPECT_NEAR(worker->GetTransform().Position().x, 4.0f, 1e-5f) << "frame 30 begins it at its start";
    EXPECT_NEAR(worker->GetTransform().Position().z, 0.0f, 1e-5f);
    Steps(30);
    // Frame 60 is 0.5 s into the move. Linear from x = 4 to x = 0 gives 2; a start read at
    // creation would have given 0.
    EXPECT_NEAR(worker->GetTransform().Position().x, 2.0f, 1e-4f) << "halfway from where it was";
    Steps(30);
    // 30 frames of delay and 60 of movement.
    EXPECT_EQ(doneOnFrame, 90u);
    EXPECT_EQ(worker->GetTransform().Position(), Vector3(0, 0, 10));
}

TEST_F(TweenLifetime, ATweenMadeInACallbackFirstStepsOnTheNextFrame) {
    GameObject* plate = Item("Plate");
    int followUpdates = 0;
    uint64_t followDoneOnFrame = 0;
    int sparkUpdates = 0;
    int updates = 0;
    tween::Move(plate->GetTransform(), {1, 0, 0}, 0.5f)
        .OnUpdate([&] {
            // Equality with 10 makes the scale tween once, on frame 10, not on each later update.
            if (++updates == 10) {
                tween::Scale(plate->GetTransform(), {2, 2, 2}, 1.0f).OnUpdate([&] { ++sparkUpdates; });
            }
        })
        .OnComplete([&] {
            tween::Rotate(plate->GetTransform(), {0, 90, 0}, 0.0f)
                .OnUpdate([&] { ++followUpdates; })
                .OnComplete([&] { followDoneOnFrame = Time::FrameCount(); });
        });
    Steps(10);
    EXPECT_EQ(sparkUpdates, 0) << "made in an update on frame 10, it waits for frame 11";
    Steps(20);
    // Frames 11 to 30, one update each.
    EXPECT_EQ(sparkUpdates, 20);
    EXPECT_EQ(followUpdates, 0) << "made in frame 30's completion, it waits for frame 31";
    // The move has ended; the scale and the zero-length rotation are left.
    EXPECT_EQ(tween::ActiveCount(), 2u);
    Steps(1);
    EXPECT_EQ(followUpdates, 1);
    EXPECT_EQ(followDoneOnFrame, 31u) << "a zero-length tween ends on its first step";
}

// ---------------------------------------------------------------- kills by owner and id
TEST_F(TweenLifetime, KillAllTakesTheTweensOfAnObjectAndItsComponentsOnly) {
    GameObject* box = Item("Box");
    GameObject* other = Item("Other");
    Fill* label = box->AddComponent<Fill>();
    tween::Move(box->GetTransform(), {1, 0, 0}, 1.0f);
    tween::Scale(box->GetTransform(), {2, 2, 2}, 1.0f);
    tween::Float(label, 0, 1, 1.0f, [label](float v) { label->amount = v; });
    const TweenHandle kept = tween::Move(other->GetTransform(), {1, 0, 0}, 1.0f);
    // The component's tween goes first, so the object's count below is the two transform tweens.
    EXPECT_EQ(tween::KillAll(*label), 1);
    EXPECT_EQ(tween::KillAll(*box), 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 1u);
}

TEST_F(TweenLifetime, KillByIdWithCompletionFinishesEveryTweenOfThatName) {
    GameObject* ring = Item("Ring");
    Fill* fill = ring->AddComponent<Fill>();
    int completions = 0;
    tween::Float(fill, 0, 1, 2.0f, [fill](float v) { fill->amount = v; }).SetId("fill").OnComplete([&] {
        ++completions;
    });
    tween::Scale(ring->GetTransform(), {3, 3, 3}, 2.0f).SetId("scale");
    Steps(10);
    // Only the tween with this id is counted; the one named scale on the same object runs on.
    EXPECT_EQ(tween::KillById("fill", true), 1);
    EXPECT_EQ(fill->amount, 1.0f);
    EXPECT_EQ(completions, 1);
    // The finished tween no longer answers to its id.
    EXPECT_EQ(tween::KillById("fill"), 0);
    EXPECT_EQ(tween::ActiveCount(), 1u);
}

// ---------------------------------------------------------------- handles and the pool
TEST_F(TweenLifetime, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    GameObject* plate = Item("Plate");
    const TweenHandle old = tween::Move(plate->GetTransform(), {1, 0, 0}, 0.1f);
    // 0.1 s is 6 frames, so the tween has ended and its slot is free by now.
    Steps(10);
    ASSERT_FALSE(old.IsActive());
    const TweenHandle fresh = tween::Move(plate->GetTransform(), {2, 0, 0}, 1.0f);
    // The premise of the test: without a shared slot the stale calls below would prove nothing.
    ASSERT_EQ(fresh.Index(), old.Index()) << "the slot is reused";
    // Setters on a stale handle must do nothing and still chain. Had the completion reached the
    // new tween, it would fail the test when that one ends.
    old.SetEase(Ease::Linear).OnComplete([] { FAIL() << "a stale handle changed another tween"; });
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    Steps(60);
    EXPECT_EQ(plate->GetTransform().Position(), Vector3(2, 0, 0));
}

TEST_F(TweenLifetime, ASteadyStreamOfShortTweensKeepsReusingThePool) {
    GameObject* stove = Item("Stove");
    int completions = 0;
    // Twenty new 0.25 s flights a frame: about 300 alive at once, the pool settles at two chunks.
    for (int frame = 0; frame < 600; ++frame) {
        for (int i = 0; i < 20; ++i) {
            tween::Jump(stove->GetTransform(), {0, 0, 1}, 0.2f, 1, 0.25f).OnComplete([&] { ++completions; });
        }
        world.Step(kFrame);
    }
    const TweenSystem* system = world.GetSystem<TweenSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Capacity(), 2 * TweenSystem::kChunkSize);
    // A 0.25 s tween takes 15 steps, the first in the frame it is made. After the last step the
    // batches of the last 14 frames are alive: 14 * 20 = 280.
    EXPECT_EQ(tween::ActiveCount(), 15u * 20u - 20u);
    // 12000 made less 280 alive leaves 11720, so each finished tween completed exactly once.
    EXPECT_EQ(completions, 600 * 20 - static_cast<int>(tween::ActiveCount()));
}

TEST_F(TweenLifetime, HandlesOfAWorldThatIsGoneNameNothingInTheNext) {
    TweenHandle old;
    {
        // Lives only to the closing brace, so its tween is gone while old still names it.
        World first;
        GameObject* go = CreateObject("Old");
        old = tween::Move(go->GetTransform(), {1, 0, 0}, 5.0f);
    }
    GameObject* go = Item("New");
    const TweenHandle fresh = tween::Move(go->GetTransform(), {1, 0, 0}, 5.0f);
    // Equal indices mean the index alone cannot tell the two tweens apart, yet the old handle must
    // stay inactive.
    EXPECT_EQ(fresh.Index(), old.Index());
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
