// The screens the scene lays out, driven by fingers through the UI routing: the settings panel and
// its switch rows, the end of a day (end button, curtain, statistics, new-day reward), and the
// day's stains with the hold that cleans one.
#include <algorithm>
#include <set>

#include "economy/day_night_cycle.h"
#include "economy/day_statistics.h"
#include "economy/money_values.h"
#include "economy/new_day_energy_ui.h"
#include "economy/simulation_money_manager.h"
#include "frame/music_components.h"
#include "frame/settings.h"
#include "frame/tags.h"
#include "player/clickable_ui_list.h"
#include "player/interact_button.h"
#include "player/target_look_control.h"
#include "scene/restaurant_layout.h"
#include "scene_fixture.h"
#include "upkeep/cleaning_brush.h"
#include "upkeep/dirt.h"
#include "upkeep/dirt_cleaning_canvas.h"
#include "upkeep/dirt_spawner.h"

namespace {

using engine::Vector3;
using scene_test::GameSceneTest;
namespace L = game::layout;

// Each test gets a newly built fixture, so GameSceneTest::SetUp runs again with an empty data
// directory and a new world. A switch left off or a day advanced in one test never reaches the
// next.
class Screens : public GameSceneTest {
  protected:
    bool Frozen() { return One<game::MovementController>()->freeze; }
    // Reads only the first group in the list, which must not be empty, and takes it to stand for
    // the on-screen buttons.
    float ButtonsAlpha() { return Scene().uiComponents->clickableUIList->clickableUIs.front()->alpha; }
    // The path is split at slashes, so "Settings.settingsObjects" is the name of a single object,
    // dot included.
    engine::Button& Row(const char* name) {
        engine::GameObject* row =
            Find("Interface/Panels/Settings/Settings.settingsObjects/" + std::string(name));
        // Google Test's ASSERT macros return without a value and cannot be used in a function that
        // returns one, so an EXPECT names the row here.
        EXPECT_NE(row, nullptr) << name;
        return *row->GetComponent<engine::Button>();
    }
};

TEST_F(Screens, TheSettingsPanelOpensItsSwitchesToggleAndItCloses) {
    game::Settings& settings = *game::SimulationGameComponents::Instance()->settings;
    engine::AudioSource& ambient = *Scene().musicComponents->ambientSource;
    const float startVolume = ambient.volume;
    // With a start volume of 0, the "goes quiet" and "on again" checks below would pass even if
    // the taps did nothing.
    ASSERT_GT(startVolume, 0.0f);

    ASSERT_TRUE(driver->Click(*settings.settingsButton))
        << "the settings button at the top right takes a tap";
    EXPECT_TRUE(settings.settingsObjects->ActiveSelf()) << "the panel opens";
    EXPECT_TRUE(Frozen()) << "the player stops while it is open";
    // The match is exact: a fade still under way, at 0.1 say, would fail.
    EXPECT_EQ(ButtonsAlpha(), 0.0f) << "the on-screen buttons hide";

    ASSERT_TRUE(driver->Click(Row("Music"))) << "a tap on the music row";
    // The fallback of -1 tells a stored 0 (off) from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(game::Key::isMusicOpen, -1), 0);
    EXPECT_EQ(ambient.volume, 0.0f) << "the music goes quiet";
    // The volume is checked with no step after the tap, while the switch gets two frames to reach
    // its end position.
    driver->Step(2);
    EXPECT_EQ(settings.musicSlider->Value(), 0.0f) << "its switch slid to off";
    ASSERT_TRUE(driver->Click(Row("Music")));
    driver->Step(2);
    EXPECT_EQ(ambient.volume, startVolume) << "on again at the volume it started with";
    EXPECT_EQ(settings.musicSlider->Value(), 1.0f);

    ASSERT_TRUE(driver->Click(Row("Joystick")));
    driver->Step(2);
    EXPECT_EQ(engine::Prefs::GetInt(game::Key::isJoystickOpen, -1), 0);
    EXPECT_EQ(settings.joystickCanvas->alpha, 0.0f) << "the joystick overlay turns invisible";
    ASSERT_TRUE(driver->Click(Row("Vibration")));
    ASSERT_TRUE(driver->Click(Row("SoundEffects")));
    EXPECT_EQ(engine::Prefs::GetInt(game::Key::isVibrationOpen, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(game::Key::isSoundEffectsOpen, -1), 0);

    engine::GameObject* close =
        Find("Interface/Panels/Settings/Settings.settingsObjects/CloseSettingsButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(driver->Click(*close->GetComponent<engine::Button>()))
        << "the close button on the card's corner";
    EXPECT_FALSE(settings.settingsObjects->ActiveSelf());
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(ButtonsAlpha(), 1.0f);
}

TEST_F(Screens, TheEndOfADayLeadsThroughTheStatisticsToTheReward) {
    game::DayNightCycle& cycle = *Scene().dayNightCycle;
    game::DayStatistics& statistics = *Scene().dayStatistics;
    game::NewDayEnergyUI& reward = *Scene().uiComponents->newDayEnergyUI;
    // Called directly, so the test does not have to run the clock through a whole day.
    cycle.OpenEndDayButton();
    ASSERT_TRUE(cycle.endButton->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(cycle.endDayHand->ActiveSelf()) << "the hand points at it on day 1";

    ASSERT_TRUE(driver->Click(*cycle.endButton)) << "the end-of-day button takes a tap";
    EXPECT_TRUE(Frozen());
    // RunSeconds rounds to whole frames: 1.1 s gives 66 steps of 1/60 s.
    RunSeconds(1.1f);
    EXPECT_TRUE(cycle.dayChangerScreen->GetGameObject().ActiveSelf()) << "the curtain is down";
    EXPECT_TRUE(statistics.ui->ActiveInHierarchy()) << "the statistics show over it";
    // The two labels differ on purpose: the statistics report the day that just ended, while the
    // top bar already counts the next one.
    EXPECT_EQ(statistics.dayText->text, "1");
    EXPECT_EQ(cycle.dayText->text, "DAY : 2") << "the top bar shows the new day";
    // Another 126 frames, so the new-day button must be showing about 3.2 s after the end-of-day
    // tap.
    RunSeconds(2.1f);
    ASSERT_TRUE(statistics.newDayButton->GetGameObject().ActiveInHierarchy());

    ASSERT_TRUE(driver->Click(*statistics.newDayButton)) << "the new-day button takes a tap";
    EXPECT_FALSE(statistics.ui->ActiveInHierarchy());
    EXPECT_TRUE(reward.ui->ActiveInHierarchy());
    EXPECT_EQ(reward.dayText->text, "Day 2 Reward");
    RunSeconds(1.1f);
    EXPECT_FALSE(cycle.dayChangerScreen->GetGameObject().ActiveSelf()) << "the curtain lifted and went away";

    ASSERT_TRUE(driver->Click(*reward.button)) << "the reward's button takes a tap";
    EXPECT_FALSE(reward.ui->ActiveInHierarchy());
    EXPECT_FALSE(Frozen()) << "the player walks again";
    EXPECT_EQ(ButtonsAlpha(), 1.0f);
}

TEST_F(Screens, ANewDayPutsStainsOnTheDiningFloorAndHoldingInteractCleansOne) {
    game::DirtSpawner& spawner = *Scene().dirtSpawner;
    // The event is static and raised by hand. No frame runs before the next check, so the spawner
    // has to fill activeDirts within this call.
    game::DayNightCycle::dayStarted.Raise();
    // On an empty list the loop below would check nothing and front() would be undefined.
    ASSERT_GE(spawner.activeDirts.size(), 1u);
    std::set<std::pair<float, float>> spots;
    for (const auto& dirt : spawner.activeDirts) {
        const Vector3 p = dirt->GetTransform().Position();
        EXPECT_TRUE(dirt->ActiveInHierarchy());
        EXPECT_GT(p.x, L::kBuildingLeft);
        EXPECT_LT(p.x, L::kBuildingRight);
        EXPECT_GT(p.z, L::kBuildingFront);
        EXPECT_LT(p.z, L::kDividerZ) << "stains appear in the dining room";
        EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "on the floor";
        // insert() reports false for a pair already in the set: a second stain at (1.5, 2) fails,
        // one at (1.5, 2.5) passes.
        EXPECT_TRUE(spots.insert({p.x, p.z}).second) << "each on a point of its own";
    }

    // Clean the first: stand back from it, look at it, hold the interact button.
    engine::GameObject& stain = *spawner.activeDirts.front();
    game::Dirt& dirt = *stain.GetComponent<game::Dirt>();
    const Vector3 at = stain.GetTransform().Position();
    // Steps 1.8 m from the stain towards the point x 0, z 5, ignoring height. A stain at x 3, z 5
    // puts the player at x 1.2, z 5.
    const Vector3 from = at + (Vector3{0.0f, 0.0f, 5.0f} - at).Horizontal().Normalized() * 1.8f;
    Teleport({from.x, 0.08f, from.z}, 0.0f);
    // Must follow Teleport, which sets the view itself and moves the eye that this aims from.
    LookAt(at);
    Run(2);
    ASSERT_EQ(One<game::TargetLookControl>()->interactableObjectLooking.Get(), &dirt)
        << "the look ray finds the stain";
    EXPECT_EQ(Scene().uiComponents->interactButton->image->sprite.name, "broom");

    game::SimulationMoneyManager& money = *game::SimulationGameComponents::Instance()->moneyManager;
    // Copied before the press, so the final comparison measures only what the cleaning paid.
    const float before = money.money;
    game::InteractButton& button = *Scene().uiComponents->interactButton;
    // The hold lasts until Release: 30 frames, then 102 more, about 2.2 s in all. The cleaning has
    // to finish within that time.
    button.Press();
    RunSeconds(0.5f);
    EXPECT_TRUE(Scene().uiComponents->dirtCleaningCanvas->ui->ActiveSelf()) << "the fill bar runs";
    engine::GameObject* brush = Find("CleaningBrush/Model");
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(brush->ActiveInHierarchy()) << "the brush scrubs";
    // Height is left out, so only the brush's place over the floor counts, to within a centimetre.
    EXPECT_LT((brush->GetTransform().Position() - at).Horizontal().Length(), 0.01f) << "on the stain";
    RunSeconds(1.7f);
    button.Release();
    Run(2);
    EXPECT_FALSE(stain.ActiveSelf()) << "the cleaned stain leaves the floor";
    // A separate check from the one above: a stain could be inactive and still be listed. The
    // object itself outlives its entry, so its address can still be searched for.
    EXPECT_EQ(std::count(spawner.activeDirts.begin(), spawner.activeDirts.end(),
                         engine::Ref<engine::GameObject>(&stain)),
              0);
    EXPECT_EQ(money.money, before + Scene().moneyValues->moneyToEarn_Dirt) << "and pays";
    EXPECT_FALSE(brush->ActiveInHierarchy()) << "the brush is put away";
}

}  // namespace
