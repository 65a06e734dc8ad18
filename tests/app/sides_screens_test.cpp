// Screenshots of the kitchen's two sides in an offscreen window: the cooking side's stoves through
// its camera, and the preparation side with finished plates on the pass behind the table. Each is
// compared with a picture the food must change, and written to screens/ for a person to look at.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/final_food_plate_entry.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/oven_manager.h"
#include "windowed_game.h"

namespace app_test {
namespace {

class SidesScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!StartInWindow("sides-screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 8");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
    }
    // Finished plates standing on the pass, as the bell leaves them once they have landed.
    void PlatesOnThePass() {
        auto* kitchen = game::SimulationSceneComponents::Instance()->kitchenComponents.Get();
        game::OrderingTablePlateArea* pass = kitchen->orderingTablePlateArea.Get();
        game::Pool* pools[] = {kitchen->spagettiPool.Get(), kitchen->steakPool.Get(),
                               kitchen->spagettiPool.Get()};
        for (uint8_t i = 0; i < 3; ++i) {
            engine::GameObject* slot = pass->PlatePoint(i);
            engine::GameObject* plate = pools[i]->SpawnAndGetObject({});
            slot->GetComponent<game::FinalFoodPlateEntry>()->MakeThisUnInteractable();
            plate->GetTransform().SetParent(&slot->GetTransform(), false);
            plate->GetTransform().SetLocalPosition({});
            pass->IncreasePlateCount();
            pass->AddFinalFood(*plate);
            // The base and the first topping of the plate's model copy, as a made-up plate shows them.
            engine::Transform& model = *plate->GetTransform().GetChild(0);
            for (size_t c = 0; c < 2 && c < model.ChildCount(); ++c)
                model.GetChild(c)->GetGameObject().SetActive(true);
        }
    }
    game::OvenManager::Player_OvenSide Side() const {
        return game::SimulationSceneComponents::Instance()->kitchenComponents->ovenManager->player_OvenSide;
    }
    void EnterCookingSide() {
        game->Run("goto OvenCookEntry");
        game->Run("look OvenCookEntry");
        game->Run("frames 2");
        game->Run("press interact");
        game->Run("release interact");
        game->Run("advance 1.1");
    }
};

TEST_F(SidesScreenshots, TheCookingSideThenThePreparationSideWithPlatesOnThePass) {
    const Shot outside = Take("kitchen_outside");
    EnterCookingSide();
    ASSERT_EQ(Side(), game::OvenManager::Player_OvenSide::InCooking);
    const Shot emptyPots = Take("kitchen_cooking_side_empty_pots");
    game->Run("touch Restaurant/Kitchen/Cooking/RawPastaArea/RawPastaToPan");
    game->Run("advance 0.2");
    game->Run("untouch");
    game->Run("advance 1.2");
    ASSERT_EQ(game->Snapshot().Find("kitchen")->Find("pans")->At(0).Find("food")->AsString(), "Filled");
    const Shot cooking = Take("kitchen_cooking_side");
    // The first pot stands at the left of the view.
    EXPECT_GT(cooking.Changed(emptyPots, 0.0f, 0.3f, 0.3f, 0.6f), 0.005f) << "raw pasta in the pot";
    EXPECT_GT(cooking.Changed(outside, 0.1f, 0.3f, 0.9f, 0.8f), 0.3f) << "the view cut to the stoves";

    game->Run("click OvenCookEntry.rightButton");
    game->Run("advance 1.1");
    ASSERT_EQ(Side(), game::OvenManager::Player_OvenSide::IsInPreparetion);
    // A base of cooked pasta on the kitchen plate.
    auto* kitchen = game::SimulationSceneComponents::Instance()->kitchenComponents.Get();
    kitchen->cookedPastaArea->AddCookedFood();
    kitchen->cookedPastaArea->cookedFoodToPlate->Interact();
    game->Run("advance 1.6");
    ASSERT_FALSE(game->Snapshot().Find("kitchen")->Find("plate")->Find("model")->IsNull())
        << "a base on the plate";
    const Shot emptyPass = Take("kitchen_preparation_side_empty_pass");
    PlatesOnThePass();
    const Shot prep = Take("kitchen_preparation_side");
    EXPECT_EQ(game->Snapshot().Find("pass")->Find("count")->AsInt(), 3);
    // The pass shelf runs across the upper middle of the view, behind the table.
    EXPECT_GT(prep.Changed(emptyPass, 0.15f, 0.25f, 0.85f, 0.5f), 0.01f) << "plates stand on the pass";
}

}  // namespace
}  // namespace app_test
