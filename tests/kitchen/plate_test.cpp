// The kitchen plate: bases and toppings, the dish check and its warnings, the send to the pass,
// the return of placed units, the topping areas' stock drawing.
#include <gtest/gtest.h>

#include <string>

#include "cooking_fixture.h"
#include "kitchen/oven_manager.h"

using namespace cooking_test;
using game::SauceArea;

namespace {
// Drives the kitchen plate directly, without player input, and reads the results from stock
// counts, slot children and warning banners. A base has to land before a topping is accepted;
// toppings go through the plate's own stations, looked up here by ingredient kind, with null when
// none fits. The dish check then either names a dish, which the send copies to the pass, or raises
// a warning and leaves the plate as it was, and clearing returns the placed units to their areas.
// Further tests cover how stock is drawn and capped, when base and topping stations swap, and how
// a hidden slot grows.
game::SauceToPlate* Station(game::KitchenPlate& plate, Kind kind) {
    for (const auto& s : plate.sauces) {
        if (s->IngredientData()->ingredientsList == kind) return s.Get();
    }
    return nullptr;
}
}  // namespace

class PlateKitchen : public CookingKitchen {
  protected:
    // Stocks start at 2 cooked, 4 tomato and 3 parsley, and the later counts are measured from
    // these. Units arrive over time: at the 0.2 s a unit that the level test allows, 4 tomato need
    // 0.8 s, inside the final wait.
    void SetUp() override {
        CookingKitchen::SetUp();
        StockCooked(2);
        tomato->AddSauce(4);
        parsley->AddSauce(3);
        Run(1.0f);
    }

    // The base flies for a second before it counts; toppings count at once.
    void PlacePasta() {
        toPlate->AddFoodToPlate();
        Run(game::CookedFoodToPlate::kFlightSeconds + 0.05f);
    }
    void Place(Kind topping) { Station(*plate, topping)->AddSauceToPlate(); }
};

TEST_F(PlateKitchen, PastaAndTomatoIsRecognisedAndItsCopyLandsOnTheFirstEmptyPassSlotAfterOneSecond) {
    // A child object is enough to make the slot taken. The pass's count is not touched by it,
    // which is why the count reads 1 after the send.
    engine::CreateObject("Taken", &pass->platePoints[0]->GetTransform());  // slot 0 holds a plate already
    PlacePasta();
    Place(Kind::TomatoSauce);
    const game::Food* dish = nullptr;
    ASSERT_TRUE(plate->CheckIngredientsCorrectForAnyFood(dish));
    EXPECT_EQ(dish, pastaTomato);
    plate->JumpPlateToFinalPlates(dish);

    engine::Transform& slot = pass->platePoints[1]->GetTransform();
    ASSERT_EQ(slot.ChildCount(), 1u) << "the plate goes to the first empty slot, slot 1";
    // Below the slot stands the finished plate, below that a copy of the model, and below that the
    // ingredient slots: 0 pasta, 1 tomato, 2 parsley.
    GameObject& finished = slot.GetChild(0)->GetGameObject();
    GameObject& copy = finished.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_TRUE(copy.GetTransform().GetChild(0)->GetGameObject().ActiveSelf()) << "pasta shown";
    EXPECT_TRUE(copy.GetTransform().GetChild(1)->GetGameObject().ActiveSelf()) << "tomato sauce shown";
    EXPECT_FALSE(copy.GetTransform().GetChild(2)->GetGameObject().ActiveSelf()) << "no parsley was placed";
    EXPECT_EQ(plate->GetCurrentFood(), nullptr) << "the kitchen plate empties at once";
    EXPECT_TRUE(plate->currentFoodIngredients.empty());
    EXPECT_EQ(ShownChildren(model->GetGameObject()), 0);
    EXPECT_EQ(pass->currentPlateCount, 1) << "a plate in flight already counts";

    // At 0.9 s the plate is still in flight; at 1.05 s it has landed.
    Run(0.9f);
    EXPECT_NE(copy.GetComponent<game::FinalFood>()->food, pastaTomato) << "the dish is set only on landing";
    Run(0.15f);
    EXPECT_EQ(copy.GetComponent<game::FinalFood>()->food, pastaTomato);
    EXPECT_NEAR(finished.GetTransform().LocalPosition().x, 0.0f, 1e-4f);
}

TEST_F(PlateKitchen, ARecognisedDishNotYetBoughtShowsOnlyItsOwnWarning) {
    PlacePasta();
    Place(Kind::TomatoSauce);
    Place(Kind::Parsley);
    // Starts as a real dish, so the null afterwards shows that a failed check overwrites it.
    const game::Food* dish = pastaTomato;
    EXPECT_FALSE(plate->CheckIngredientsCorrectForAnyFood(dish));
    EXPECT_EQ(dish, nullptr);
    EXPECT_EQ(Banners(game::KitchenPlate::kNotCookableWarning), 1);
    EXPECT_EQ(Banners(game::KitchenPlate::kNoFoodWarning), 0) << "a match was found, it is just not bought";
    EXPECT_EQ(plate->currentFoodIngredients.size(), 3u) << "the plate keeps its ingredients";
}

TEST_F(PlateKitchen, AnUnknownPlateWarnsAndClearingReturnsEachPlacedUnitOnce) {
    PlacePasta();
    Place(Kind::Parsley);
    const game::Food* dish = nullptr;
    EXPECT_FALSE(plate->CheckIngredientsCorrectForAnyFood(dish));
    EXPECT_EQ(Banners(game::KitchenPlate::kNoFoodWarning), 1);
    EXPECT_EQ(Banners(game::KitchenPlate::kNotCookableWarning), 0);
    // One pasta and one parsley are out: 2 to 1 and 3 to 2. The failed check itself gives nothing
    // back.
    EXPECT_EQ(cookedArea->currentCookedFoodCount, 1);
    EXPECT_EQ(parsley->currentSauceCount, 2);
    EXPECT_EQ(tomato->currentSauceCount, 4);

    plate->ClearPlate();
    Run(0.5f);
    EXPECT_EQ(cookedArea->currentCookedFoodCount, 2) << "the pasta is back";
    EXPECT_EQ(parsley->currentSauceCount, 3) << "the parsley is back";
    EXPECT_EQ(tomato->currentSauceCount, 4) << "tomato was never placed, so none comes back";
    EXPECT_EQ(plate->GetCurrentFood(), nullptr);
    EXPECT_TRUE(plate->currentFoodIngredients.empty());
    EXPECT_EQ(ShownChildren(model->GetGameObject()), 0);
}

// The refused tomato takes nothing from the stock, so clearing must return only one. If it had
// been noted twice, the stock would end above its starting 4.
TEST_F(PlateKitchen, ASecondUnitOfAToppingIsRefusedWhileItsOnlySlotIsShown) {
    PlacePasta();
    Place(Kind::TomatoSauce);
    Place(Kind::TomatoSauce);
    EXPECT_EQ(tomato->currentSauceCount, 3) << "one unit left the stock, not two";
    EXPECT_EQ(plate->currentFoodIngredients.size(), 2u);
    Place(Kind::Parsley);
    plate->ClearPlate();
    Run(0.5f);
    EXPECT_EQ(tomato->currentSauceCount, 4);
    EXPECT_EQ(parsley->currentSauceCount, 3);
}

TEST_F(PlateKitchen, ToppingsNeedABaseFirst) {
    Place(Kind::TomatoSauce);
    EXPECT_EQ(tomato->currentSauceCount, 4) << "no model yet: nothing leaves the stock";
    EXPECT_TRUE(plate->currentFoodIngredients.empty());
}

// The indexes are the slots' places in the model, so pasta with parsley skips slot 1 and gives
// 0_2_.
TEST_F(PlateKitchen, TheActiveSlotsAreWrittenAsIndexesEachFollowedByAnUnderscore) {
    EXPECT_EQ(plate->GetActiveIngredientsOfFood(), "") << "no model";
    PlacePasta();
    EXPECT_EQ(plate->GetActiveIngredientsOfFood(), "0_");
    Place(Kind::Parsley);
    EXPECT_EQ(plate->GetActiveIngredientsOfFood(), "0_2_");
}

// ---------------------------------------------------------------- Topping stock drawing
struct LevelCase {
    const char* name;
    SauceArea::SauceTypes type;
    int units;
    float scaleY;
    float rise;  // above the empty height
};

// Built on the kitchen without PlateKitchen's stock, so the tomato area starts empty and a case's
// units are its whole level.
class SauceLevels : public CookingKitchen, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SauceLevels, TheLevelObjectFollowsTheStock) {
    const LevelCase& c = GetParam();
    tomato->sauceType = c.type;
    tomato->AddSauce(static_cast<uint8_t>(c.units));
    // Allows 0.2 s for each unit and then one redraw: 5 units give 1 s, plus the redraw time and a
    // margin of 0.1 s.
    Run(0.2f * static_cast<float>(c.units) + SauceArea::kRedrawSeconds + 0.1f);
    const engine::Transform& level = tomato->sauces[0]->GetTransform();
    EXPECT_NEAR(level.LocalScale().y, c.scaleY, 1e-4f);
    EXPECT_NEAR(level.LocalPosition().y - tomato->tomatoSaucePositionY, c.rise, 1e-4f);
}

// The scale is units over the limit of 10, so 5 gives 0.5; an empty area draws at -0.1 instead of
// 0. The tomato type also rises 0.02 a unit up to 5 units: 3 gives 0.06, and 8 gives 0.10 rather
// than 0.16.
INSTANTIATE_TEST_SUITE_P(
    PlateKitchen, SauceLevels,
    ::testing::Values(LevelCase{"HalfOfTen", SauceArea::SauceTypes::ScaleInY, 5, 0.5f, 0.0f},
                      LevelCase{"EmptyDrawsBelowNothing", SauceArea::SauceTypes::ScaleInY, 0, -0.1f, 0.0f},
                      LevelCase{"TomatoRisesWithThree", SauceArea::SauceTypes::TomatoSuce, 3, 0.3f, 0.06f},
                      LevelCase{"TomatoRiseCapsAtHalfTheLimit", SauceArea::SauceTypes::TomatoSuce, 8, 0.8f,
                                0.10f}),
    [](const ::testing::TestParamInfo<LevelCase>& c) { return std::string(c.param.name); });

TEST_F(CookingKitchen, DepositsStopAtTheReserveButReturnsMayFillIt) {
    // AddSauce may fill the area to the full 10, beyond the reserve that deposits leave free. One
    // more unit is then dropped, not stored.
    tomato->AddSauce(10);
    Run(2.5f);
    EXPECT_EQ(tomato->currentSauceCount, 10) << "the limit is the cap";
    EXPECT_TRUE(tomato->IsFull()) << "deposits stop two short of the limit";
    tomato->AddSauce(1);
    Run(0.1f);
    EXPECT_EQ(tomato->currentSauceCount, 10) << "never past the limit";
}

// Both bases draw on the same cooked area. The pasta takes it from 2 to 1, the meat must leave the
// model alone, and clearing brings the stock back to 2 through the model that still holds the
// pasta.
TEST_F(PlateKitchen, AnotherBaseNeverSwitchesTheModelUnderPlacedIngredients) {
    game::CookedFoodToPlate* meatBase = nullptr;
    game::FinalFood* steakModel = nullptr;
    {
        // The references below are filled in before the batch ends and the creation steps run.
        engine::CreationBatch batch;
        steakModel =
            engine::CreateObject("SteakModel", &plate->GetTransform())->AddComponent<game::FinalFood>();
        auto* slot = engine::CreateObject("Meat", &steakModel->GetTransform())
                         ->AddComponent<game::FoodIngredientInsideKitchenPlate>();
        slot->ingredient = I(Kind::Meat);
        steakModel->foodIngredientsInPlate.push_back(slot);
        meatBase = engine::CreateObject("MeatToPlate")->AddComponent<game::CookedFoodToPlate>();
        meatBase->plate = plate;
        meatBase->foodIngredient = I(Kind::Meat);
        meatBase->cookedFoodArea = cookedArea;
        meatBase->finalFood = steakModel;
    }
    PlacePasta();
    meatBase->AddFoodToPlate();
    EXPECT_EQ(plate->GetCurrentFood(), model) << "the pasta on the plate keeps the spaghetti model";
    plate->ClearPlate();
    Run(0.5f);
    EXPECT_EQ(cookedArea->currentCookedFoodCount, 2) << "so the pasta can still go back";
}

TEST_F(PlateKitchen, ThePreparationSideShowsTheBasesUntilABaseLandsThenTheToppings) {
    game::OvenManager* oven = nullptr;
    {
        engine::CreationBatch batch;
        oven = engine::CreateObject("Sides")->AddComponent<game::OvenManager>();
        oven->cookedFoodInteractables.push_back(&toPlate->GetGameObject());
        for (const auto& topping : plate->sauces)
            oven->sauceInteractables.push_back(&topping->GetGameObject());
        kitchen->ovenManager = oven;
    }
    auto shown = [](const game::InteractableObject* station) {
        return station->GetGameObject().ActiveSelf();
    };
    oven->PlayerIsInOvenPreparetion();
    EXPECT_TRUE(shown(toPlate)) << "no base yet: the base stations show";
    for (const auto& topping : plate->sauces) EXPECT_FALSE(shown(topping.Get())) << "and the toppings do not";

    // Called without PlacePasta's wait, since the time between tap and landing is checked too: the
    // bases hide at the tap, and the toppings are checked only after the flight.
    toPlate->AddFoodToPlate();
    EXPECT_FALSE(shown(toPlate)) << "the base stations hide as soon as a base is tapped";
    Run(game::CookedFoodToPlate::kFlightSeconds + 0.05f);
    for (const auto& topping : plate->sauces)
        EXPECT_TRUE(shown(topping.Get())) << "the base landed: toppings show";
    EXPECT_FALSE(shown(toPlate));

    // Clearing switches the stations back at once, with no time run.
    plate->ClearPlate();
    EXPECT_TRUE(shown(toPlate)) << "a cleared plate asks for a base again";
    for (const auto& topping : plate->sauces) EXPECT_FALSE(shown(topping.Get()));
}

TEST_F(CookingKitchen, ASlotAuthoredHiddenGrowsToItsAuthoredScaleWhenItsIngredientLands) {
    game::FoodIngredientInsideKitchenPlate* slot = nullptr;
    {
        engine::CreationBatch batch;  // hidden before its creation step, as the scene's slots are
        GameObject* s = engine::CreateObject("Slot");
        // A scale other than 1 tells growth to the authored size apart from growth to 1.
        s->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        slot = s->AddComponent<game::FoodIngredientInsideKitchenPlate>();
        slot->activationType = game::FoodIngredientInsideKitchenPlate::ActivationTypes::Scale0To1;
        s->SetActive(false);
    }
    slot->Activate();
    Run(game::FoodIngredientInsideKitchenPlate::kGrowSeconds + 0.1f);
    EXPECT_FLOAT_EQ(slot->GetTransform().LocalScale().x, 2.0f)
        << "the ingredient shows at its size, not at 0";
    // Hiding the slot must keep its authored scale, not leave it at the size where growth starts.
    slot->Deactivate();
    EXPECT_FLOAT_EQ(slot->GetTransform().LocalScale().y, 2.0f);
}
