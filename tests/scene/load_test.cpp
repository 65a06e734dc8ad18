// Loading the game: the boot scene hands over to the restaurant, the game-wide registry and its
// managers survive the load, and every registry and holder field whose component exists is set.
#include <functional>
#include <string>
#include <vector>

#include "economy/day_night_cycle.h"
#include "economy/day_statistics.h"
#include "economy/gain_canvas.h"
#include "economy/money_values.h"
#include "economy/new_day_energy_ui.h"
#include "economy/simulation_money_manager.h"
#include "economy/token_manager.h"
#include "frame/music_components.h"
#include "frame/notification_manager.h"
#include "frame/pool.h"
#include "frame/settings.h"
#include "player/camera_layer_toggle.h"
#include "player/clickable_ui_list.h"
#include "player/interact_button.h"
#include "player/simulation_player.h"
#include "scene_fixture.h"
#include "services/sound_manager.h"
#include "upkeep/cleaning_brush.h"
#include "upkeep/dirt.h"
#include "upkeep/dirt_cleaning_canvas.h"
#include "upkeep/dirt_spawner.h"

namespace {

using scene_test::GameSceneTest;

// Inspects the game after loading in two passes: first the hand-over between scenes, then the
// wiring. The first test reads the log, the number of frames the load took, the scene each object
// ended up in, and the opening money. The second runs a table of named checks over the registries
// and their holders, then follows chosen references to see that they lead to the expected objects.
// Game-wide objects are reached through SimulationGameComponents::Instance() and the restaurant's
// own through Scene(), so the two lifetimes have separate roots.
TEST_F(GameSceneTest, BootsIntoTheRestaurantAndKeepsTheGameWideObjects) {
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 0u) << Problems();
    // Warnings fail the test just as errors do, so a new warning logged during loading breaks it
    // even when the scene works.
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 0u) << Problems();
    // At 60 frames a second, 5 s is 300 frames. This is only a lower bound, so a longer load still
    // passes.
    EXPECT_GE(loadFrames, 300) << "the boot bar runs its 5 s before the restaurant loads";

    game::SimulationGameComponents* game = game::SimulationGameComponents::Instance();
    ASSERT_NE(game, nullptr);
    // Being found through Instance() does not show where the registry lives; comparing scenes
    // proves that it sits in the kept one and not in the restaurant's.
    EXPECT_EQ(game->GetGameObject().GetScene(), &world->KeptScene())
        << "the game-wide registry survives the load";
    EXPECT_EQ(game->moneyManager->GetGameObject().GetScene(), &world->KeptScene()) << "with its managers";
    EXPECT_EQ(Find("Boot"), nullptr) << "the boot scene is gone";
    // The scene registry is the counterpart: it must belong to the active scene, not to the kept
    // one.
    EXPECT_EQ(Scene().GetGameObject().GetScene(), &world->ActiveScene());
    // 400 is exactly representable as a float, so comparing for equality is sound here.
    EXPECT_EQ(game->moneyManager->money, 400.0f) << "a first launch starts with the starting money";
    // The label is compared as a whole string, so the check also fixes the format: a dollar sign,
    // then the amount without decimals.
    EXPECT_EQ(game->moneyManager->moneyText->text, "$400") << "and the top bar shows it";
}

// One registry or holder field, and whether it is set.
struct Field {
    // Printed when the check fails, since the lambda itself cannot say which field it looked at.
    std::string name;
    // A callable lets one table mix references asked with IsSet, raw pointers compared with null
    // and numbers compared with zero. It runs only when the loop below calls it, not while the
    // table is being built.
    std::function<bool()> set;
};

TEST_F(GameSceneTest, EveryRegistryFieldWhoseComponentExistsIsSet) {
    game::SimulationGameComponents& g = *game::SimulationGameComponents::Instance();
    game::SimulationSceneComponents& s = Scene();
    // The rows run from the two registries down to the holders they refer to, so a holder's own
    // row is checked before the rows that read through it. The two stack times have no unset state
    // as numbers, so a value above zero counts as set. The lambdas capture the registries by
    // reference and are used only within this test.
    const std::vector<Field> fields = {
        {"SimulationGameComponents.settingStackTimeInSeconds",
         [&] { return g.settingStackTimeInSeconds > 0.0f; }},
        {"SimulationGameComponents.gettingStackTimeInSeconds",
         [&] { return g.gettingStackTimeInSeconds > 0.0f; }},
        {"SimulationGameComponents.tokenManager", [&] { return g.tokenManager.IsSet(); }},
        {"SimulationGameComponents.moneyManager", [&] { return g.moneyManager.IsSet(); }},
        {"SimulationGameComponents.notificationManager", [&] { return g.notificationManager.IsSet(); }},
        {"SimulationGameComponents.soundManager", [&] { return g.soundManager.IsSet(); }},
        {"SimulationGameComponents.settings", [&] { return g.settings.IsSet(); }},
        {"SimulationSceneComponents.playerComponents", [&] { return s.playerComponents.IsSet(); }},
        {"SimulationSceneComponents.boxComponents", [&] { return s.boxComponents.IsSet(); }},
        {"SimulationSceneComponents.dayStatistics", [&] { return s.dayStatistics.IsSet(); }},
        {"SimulationSceneComponents.dayNightCycle", [&] { return s.dayNightCycle.IsSet(); }},
        {"SimulationSceneComponents.uiComponents", [&] { return s.uiComponents.IsSet(); }},
        {"SimulationSceneComponents.orderComponents", [&] { return s.orderComponents.IsSet(); }},
        {"SimulationSceneComponents.foodComponents", [&] { return s.foodComponents.IsSet(); }},
        {"SimulationSceneComponents.kitchenComponents", [&] { return s.kitchenComponents.IsSet(); }},
        {"SimulationSceneComponents.pools", [&] { return s.pools.IsSet(); }},
        {"SimulationSceneComponents.dirtSpawner", [&] { return s.dirtSpawner.IsSet(); }},
        {"SimulationSceneComponents.moneyValues", [&] { return s.moneyValues.IsSet(); }},
        {"SimulationSceneComponents.cameraLayerToggle", [&] { return s.cameraLayerToggle.IsSet(); }},
        {"SimulationSceneComponents.musicComponents", [&] { return s.musicComponents.IsSet(); }},
        {"SimulationPlayerComponents.player", [&] { return s.playerComponents->player.IsSet(); }},
        {"SimulationPlayerComponents.playerScript", [&] { return s.playerComponents->playerScript.IsSet(); }},
        {"SimulationPlayerComponents.playerCamera", [&] { return s.playerComponents->playerCamera.IsSet(); }},
        {"SimulationPlayerComponents.characterController",
         [&] { return s.playerComponents->characterController.IsSet(); }},
        {"SimulationPlayerComponents.cleaningBrush",
         [&] { return s.playerComponents->cleaningBrush.IsSet(); }},
        {"SimulationPlayerComponents.controller", [&] { return s.playerComponents->controller.IsSet(); }},
        {"UIComponents.clickableUIList", [&] { return s.uiComponents->clickableUIList.IsSet(); }},
        {"UIComponents.interactButton", [&] { return s.uiComponents->interactButton.IsSet(); }},
        {"UIComponents.moneyGainingCanvas", [&] { return s.uiComponents->moneyGainingCanvas.IsSet(); }},
        {"UIComponents.expGainingCanvas", [&] { return s.uiComponents->expGainingCanvas.IsSet(); }},
        {"UIComponents.dirtCleaningCanvas", [&] { return s.uiComponents->dirtCleaningCanvas.IsSet(); }},
        {"UIComponents.newDayEnergyUI", [&] { return s.uiComponents->newDayEnergyUI.IsSet(); }},
        {"KitchenComponents.greenStoveButtonMaterial",
         [&] { return s.kitchenComponents->greenStoveButtonMaterial != nullptr; }},
        {"KitchenComponents.redStoveButtonMaterial",
         [&] { return s.kitchenComponents->redStoveButtonMaterial != nullptr; }},
        {"KitchenComponents.steakPool", [&] { return s.kitchenComponents->steakPool.IsSet(); }},
        {"KitchenComponents.spagettiPool", [&] { return s.kitchenComponents->spagettiPool.IsSet(); }},
        {"FoodComponents.menuComponents", [&] { return s.foodComponents->menuComponents.IsSet(); }},
        {"FoodComponents.foodRecipePool", [&] { return s.foodComponents->foodRecipePool.IsSet(); }},
        {"FoodComponents.foodIngredientImagePool",
         [&] { return s.foodComponents->foodIngredientImagePool.IsSet(); }},
        {"Pools.dirtyPlatePool", [&] { return s.pools->dirtyPlatePool.IsSet(); }},
    };
    // A failed row does not stop the loop, so several unset fields can be reported in one run.
    for (const Field& field : fields) EXPECT_TRUE(field.set()) << field.name << " is set by the scene";

    // The references that carry behaviour point at the right kind of thing.
    EXPECT_EQ(s.playerComponents->playerCamera->GetTransform().Parent(), &Body())
        << "the camera is a child of the body";
    // Being set is not enough for this field: a toggle holding some other camera would pass the
    // table and still act on the wrong view.
    EXPECT_EQ(s.cameraLayerToggle->mainCamera.Get(), engine::Camera::Main())
        << "the placement layer toggle drives the main camera";
    EXPECT_TRUE(s.musicComponents->ambientSource->IsPlaying()) << "the ambient music plays from the start";
    // The number of stains is fixed by the scene, so adding or removing one there means changing
    // this count too.
    EXPECT_EQ(s.dirtSpawner->dirts.size(), 7u);
    // Spare points are allowed, but fewer points than stains are not: with 7 stains there must be
    // at least 7 points.
    EXPECT_GE(s.dirtSpawner->points.size(), s.dirtSpawner->dirts.size()) << "a point for every stain";
    // The table only shows that the pool is referenced; the count shows that it has been filled by
    // the time loading ends. The spagettiPool is checked for being set and not for its size.
    EXPECT_EQ(s.kitchenComponents->steakPool->Count(), 5) << "plate pools make their copies at start";
    // The cycle is reached by two routes, through the statistics and straight from the scene
    // registry. Both must give the same object, or the two would follow different days.
    EXPECT_EQ(s.dayStatistics->dayNightCycle.Get(), s.dayNightCycle.Get());
    // This reference crosses scenes: the cycle comes from the restaurant's registry, while the
    // label belongs to the bar that outlives the load, so it has to be joined up after loading.
    EXPECT_NE(s.dayNightCycle->dayText.Get(), nullptr) << "the day label of the kept top bar";
    // The exact text covers both the day number of a first launch and the label's format, with a
    // space on each side of the colon.
    EXPECT_EQ(s.dayNightCycle->dayText->text, "DAY : 1");
}

}  // namespace
