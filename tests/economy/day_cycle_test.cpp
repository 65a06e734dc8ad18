// The day and night cycle: the day number and clock across launches, the clock standing while the
// sign is closed, the light's blend over the darkening hours, and the whole close of a day through
// the end button, the statistics and the reward panel.
#include <gtest/gtest.h>

#include <string>

#include "scene/restaurant_fixture.h"

namespace economy_test {
using namespace restaurant_test;
namespace {

using Part = DayNightCycle::DayParts;

// Counts the raises of one day event while it lives.
struct EventCount {
    // The handler captures this object, so it must not be moved while subscribed. The day events
    // are static and outlast a world, and the subscription member limits the handler's life to
    // that of the counter.
    explicit EventCount(DayNightCycle::DayEvent& event)
        : subscription(event.Subscribe([this] { ++count; })) {}
    // Declared before the subscription, so the count is ready before the handler can run and
    // outlives it on destruction.
    int count = 0;
    Subscription subscription;
};

using DayCycleTest = RestaurantTest;

TEST_F(DayCycleTest, FirstLaunchWritesDayOneAndWaitsClosedWithTheClockUnwritten) {
    Launch();
    const std::string authoredClock = clockLabel->text;
    EXPECT_FALSE(Prefs::HasKey(DayNightCycle::TimeSaveKey));
    // The default of 0 shows that day 1 was really written and is not just a fallback.
    EXPECT_EQ(Prefs::GetInt(DayNightCycle::DaySaveKey, 0), 1);
    EXPECT_EQ(cycle->day, 1);
    EXPECT_EQ(dayLabel->text, "DAY : 1");

    Run(1.0f);
    // One second after load is when a day with a running clock would start. With the clock at 0
    // the day stays NotStarted.
    EXPECT_EQ(cycle->dayPart, Part::NotStarted);
    Run(5.0f);
    EXPECT_EQ(cycle->cycleTimer, 0.0f) << "the clock stands while the sign is closed";
    EXPECT_EQ(clockLabel->text, authoredClock) << "the first tick while open writes the clock";
}

TEST_F(DayCycleTest, ClockLabelIsTwelveHourWithZeroPadding) {
    struct Case {
        float hour;
        const char* text;
    };
    // Hours 0 and 12 both show as 12. The fraction becomes minutes: 0.25 * 60 = 15, 0.05 * 60 = 3,
    // and 0.99 * 60 = 59.4 shows as 59 without rolling over to the next hour.
    const Case cases[] = {{13.5f, "01:30 PM"}, {12.0f, "12:00 PM"}, {0.25f, "12:15 AM"},
                          {0.0f, "12:00 AM"},  {9.05f, "09:03 AM"}, {23.99f, "11:59 PM"}};
    for (const Case& c : cases) EXPECT_EQ(DayNightCycle::ClockText(c.hour), c.text) << "H = " << c.hour;

    // The same through the cycle's own hour of day: half the clock is halfway between the scene's
    // start and end hours (9 and 22: H = 15.5).
    Launch();
    cycle->cycleTimer = cycle->dayDuration * 0.5f;
    // Called directly, this writes the label although the sign is closed; no frame has to run.
    cycle->UpdateDayTime();
    const float half = (cycle->startHour + cycle->endHour) * 0.5f;
    EXPECT_EQ(clockLabel->text, DayNightCycle::ClockText(half));
    // With H = 15.5 the hour is 15, so hour 15 counts as passed and hour 16 does not.
    EXPECT_EQ(cycle->CurrentDayHour(), static_cast<int>(half));
    EXPECT_TRUE(cycle->CheckHourPassed(static_cast<int>(half)));
    EXPECT_FALSE(cycle->CheckHourPassed(static_cast<int>(half) + 1));
}

TEST_F(DayCycleTest, DayPartFollowsTheFractionOfTheClock) {
    Launch();
    struct Case {
        float fraction;
        Part part;
    };
    // The upper limits belong to the earlier part: 0.3 is still Morning and 0.8 still Evening,
    // while 0.31 and 0.81 have moved on.
    const Case cases[] = {{0.0f, Part::Morning},   {0.3f, Part::Morning}, {0.31f, Part::Afternoon},
                          {0.5f, Part::Afternoon}, {0.8f, Part::Evening}, {0.81f, Part::Night},
                          {1.0f, Part::Night}};
    for (const Case& c : cases) {
        cycle->cycleTimer = c.fraction * cycle->dayDuration;
        EXPECT_EQ(cycle->CurrentDayPart(), c.part) << "fraction " << c.fraction;
    }
}

TEST_F(DayCycleTest, RestartMidDayContinuesTheClockOnlyOnceTheSignIsOpen) {
    Prefs::SetInt(DayNightCycle::DaySaveKey, 2);
    Prefs::SetFloat(DayNightCycle::TimeSaveKey, 30.0f);
    // This key makes the sign usable but leaves it closed, so the day can start while the clock
    // waits for OpenSign.
    Prefs::SetInt(OpenCloseBoard::kActiveStatusKey, OpenCloseBoard::kOn);
    Launch();
    EXPECT_EQ(cycle->cycleTimer, 30.0f);

    Run(1.0f);
    // The day part and the clock are separate: Started does not mean that time runs. The saved 30
    // s is enough to start the day, and the open sign then moves the clock.
    EXPECT_EQ(cycle->dayPart, Part::Started) << "a clock that had run starts the day at load";
    Run(3.0f);
    EXPECT_EQ(cycle->cycleTimer, 30.0f) << "closed: the clock stands";

    OpenSign();
    ASSERT_TRUE(sign->isOpen);
    Run(2.0f);
    // 30 + 2 = 32. The tolerance leaves room for a clock that moves in ticks and not continuously.
    EXPECT_NEAR(cycle->cycleTimer, 32.0f, 0.11f) << "one clock-second per real second while open";
    // The clock is saved as it runs, so a restart loses next to nothing.
    EXPECT_NEAR(Prefs::GetFloat(DayNightCycle::TimeSaveKey), cycle->cycleTimer, 1e-5f);
    EXPECT_EQ(clockLabel->text, DayNightCycle::ClockText(cycle->HourOfDay()));
}

TEST_F(DayCycleTest, StartingTheDayTwiceKeepsOneTick) {
    // Unlike kActiveStatusKey, this key restores a sign that is already open, so the clock runs
    // without a call to OpenSign.
    Prefs::SetInt(OpenCloseBoard::kStatusKey, OpenCloseBoard::kOn);
    Launch();
    Run(1.0f);
    ASSERT_TRUE(sign->isOpen);
    const float before = cycle->cycleTimer;
    // The day is already running. If each call added a tick of its own, the next second would move
    // the clock by about 3 instead of 1, well outside the tolerance.
    cycle->StartDay();
    cycle->StartDay();
    Run(1.0f);
    EXPECT_NEAR(cycle->cycleTimer - before, 1.0f, 0.21f) << "the clock must not run at double speed";
}

TEST_F(DayCycleTest, RestartAfterTheClockRanOutEndsTheDayAgainAfterOneSecond) {
    Prefs::SetInt(DayNightCycle::DaySaveKey, 3);
    // 120 s is the full length of the day, so the clock loads as already run out.
    Prefs::SetFloat(DayNightCycle::TimeSaveKey, 120.0f);
    Launch();
    EventCount ended(DayNightCycle::dayEnded);
    EXPECT_EQ(clockLabel->text, DayNightCycle::ClockText(cycle->endHour)) << "the clock shows the end hour";

    Run(0.9f);
    // The day end is held back for one second after load: nothing at 0.9 s, one raise by 1.1 s.
    // The five seconds after that show that it does not repeat.
    EXPECT_EQ(ended.count, 0);
    EXPECT_FALSE(endButton->GetGameObject().ActiveSelf());
    Run(0.2f);
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(cycle->dayPart, Part::End);
    EXPECT_TRUE(endButton->GetGameObject().ActiveSelf()) << "nobody inside: the end button shows at once";
    Run(5.0f);
    EXPECT_EQ(ended.count, 1);
}

TEST_F(DayCycleTest, EndOfDayHandShowsOnlyOnDayOne) {
    for (int day : {1, 2, 5}) {
        Prefs::SetInt(DayNightCycle::DaySaveKey, day);
        // A full clock takes the short way to the end button, one second after load, so no day has
        // to be played through.
        Prefs::SetFloat(DayNightCycle::TimeSaveKey, 120.0f);
        Launch();
        Run(1.1f);
        ASSERT_TRUE(endButton->GetGameObject().ActiveSelf()) << "day " << day;
        EXPECT_EQ(endDayHand->ActiveSelf(), day == 1) << "day " << day;
        // The driver is released before the world it works on, and both are gone before the next
        // pass launches again.
        driver.reset();
        world.reset();
    }
}

TEST_F(DayCycleTest, DamagedClockAndDayAreBroughtBackIntoRange) {
    struct Case {
        float savedClock;
        int savedDay;
        float clock;
        int day;
    };
    // A clock below 0 becomes 0 and one past the day's length becomes 120; days below 1 become 1.
    // The last case is in range and must come through untouched.
    const Case cases[] = {
        {-3.0f, 0, 0.0f, 1}, {500.0f, -4, 120.0f, 1}, {1e30f, -5, 120.0f, 1}, {45.5f, 7, 45.5f, 7}};
    for (const Case& c : cases) {
        Prefs::SetFloat(DayNightCycle::TimeSaveKey, c.savedClock);
        Prefs::SetInt(DayNightCycle::DaySaveKey, c.savedDay);
        // Created before Launch, because the corrections are logged while loading, and new for
        // each pass so that no warning carries over from the case before.
        LogCapture log;
        Launch();
        EXPECT_EQ(cycle->cycleTimer, c.clock) << "saved clock " << c.savedClock;
        EXPECT_EQ(cycle->day, c.day) << "saved day " << c.savedDay;
        // A warning is expected exactly when the value changed, and the clock and the day are
        // judged separately: in the first case both are corrected, in the last neither.
        const bool corrected = c.clock != c.savedClock;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "\"CycleTime\" holds"), corrected) << c.savedClock;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "\"Day\" holds"), c.day != c.savedDay) << c.savedDay;
        driver.reset();
        world.reset();
    }
}

TEST_F(DayCycleTest, LightBlendsFromMorningToEveningOverTheDarkeningHours) {
    Launch();
    struct Case {
        float hour;
        float blend;
    };
    // The scene's day darkens from darkeningStartHour to endHour.
    const float dark = cycle->darkeningStartHour, end = cycle->endHour;
    // The cases below need a stretch of full daylight before the darkening and a darkening of some
    // length, so the scene's hours are checked first.
    ASSERT_LT(cycle->startHour, dark);
    ASSERT_LT(dark, end);
    const Case cases[] = {{static_cast<float>(cycle->startHour), 0.0f},
                          {dark - 0.1f, 0.0f},
                          {dark, 0.0f},
                          {(dark + end) * 0.5f, 0.5f},
                          {end, 1.0f}};
    for (const Case& c : cases) {
        // Turns an hour back into clock seconds, the reverse of the cycle's own mapping. With
        // hours 9 to 22 and 120 s, H = 15.5 gives 6.5 / 13 * 120 = 60.
        cycle->cycleTimer =
            (c.hour - cycle->startHour) / (cycle->endHour - cycle->startHour) * cycle->dayDuration;
        cycle->UpdateLight();
        const float t = c.blend;
        SCOPED_TRACE("H = " + std::to_string(c.hour));
        // Each value blends in a straight line from its morning to its evening setting. Halfway,
        // the exposure is 3.0 - 2.8 * 0.5 = 1.6.
        EXPECT_NEAR(sky->GetFloat(DayNightCycle::kExposure), 3.0f + (0.2f - 3.0f) * t, 1e-4f);
        const Color tint = sky->GetColor(DayNightCycle::kSkyTint);
        EXPECT_NEAR(tint.r, 1.0f + (36.0f / 255.0f - 1.0f) * t, 1e-4f);
        EXPECT_NEAR(tint.a, 1.0f, 1e-6f);
        EXPECT_NEAR(buildingA->color.g, 1.0f + (135.0f / 255.0f - 1.0f) * t, 1e-4f);
        // Both building materials must be updated together, or parts of the street would darken
        // differently.
        EXPECT_EQ(buildingA->color, buildingB->color);
        EXPECT_NEAR(RenderSettings::fogColor.b, 251.0f / 255.0f + (18.0f - 251.0f) / 255.0f * t, 1e-4f);
        EXPECT_NEAR(sun->intensity, 1.4f + (cycle->eveningIntensity - 1.4f) * t, 1e-4f);
    }

    // Darkening that starts at the end hour never darkens.
    cycle->darkeningStartHour = cycle->endHour;
    // The darkening span is now zero, so the blend has to be a plain 0 and not the result of
    // dividing by that span.
    EXPECT_EQ(cycle->LightBlend(cycle->endHour), 0.0f);
}

TEST_F(DayCycleTest, AWholeDayFromOpeningToTheNextMorning) {
    Prefs::SetInt(OpenCloseBoard::kActiveStatusKey, OpenCloseBoard::kOn);
    Launch();
    EventCount ended(DayNightCycle::dayEnded);
    EventCount started(DayNightCycle::dayStarted);
    Run(1.0f);
    OpenSign();
    ASSERT_TRUE(sign->isOpen) << "the floor is clean at launch";
    EXPECT_EQ(cycle->dayPart, Part::Started);

    // 120 s of open time fill the clock; the next tick ends the day.
    Run(119.0f);
    // At 119 s the clock is not yet full. The next 1.5 s take it past 120, where it stops at
    // dayDuration.
    EXPECT_EQ(ended.count, 0);
    Run(1.5f);
    ASSERT_EQ(ended.count, 1);
    EXPECT_EQ(cycle->cycleTimer, cycle->dayDuration);
    EXPECT_EQ(clockLabel->text, DayNightCycle::ClockText(cycle->endHour)) << "the clock shows the end hour";
    EXPECT_FALSE(sign->isOpen) << "the day end closes the sign";
    // Nobody serves the customers who sat down during the day: they wait out their patience and
    // leave, and with nobody inside the end button shows.
    Run(45.0f);
    EXPECT_TRUE(endButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(endDayHand->ActiveSelf());

    // The end button takes the player over and lowers the curtain.
    services.haptics->Clear();
    ASSERT_TRUE(driver->Click(*endButton));
    // The haptics were cleared just before the click, so this one pulse belongs to the button and
    // not to anything earlier in the day.
    EXPECT_EQ(Haptics(), (std::vector<std::string>{"LightImpact"}));
    EXPECT_TRUE(movement->freeze);
    EXPECT_FALSE(look->Enabled());
    EXPECT_EQ(onScreenButtons->alpha, 0.0f);
    // The button is disabled for as long as the curtain falls, so a second press cannot close the
    // day twice. It is usable again once the new day has begun and the button is hidden.
    EXPECT_FALSE(endButton->interactable);
    EXPECT_FALSE(driver->Click(*endButton)) << "a second press while the curtain falls does nothing";
    Run(0.9f);
    EXPECT_EQ(started.count, 0);
    EXPECT_FALSE(statisticsPanel->ActiveSelf());

    // The curtain takes about a second: 0.9 s shows no change and 1.1 s shows everything switched
    // at once, behind a fully opaque curtain.
    Run(0.2f);
    EXPECT_NEAR(curtain->color.a, 1.0f, 1e-6f);
    EXPECT_TRUE(statisticsPanel->ActiveSelf());
    // The cycle already stands at day 2 here, so the statistics have to take their day number
    // before it advances.
    EXPECT_EQ(statDay->text, "1") << "the statistics are those of the day that ended";
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(cycle->day, 2);
    EXPECT_EQ(Prefs::GetInt(DayNightCycle::DaySaveKey), 2);
    EXPECT_EQ(dayLabel->text, "DAY : 2");
    EXPECT_EQ(cycle->cycleTimer, 0.0f);
    EXPECT_EQ(clockLabel->text, "09:00 AM");
    EXPECT_FALSE(endButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(endButton->interactable);
    EXPECT_TRUE(OpenCloseBoard::IsUsable()) << "the new day makes the sign usable";
    // The floor was clean at launch, so this dirt comes from the start of the new day.
    EXPECT_FALSE(spawner->SceneIsClean()) << "the new day spawns dirt";
    EXPECT_FALSE(newDayButton->GetGameObject().ActiveSelf());

    Run(1.8f);  // 1.9 s after the panel opened
    EXPECT_FALSE(newDayButton->GetGameObject().ActiveSelf());
    Run(0.2f);
    ASSERT_TRUE(newDayButton->GetGameObject().ActiveSelf()) << "the new-day button follows 2 s later";

    // A non-zero income is planted so that its reset by the button can be seen. The default of -1
    // then tells a stored zero from a removed key.
    Prefs::SetFloat(DayStatistics::IncomeKey, 12.0f);
    ASSERT_TRUE(driver->Click(*newDayButton));
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey, -1.0f), 0.0f);
    EXPECT_FALSE(statisticsPanel->ActiveSelf());
    EXPECT_FALSE(statisticsBackground->ActiveSelf());
    EXPECT_EQ(cycle->dayPart, Part::NotStarted);
    EXPECT_TRUE(rewardPanel->ActiveSelf());
    // The reward goes by the new day's number, not that of the day whose statistics were just
    // closed.
    EXPECT_EQ(rewardDay->text, "Day 2 Reward");
    EXPECT_EQ(rewardEnergy->text, "+5");
    Run(1.1f);
    EXPECT_FALSE(curtain->GetGameObject().ActiveSelf()) << "a lifted curtain no longer covers the game";

    // Collecting the reward gives the player back.
    ASSERT_TRUE(driver->Click(*rewardButton));
    EXPECT_FALSE(rewardPanel->ActiveSelf());
    // The player has been frozen since the end button was pressed. Collecting the reward, not the
    // lifting of the curtain, undoes all three changes: movement, look and the on-screen buttons.
    EXPECT_FALSE(movement->freeze);
    EXPECT_TRUE(look->Enabled());
    EXPECT_EQ(onScreenButtons->alpha, 1.0f);

    // The new day's clock stands until the sign opens again.
    Run(3.0f);
    EXPECT_EQ(cycle->cycleTimer, 0.0f);
}

}  // namespace
}  // namespace economy_test
