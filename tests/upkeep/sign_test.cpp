// The open sign and the entrance doors: opening only on a clean floor, the bell from day 2, the
// sign's two keys and the doors' key across a relaunch, and the day events.
#include <gtest/gtest.h>

#include <string>

#include "scene/restaurant_fixture.h"
#include "services/game_sounds.h"

namespace upkeep_test {
using namespace restaurant_test;
namespace {

using SignTest = RestaurantTest;

TEST_F(SignTest, AFreshStartWritesTheSignClosedAndUsable) {
    Launch();
    // Opens a second store on the file, so the checks see what has reached the disk and not the
    // live store's memory. The default of -1 makes a key that was never written fail both
    // comparisons.
    PreferenceStore onDisk(dir.File("prefs.json"));
    EXPECT_EQ(onDisk.GetInt(OpenCloseBoard::kStatusKey, -1), OpenCloseBoard::kOff);
    EXPECT_EQ(onDisk.GetInt(OpenCloseBoard::kActiveStatusKey, -1), OpenCloseBoard::kOn)
        << "until the onboarding exists a fresh start counts as past it";
    EXPECT_FALSE(sign->isOpen);
    EXPECT_EQ(sign->GetGameObject().Layer(), kStationLayer) << "usable: targetable";
    EXPECT_TRUE(sign->close->ActiveSelf());
    EXPECT_FALSE(sign->open->ActiveSelf());

    Face(sign->GetTransform().Position());
    Frames(2);
    EXPECT_TRUE(sign->IsFramed());
}

// Writing the key before Launch() leaves the data as an earlier run would have, so a single launch
// is enough to test the relaunch case.
TEST_F(SignTest, ASignTakenOutOfUseStaysOutOfUseAcrossARelaunch) {
    Prefs::SetInt(OpenCloseBoard::kActiveStatusKey, OpenCloseBoard::kOff);
    Launch();
    EXPECT_EQ(sign->GetGameObject().Layer(), kUntargetableLayer) << "a stored key is left as it is";
    Face(sign->GetTransform().Position());
    Frames(2);
    EXPECT_FALSE(sign->IsFramed());
}

TEST_F(SignTest, WithDirtOnTheFloorTheSignRefusesAndStaysClosedAndUsable) {
    Launch();
    MakeSignUsable();
    spawner->Spawn();
    // Guards the premise: on a clean floor the sign would open and the refusal below would not be
    // tested at all.
    ASSERT_FALSE(spawner->SceneIsClean());

    OpenSign();
    EXPECT_TRUE(banner->IsBannerVisible());
    EXPECT_EQ(banner->BannerText(), "Clean restaurant first!");
    EXPECT_FALSE(sign->isOpen);
    EXPECT_TRUE(OpenCloseBoard::IsUsable());
    EXPECT_EQ(sign->GetGameObject().Layer(), kStationLayer);
    EXPECT_FALSE(door->doorIsOpen);
    EXPECT_EQ(Prefs::GetInt(OpenCloseBoard::kStatusKey), 0);
    EXPECT_EQ(cycle->dayPart, DayNightCycle::DayParts::NotStarted);
    // This is 186 steps, six more than the 180 that make up 3 s.
    Run(3.1f);
    EXPECT_FALSE(banner->IsBannerVisible()) << "the warning shows for 3 s";

    // Clean floor: the same flip opens the restaurant.
    for (Dirt* dirt : ActiveStains()) dirt->CleanedByWorker();
    // No new look is needed: the eye has been aimed at the sign since OpenSign(), so pressing
    // alone reaches it.
    Press();
    Release();
    EXPECT_TRUE(sign->isOpen);
    EXPECT_TRUE(door->doorIsOpen);
    EXPECT_EQ(cycle->dayPart, DayNightCycle::DayParts::Started);
    EXPECT_FALSE(OpenCloseBoard::IsUsable()) << "an open sign is not usable";
    EXPECT_EQ(sign->GetGameObject().Layer(), 0);
    EXPECT_TRUE(sign->open->ActiveSelf());
    EXPECT_FALSE(sign->close->ActiveSelf());
}

TEST_F(SignTest, TheBellRingsOnOpeningFromDayTwoWhenEffectsAreOn) {
    struct Case {
        int day;
        int effects;
        bool bell;
    };
    // Day 1 stays silent even with effects on, day 2 is the first to ring, day 7 stands for later
    // days, and the last row shows that switching effects off silences a day that would ring.
    const Case cases[] = {{1, 1, false}, {2, 1, true}, {7, 1, true}, {2, 0, false}};
    for (const Case& c : cases) {
        // All four keys are written for each case because the previous pass left the sign open and
        // out of use in the same store.
        Prefs::SetInt(DayNightCycle::DaySaveKey, c.day);
        Prefs::SetInt("isSoundEffectsOpen", c.effects);
        Prefs::SetInt(OpenCloseBoard::kStatusKey, OpenCloseBoard::kOff);
        Prefs::SetInt(OpenCloseBoard::kActiveStatusKey, OpenCloseBoard::kOn);
        Launch();
        OpenSign();
        ASSERT_TRUE(sign->isOpen) << "day " << c.day;
        EXPECT_EQ(bell->IsPlaying(), c.bell) << "day " << c.day << ", effects " << c.effects;
        // Clears the old world before the next pass launches another, the driver first because it
        // refers to the world. No quit message is sent.
        driver.reset();
        world.reset();
    }
}

TEST_F(SignTest, ASignLeftOpenIsOpenAfterRelaunchWithTheDoorsOpen) {
    // Set explicitly, so the test does not depend on what a fresh start writes.
    Prefs::SetInt(OpenCloseBoard::kActiveStatusKey, OpenCloseBoard::kOn);
    Launch();
    OpenSign();
    ASSERT_TRUE(sign->isOpen);
    ASSERT_TRUE(door->doorIsOpen);

    Relaunch();
    EXPECT_EQ(Prefs::GetInt(door->saveKey), RestaurantDoor::kSavedOpen) << "written when the app quit";
    EXPECT_TRUE(sign->isOpen);
    EXPECT_TRUE(sign->open->ActiveSelf());
    EXPECT_FALSE(OpenCloseBoard::IsUsable());
    EXPECT_EQ(sign->GetGameObject().Layer(), 0);
    EXPECT_TRUE(door->doorIsOpen);
    // Gives the animator 60 frames to get from its trigger to the open state; the flag checked
    // above is already set before that.
    Run(1.0f);
    EXPECT_TRUE(doorAnimator->IsInState("Open")) << "the entrance leaves swing open again";
}

TEST_F(SignTest, DayEndClosesTheSignAndDayStartMakesItUsableWithTheDoorsShut) {
    Prefs::SetInt(OpenCloseBoard::kActiveStatusKey, OpenCloseBoard::kOn);
    Launch();
    Run(0.1f);  // after every component exists
    OpenSign();
    ASSERT_TRUE(sign->isOpen);

    // The events are raised by hand, so the test does not have to play a whole day. The end comes
    // before the start, as the sign's two steps, closing and then becoming usable, are checked in
    // turn.
    DayNightCycle::dayEnded.Raise();
    EXPECT_FALSE(sign->isOpen);
    EXPECT_TRUE(sign->close->ActiveSelf());
    EXPECT_FALSE(OpenCloseBoard::IsUsable()) << "closed at the day end, still not usable";
    EXPECT_TRUE(door->doorIsOpen) << "closing the sign leaves the doors";

    DayNightCycle::dayStarted.Raise();
    EXPECT_TRUE(OpenCloseBoard::IsUsable());
    EXPECT_EQ(sign->GetGameObject().Layer(), kStationLayer);
    EXPECT_FALSE(door->doorIsOpen);
    EXPECT_TRUE(doorAnimator->IsTriggerSet(RestaurantDoor::kCloseTrigger));
    EXPECT_FALSE(doorAnimator->IsTriggerSet(RestaurantDoor::kOpenTrigger)) << "no stale opening left";
}

TEST_F(SignTest, EntranceDoorsOpenAndCloseOnceAndSaveWhenPaused) {
    Launch();
    // The second call in each pair must leave the state as it was.
    door->OpenDoors();
    door->OpenDoors();
    EXPECT_TRUE(door->doorIsOpen);
    world->SendAppPause(true);
    EXPECT_EQ(PreferenceStore(dir.File("prefs.json")).GetInt(door->saveKey, -1), RestaurantDoor::kSavedOpen);

    door->CloseDoors();
    door->CloseDoors();
    EXPECT_FALSE(door->doorIsOpen);
    world->SendAppPause(false);
    // The doors are shut by now but the file still says open, which proves that resuming did not
    // save. Only the quit below writes the closed state.
    EXPECT_EQ(PreferenceStore(dir.File("prefs.json")).GetInt(door->saveKey, -1), RestaurantDoor::kSavedOpen)
        << "coming back from a pause writes nothing";
    world->SendAppQuit();
    EXPECT_EQ(PreferenceStore(dir.File("prefs.json")).GetInt(door->saveKey, -1),
              RestaurantDoor::kSavedClosed);
}

TEST_F(SignTest, TheEntranceBellOfASeatedCustomerRingsOneSecondLater) {
    Launch();
    // A separate source from the fixture's bell on the entrance doors, so the doors' own ringing
    // can't satisfy the checks.
    AudioSource* entrance = music->GetGameObject().AddComponent<AudioSource>();
    game::RegisterGameSounds();
    entrance->clip = Synth::Clip("bell");
    music->entranceDoorBellAudioSource = entrance;
    music->PlayDoorBellWhenCharacterEnters();
    // The two runs straddle the one-second mark: 54 steps are 0.9 s, and 9 more make 63 steps, or
    // 1.05 s.
    Run(0.9f);
    EXPECT_FALSE(entrance->IsPlaying());
    Run(0.15f);
    EXPECT_TRUE(entrance->IsPlaying());
}

}  // namespace
}  // namespace upkeep_test
