/*
 * Pins the order in which a state machine calls its owner's hooks. The tests that change state
 * build a SpyJob, whose Exit and Enter append to one list of strings, and compare that list whole,
 * so a missing, extra or misplaced call fails. kJobNames supplies both the machine's names and the
 * spy's log text.
 */
#include "frame/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

enum class Job { Idle, Walking, Eating };
inline constexpr StateNames<Job, 3> kJobNames = {"Idle", "Walking", "Eating"};

// A spy job: records every hook in order, and can chain a change from inside a hook.
struct SpyJob {
    std::vector<std::string> calls;
    bool chainToEatingOnWalking = false;
    StateMachine<SpyJob, Job, 3> machine{*this, kJobNames, Job::Idle, &SpyJob::Exit, &SpyJob::Enter};

    void Exit(Job s) { calls.push_back("exit " + std::string(StateName(kJobNames, s))); }
    void Enter(Job s) {
        calls.push_back("enter " + std::string(StateName(kJobNames, s)));
        // Asked between "enter" and "entered": if the machine ran this change at once, "exit
        // Walking" would be logged before "entered Walking".
        if (s == Job::Walking && chainToEatingOnWalking) machine.SetState(Job::Eating);
        calls.push_back("entered " + std::string(StateName(kJobNames, s)));
    }
};

TEST(StateMachine, ChangesRunTheExitOfTheOldStateThenTheEnterOfTheNew) {
    SpyJob job;
    EXPECT_EQ(job.machine.CurrentName(), "Idle");
    EXPECT_TRUE(job.calls.empty()) << "the first state is not entered until the job asks";
    // Puts time on the clock first, so the zero read after the change shows a reset and not a
    // clock that never ran.
    job.machine.Tick(0.5f);
    job.machine.SetState(Job::Walking);
    EXPECT_EQ(job.calls, (std::vector<std::string>{"exit Idle", "enter Walking", "entered Walking"}));
    EXPECT_EQ(job.machine.Previous(), Job::Idle);
    EXPECT_FLOAT_EQ(job.machine.TimeInState(), 0.0f) << "a new state starts its clock at zero";
}

TEST(StateMachine, AChangeAskedInsideAHookWaitsUntilTheRunningChangeHasFinished) {
    SpyJob job;
    job.chainToEatingOnWalking = true;
    job.machine.SetState(Job::Walking);
    EXPECT_EQ(job.calls, (std::vector<std::string>{"exit Idle", "enter Walking", "entered Walking",
                                                   "exit Walking", "enter Eating", "entered Eating"}));
    EXPECT_TRUE(job.machine.Is(Job::Eating));
}

TEST(StateMachine, NamesOutsideTheTableReadAsAQuestionMark) {
    EXPECT_EQ(StateName(kJobNames, static_cast<Job>(7)), "?");
}

}  // namespace
}  // namespace game
