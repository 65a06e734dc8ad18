// Platform services: the test implementations record and answer as told, adverts answer exactly
// once from the frame loop, haptic presets arrive in order, and the desktop ones degrade quietly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/attribution.h"
#include "engine/device/haptics.h"
#include "engine/device/main_thread.h"
#include "engine/device/notifications.h"
#include "engine/device/test_services.h"

using namespace engine;

namespace {

// Each Step in the tests below advances the world by this much, so "a frame later" means one more
// call of Step.
constexpr float kFrame = 1.0f / 60.0f;

// The world is a member, so it exists before a test body starts and is still alive when TearDown
// resets the services. Tests that need no world running beforehand must use a plain TEST instead.
class ServicesTest : public ::testing::Test {
  protected:
    // Services are reached through static calls, so an implementation installed by one test would
    // still answer in the next one without this reset. It also drops answers that are still
    // queued.
    void TearDown() override { Services::Reset(); }
    World world;
};

// Answers seen by one Show.
struct Answers {
    int success = 0;
    int failure = 0;
    // The handler keeps a pointer to this object, so an Answers must stay in place and outlive the
    // frame that delivers its answer.
    std::function<void()> OnSuccess() {
        return [this] { ++success; };
    }
    std::function<void()> OnFailure() {
        return [this] { ++failure; };
    }
};

// The expected list is built in the same loop that plays the presets, so it follows the table's
// own order and grows with it.
TEST_F(ServicesTest, HapticPresetsReachTheTestImplementationInOrder) {
    TestServices test = TestServices::Install();
    std::vector<std::string> expected;
    for (const HapticPreset& p : HapticPresets::All()) {
        Services::Haptics().Play(p.name);
        expected.emplace_back(p.name);
    }
    // "Buy" has already been played in the loop. Playing it again shows that a repeated name is
    // recorded twice and not merged.
    Services::Haptics().Play("Buy");
    expected.emplace_back("Buy");
    EXPECT_EQ(test.haptics->Played(), expected);
}

// The names are written out by hand and not taken from HapticPresets::All(), so a preset that is
// renamed or dropped from the table fails here.
TEST_F(ServicesTest, EveryPresetTheGameNamesHasARumble) {
    for (std::string_view name :
         {"LightImpact", "SoftImpact", "MediumImpact", "HeavyImpact", "RigidImpact", "Selection", "Success",
          "Warning", "Failure", "Stack", "Buy", "GetMoney", "SpendMoney"}) {
        const HapticPreset* p = HapticPresets::Find(name);
        // This has to be an ASSERT, because the next lines read through the pointer.
        ASSERT_NE(p, nullptr) << name;
        // The sum is tested, so a preset may drive just one of the two motors. The lines after it
        // cap each motor at full strength, 1.0.
        EXPECT_GT(p->lowMotor + p->highMotor, 0.0f) << name;
        EXPECT_LE(p->lowMotor, 1.0f);
        EXPECT_LE(p->highMotor, 1.0f);
        EXPECT_GT(p->milliseconds, 0u) << name;
    }
    // An unknown name gives a null pointer, not a default preset, so callers have to check the
    // result.
    EXPECT_EQ(HapticPresets::Find("Earthquake"), nullptr);
}

// The implementation is used directly, without installing it. The capture is created first so that
// it sees whatever the constructor or the first Play logs.
TEST_F(ServicesTest, DesktopHapticsWithoutAControllerDoNothingAndSayItOnce) {
    LogCapture log;
    DesktopHaptics haptics;
    haptics.Play("HeavyImpact");
    haptics.Play("Selection");
    haptics.Play("Earthquake");
    // This holds on a machine without a controller; with one connected the count could differ.
    EXPECT_EQ(haptics.RumblesSent(), 0) << "this machine has no game controller";
    // Three calls leave one Info line between them, so the missing controller is reported once and
    // not per call. The unknown name is still reported, as a Warning, even though nothing could
    // have rumbled.
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Earthquake"));
}

TEST_F(ServicesTest, AnAdvertAnswersExactlyOnceFromTheFrameLoopNeverInsideShow) {
    TestServices test = TestServices::Install();
    // Scripted answers are used up in the order of the Show calls: the first advert succeeds and
    // the second fails.
    test.ads->NextAnswer(true);
    test.ads->NextAnswer(false);

    Answers first, second;
    Services::RewardedAds().Show(first.OnSuccess(), first.OnFailure());
    // The sum catches either kind of answer. It is checked before the second Show, while no frame
    // has run.
    EXPECT_EQ(first.success + first.failure, 0) << "answered inside Show";
    Services::RewardedAds().Show(second.OnSuccess(), second.OnFailure());
    // One step delivers both waiting answers, each to its own handlers.
    world.Step(kFrame);
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(first.failure, 0);
    EXPECT_EQ(second.success, 0);
    EXPECT_EQ(second.failure, 1);
    // Ten further frames give a repeated answer time to turn up; the sums below must stay at 1.
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_EQ(first.success + first.failure, 1) << "answered twice";
    EXPECT_EQ(second.success + second.failure, 1);
    EXPECT_EQ(test.ads->ShowCount(), 2);
    EXPECT_EQ(test.ads->Successes(), 1);
    EXPECT_EQ(test.ads->Failures(), 1);
}

TEST_F(ServicesTest, AnUnavailableAdvertFailsAndAnAnswerThatAsksAgainWaitsAFrame) {
    TestServices test = TestServices::Install();
    test.ads->SetAvailable(false);
    EXPECT_FALSE(Services::RewardedAds().IsAvailable());
    Answers refused;
    // Show may be called while no advert is available. The caller still gets an answer, a failure,
    // so game code waiting on it is not left hanging.
    Services::RewardedAds().Show(refused.OnSuccess(), refused.OnFailure());
    world.Step(kFrame);
    EXPECT_EQ(refused.failure, 1);
    EXPECT_EQ(refused.success, 0);

    // A handler that asks for another advert: its answer comes a frame later, not in the same drain.
    test.ads->SetAvailable(true);
    Answers retry;
    // The outer success handler runs during the first Step and calls Show again from inside the
    // drain. That new answer is left for the second Step, so a handler that keeps asking cannot
    // trap one frame in an endless loop. No answer is scripted here, and both adverts succeed.
    Services::RewardedAds().Show([&] { Services::RewardedAds().Show(retry.OnSuccess(), retry.OnFailure()); },
                                 [] {});
    world.Step(kFrame);
    EXPECT_EQ(retry.success, 0);
    world.Step(kFrame);
    EXPECT_EQ(retry.success, 1);
}

// No implementation is installed in this body. The first three calls have no expectation of their
// own: they pass by returning.
TEST_F(ServicesTest, WithNothingInstalledTheGameStillRuns) {
    Services::Haptics().Play("Buy");
    Services::Notifications().Schedule("Come back", "Your customers miss you", 3600.0);
    Services::Attribution().Start();
    EXPECT_FALSE(Services::RewardedAds().IsAvailable());
    Answers answers;
    Services::RewardedAds().Show(answers.OnSuccess(), answers.OnFailure());
    // Even this failure comes from the frame loop and not from inside Show, so callers can rely on
    // the same order with or without an installed service.
    EXPECT_EQ(answers.failure, 0);
    world.Step(kFrame);
    EXPECT_EQ(answers.failure, 1);
    EXPECT_EQ(answers.success, 0);
}

TEST_F(ServicesTest, AResetDropsAnswersMeantForAGameThatIsGone) {
    TestServices::Install();
    bool called = false;
    // Both handlers set the same flag, so an answer of either kind would be noticed.
    Services::RewardedAds().Show([&] { called = true; }, [&] { called = true; });
    // This proves that an answer really was queued. Without it, the final check would also pass if
    // Show had posted nothing.
    EXPECT_EQ(MainThreadCalls::PendingCount(), 1u);
    Services::Reset();
    world.Step(kFrame);
    EXPECT_FALSE(called);
}

// A plain TEST is used because the ServicesTest fixture would already own a World, and the point
// here is a call posted while none exists.
TEST(MainThreadCalls, ACallPostedBeforeAnyWorldRunsOnTheFirstFrameOfTheGame) {
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    int runs = 0;
    MainThreadCalls::Post([&] { ++runs; });
    World world;
    // Reaching the calls through the new world does not run them; the count stays 0 until the
    // first Step. The second Step shows that a call is removed once it has run.
    MainThreadCalls::Of(world);
    EXPECT_EQ(runs, 0);
    world.Step(kFrame);
    EXPECT_EQ(runs, 1);
    world.Step(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST_F(ServicesTest, TestNotificationsAndAttributionRecordEveryCall) {
    TestServices test = TestServices::Install();
    INotifications& n = Services::Notifications();
    n.RegisterChannel("daily", "Daily", "Reminders");
    n.Schedule("Open up", "The lunch crowd is waiting", 600.0);
    // The same channel id is registered again with a new name. The call log keeps both
    // registrations, while the channel list keeps one entry with the later name.
    n.RegisterChannel("daily", "Daily reminders", "Once a day");
    // Cancelling empties the pending list but not the call log, so "Open up" is still recorded
    // below while "Deliveries" alone is pending.
    n.CancelAll();
    n.Schedule("Deliveries", "Your order arrived", 30.0);
    // A log entry holds the method and the channel id or title, not the text or the delay.
    EXPECT_EQ(test.notifications->Calls(),
              (std::vector<std::string>{"RegisterChannel daily", "Schedule Open up", "RegisterChannel daily",
                                        "CancelAll", "Schedule Deliveries"}));
    ASSERT_EQ(test.notifications->Channels().size(), 1u);
    EXPECT_EQ(test.notifications->Channels()[0].name, "Daily reminders");
    ASSERT_EQ(test.notifications->Pending().size(), 1u);
    EXPECT_EQ(test.notifications->Pending()[0].title, "Deliveries");

    Services::Attribution().Start();
    Services::Attribution().ReportActivation();
    Services::Attribution().ReportActivation();
    EXPECT_EQ(test.attribution->Starts(), 1);
    EXPECT_EQ(test.attribution->Activations(), 2);
}

TEST_F(ServicesTest, DesktopAttributionCountsAndLogsWithoutSending) {
    LogCapture log;
    DesktopAttribution attribution;
    attribution.Start();
    attribution.ReportActivation();
    attribution.ReportActivation();
    EXPECT_EQ(attribution.Starts(), 1);
    EXPECT_EQ(attribution.Activations(), 2);
    // One line for the start and one for each of the two activations. The activation line carries
    // a running number, which the next check looks for.
    EXPECT_EQ(log.Count(LogLevel::Info), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "activation 2"));
}

}  // namespace
