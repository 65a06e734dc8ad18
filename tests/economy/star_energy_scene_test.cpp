// Star levels and energy in the shipped scene: the staff door opening on the gain that reaches
// level 4, the daily reward's icons, and what a relaunch keeps.
#include <gtest/gtest.h>

#include "economy/energy_manager.h"
#include "economy/star_level_panel.h"
#include "economy/star_manager.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "scene/restaurant_fixture.h"
#include "upkeep/worker_room_door.h"

namespace economy_test {
using namespace restaurant_test;
namespace {

// Adds lookups to the restaurant fixture. The managers are fetched from the registry on each call
// instead of being kept, so they still resolve to live objects after a relaunch.
class StarEnergyScene : public RestaurantTest {
  protected:
    StarManager* Stars() { return FromGame(&GameRegistry::starManager); }
    EnergyManager* Energy() { return FromGame(&GameRegistry::energyManager); }
    // The frame limit stops a star that never lands from hanging the test. A failed ASSERT returns
    // only from this helper, so the calling test carries on.
    void LandAll() {
        for (int i = 0; i < 600 && Stars()->StarsInFlight() > 0; ++i) Frames(1);
        ASSERT_EQ(Stars()->StarsInFlight(), 0);
    }
};

TEST_F(StarEnergyScene, TheStaffDoorOpensOnTheGainThatReachesLevelFour) {
    Prefs::SetInt("StarLevel", 3);
    Prefs::SetInt("StarLevelExp", 59);  // one short of 10 + 20 + 30
    Launch();
    WorkerRoomDoor* staffDoor = world->FindComponent<WorkerRoomDoor>(true);
    ASSERT_NE(staffDoor, nullptr);
    // Shut at level 3; without this check, a door that is open from the start would pass the later
    // one.
    EXPECT_FALSE(staffDoor->collider->Enabled());

    Stars()->IncreaseExp(1, {0.0f, 1.0f, 0.0f});
    LandAll();
    EXPECT_EQ(Stars()->level, 4);
    EXPECT_TRUE(staffDoor->collider->Enabled()) << "no relaunch needed";
    EXPECT_FALSE(staffDoor->levelCanvas->ActiveSelf());
    StarLevelPanel* panel = Stars()->panel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->levelText->text, "4");

    const float before = money->money;
    ASSERT_TRUE(driver->Click(*panel->noButton));
    // Entry n pays for reaching level n + 2, counting from zero, so level 4 is paid by levels[2]
    // and level 2 by levels[0].
    EXPECT_FLOAT_EQ(money->money, before + static_cast<float>(Stars()->levels[2].money));
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(StarEnergyScene, APlateRungAtTheBellOnePointShortOfLevelTwoOpensTheRewardAndClaimingPaysIt) {
    // No level is stored, so play begins at level 1, where a single point completes the 10 needed
    // for level 2.
    Prefs::SetInt("StarLevelExp", 9);
    Launch();
    FoodCanvasScrollView* board =
        FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodCanvasScrollView);
    ASSERT_NE(board, nullptr);
    board->BellRinged();
    EXPECT_GT(Stars()->StarsInFlight(), 0) << "the ready dish's stars leave the bell";
    LandAll();
    EXPECT_EQ(Stars()->level, 2);
    StarLevelPanel* panel = Stars()->panel.Get();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->levelText->text, "2");
    // Read only after the stars have landed, so anything the bell itself changed in the balance is
    // left out of the comparison.
    const float before = money->money;
    ASSERT_TRUE(driver->Click(*panel->noButton));
    EXPECT_FLOAT_EQ(money->money, before + static_cast<float>(Stars()->levels[0].money));
}

TEST_F(StarEnergyScene, TheDailyRewardFliesToTheTopBarAndARelaunchMidFlightKeepsIt) {
    Prefs::SetInt("Energy", 8);
    Launch();
    EXPECT_EQ(Energy()->energyText->text, "8");
    reward->OpenUI(2);
    ASSERT_TRUE(driver->Click(*rewardButton));
    // One icon flies for each unit of energy, and the label keeps the old 8 until the first one
    // lands.
    EXPECT_EQ(Energy()->IconsInFlight(), reward->energy);
    EXPECT_EQ(Energy()->energyText->text, "8");
    // The extra 0.05 s steps just past the first landing instead of stopping exactly on it.
    Run(EnergyManager::kIconFirstWait + EnergyManager::kIconFlight + 0.05f);
    EXPECT_EQ(Energy()->energyText->text, std::to_string(8 + reward->energy))
        << "final from the first landing";

    // The icons are not resumed after the relaunch. The full amount was stored when the reward was
    // claimed, so nothing is lost or added twice.
    Relaunch();
    EXPECT_EQ(Energy()->energy, 8 + reward->energy);
    EXPECT_EQ(Energy()->IconsInFlight(), 0);
}

}  // namespace
}  // namespace economy_test
