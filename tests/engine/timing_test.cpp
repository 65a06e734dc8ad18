// Scheduled calls and routines against the frame clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {
// Steps of one fixed length turn waits in seconds into exact frame numbers.
constexpr float kFrame = 1.0f / 60.0f;

// Adds nothing to Component: it is there to own the routines and scheduled calls.
class Host : public Component {};

// Lives in the test, outside the routine, so its values can still be read once the routine's
// locals are destroyed.
struct Spy {
    bool started = false;
    bool finished = false;
    bool cleanedUp = false;
    // Stays 0 until the wait is over; the first frame is number 1, so 0 cannot be mistaken for a
    // real one.
    uint64_t resumedOnFrame = 0;
};

// Flags its cleanup from a destructor, which is what runs when a routine is stopped mid-wait.
struct CleanupFlag {
    Spy* spy;
    ~CleanupFlag() { spy->cleanedUp = true; }
};

Routine WaitThenMark(Spy* spy, float seconds) {
    // Created before the wait, so it is destroyed both when the routine ends by itself and when it
    // is stopped while waiting.
    CleanupFlag flag{spy};
    spy->started = true;
    co_await WaitSeconds(seconds);
    spy->resumedOnFrame = Time::FrameCount();
    spy->finished = true;
}

Routine WaitRealThenMark(Spy* spy, float seconds) {
    co_await WaitRealSeconds(seconds);
    spy->resumedOnFrame = Time::FrameCount();
    spy->finished = true;
}

Routine Inner(std::vector<int>* order) {
    order->push_back(1);
    co_await NextFrame();
    order->push_back(2);
}

Routine Outer(std::vector<int>* order) {
    order->push_back(0);
    // Starts Inner at once, within the same call, and goes on only after Inner has ended.
    co_await Inner(order);
    order->push_back(3);
}

// Returns 0 if the routine did not finish within maxFrames, so a routine that hangs fails the
// comparison instead of blocking the run.
uint64_t RunUntil(World& world, const Spy& spy, int maxFrames) {
    for (int i = 0; i < maxFrames && !spy.finished; ++i) world.Step(kFrame);
    return spy.resumedOnFrame;
}
}  // namespace

TEST(Routines, AQuarterSecondWaitAtSixtyFramesResumesOnFrameFifteen) {
    World world;
    Host* host = CreateObject("Host")->AddComponent<Host>();
    Spy spy;
    host->StartRoutine(WaitThenMark(&spy, 0.25f));
    EXPECT_TRUE(spy.started) << "a routine runs at once up to its first wait";
    // 0.25 s at 60 frames a second is 15 frames.
    EXPECT_EQ(RunUntil(world, spy, 100), 15u);
}

TEST(Routines, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    World world;
    Host* host = CreateObject("Host")->AddComponent<Host>();
    Spy scaled, real;
    host->StartRoutine(WaitThenMark(&scaled, 1.0f));
    host->StartRoutine(WaitRealThenMark(&real, 1.0f));
    for (int i = 0; i < 30; ++i) world.Step(kFrame);  // 0.5 s at scale 1
    // From here a frame adds 1/120 s of game time. The remaining 0.5 s takes 60 frames, so the
    // scaled wait ends on frame 30 + 60 = 90, while the real one ends on frame 60.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 200 && !(scaled.finished && real.finished); ++i) world.Step(kFrame);
    EXPECT_EQ(real.resumedOnFrame, 60u) << "real time ignores the time scale";
    EXPECT_EQ(scaled.resumedOnFrame, 90u) << "the remaining 0.5 s of game time take 60 frames at half speed";
}

TEST(Routines, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
    World world;
    GameObject* a = CreateObject("A");
    GameObject* b = CreateObject("B");
    Spy spyA, spyB;
    RoutineHandle ha = a->AddComponent<Host>()->StartRoutine(WaitThenMark(&spyA, 0.5f));
    RoutineHandle hb = b->AddComponent<Host>()->StartRoutine(WaitThenMark(&spyB, 0.5f));
    world.Step(kFrame);
    // Deactivating stops the routine inside this call; the handle reads Aborted without another
    // Step.
    a->SetActive(false);
    Destroy(b);
    EXPECT_EQ(ha.State(), RoutineState::Aborted);
    EXPECT_TRUE(spyA.cleanedUp) << "a stopped routine's locals are destroyed: its cleanup runs";
    // Twice the 30 frames the wait would have needed, so a routine still alive would have
    // finished.
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    // Showing the object again must not bring the stopped routine back.
    a->SetActive(true);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_FALSE(spyA.finished);
    EXPECT_FALSE(spyB.finished);
    EXPECT_EQ(hb.State(), RoutineState::Aborted);
    EXPECT_TRUE(spyB.cleanedUp);
}

TEST(Routines, StopByHandleAndNestedRoutinesRunInOrder) {
    World world;
    Host* host = CreateObject("Host")->AddComponent<Host>();
    Spy spy;
    RoutineHandle h = host->StartRoutine(WaitThenMark(&spy, 1.0f));
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    EXPECT_EQ(h.State(), RoutineState::Aborted);
    std::vector<int> order;
    RoutineHandle outer = host->StartRoutine(Outer(&order));
    // Outer notes 0 and enters Inner, which notes 1 and then waits for the next frame.
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    world.Step(kFrame);
    // One frame finishes both: Inner notes 2, and Outer goes on in the same frame with 3.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(outer.State(), RoutineState::Succeeded);
    EXPECT_FALSE(spy.finished);
}

TEST(Routines, WaitUntilAndEndOfFrame) {
    World world;
    Host* host = CreateObject("Host")->AddComponent<Host>();
    bool flag = false;
    int phase = 0;
    // The pointers are passed as parameters, which the coroutine copies into its own frame.
    // Captures would stay in the lambda object, a temporary that is gone before the first resume.
    host->StartRoutine([](bool* f, int* p) -> Routine {
        co_await WaitUntil([f] { return *f; });
        *p = 1;
        co_await EndOfFrame();
        *p = 2;
    }(&flag, &phase));
    world.Step(kFrame);
    EXPECT_EQ(phase, 0);
    flag = true;
    world.Step(kFrame);
    EXPECT_EQ(phase, 2) << "the end-of-frame wait resumes in the same frame it began";
}

TEST(ScheduledCalls, ACancelledCallNeverRunsAndRepeatingCallsKeepTheirPeriod) {
    World world;
    Host* host = CreateObject("Host")->AddComponent<Host>();
    int cancelledRuns = 0;
    host->Schedule("Close", 0.5f, [&] { ++cancelledRuns; });
    std::vector<uint64_t> ticks;
    host->ScheduleRepeating("Tick", 0.0f, 0.1f, [&] { ticks.push_back(Time::FrameCount()); });
    EXPECT_TRUE(host->IsScheduled("Close"));
    world.Step(kFrame);
    // The call was due after 30 frames and is cancelled after one, so it is still pending here.
    host->CancelScheduled("Close");
    EXPECT_FALSE(host->IsScheduled("Close"));
    for (int i = 0; i < 60 * 120; ++i) world.Step(kFrame);
    EXPECT_EQ(cancelledRuns, 0);
    // Scheduled at time 0: the first tick in the first frame, then at every 0.1 s of game time
    // (every 6th frame) for two minutes, without drift.
    ASSERT_EQ(ticks.size(), 1201u);
    EXPECT_EQ(ticks[0], 1u);
    for (size_t i = 1; i < ticks.size(); ++i) ASSERT_EQ(ticks[i], 6 * i) << "tick " << i;
}

// A call keeps its name after the caller's string is gone, and a rescheduled name is the same name.
TEST(ScheduledCalls, ANameBuiltOnTheFlyOutlivesItsStringAndReschedulingReplacesByName) {
    World world;
    Host* host = CreateObject("Host")->AddComponent<Host>();
    int runs = 0;
    for (int i = 0; i < 3; ++i) {
        std::string name = std::string("CheckForClose") + "DoorAfterAWhile";  // past any inline buffer
        // On the first pass there is nothing under this name, and the cancel does nothing. On
        // later passes it is what makes the new call a replacement, since Schedule alone adds
        // another call under the same name.
        host->CancelScheduled(name);
        host->Schedule(name, 0.5f, [&] { ++runs; });
    }
    EXPECT_TRUE(host->IsScheduled("CheckForCloseDoorAfterAWhile"));
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_EQ(runs, 1) << "three schedules under one name, the first two cancelled, run once";
    // A one-shot call gives up its name once it has run.
    EXPECT_FALSE(host->IsScheduled("CheckForCloseDoorAfterAWhile"));
}

TEST(ScheduledCalls, OneShotRunsAfterItsDelayInScaledTimeAndStopsWithItsComponent) {
    World world;
    GameObject* go = CreateObject("Host");
    Host* host = go->AddComponent<Host>();
    uint64_t ranOn = 0;
    host->Schedule("Open", 2.0f, [&] { ranOn = Time::FrameCount(); });
    // Stops at the first run; the limit of 200 leaves room beyond the 120 frames that 2 s takes.
    for (int i = 0; i < 200 && ranOn == 0; ++i) world.Step(kFrame);
    EXPECT_EQ(ranOn, 120u);
    int late = 0;
    host->Schedule("Late", 0.1f, [&] { ++late; });
    // Destroyed before a single frame passes, so the call due 6 frames later must go with its
    // component.
    Destroy(go);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_EQ(late, 0);
}
