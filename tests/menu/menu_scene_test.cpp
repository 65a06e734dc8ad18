// The menu in the restaurant: the dish list the scene builds, ticket cards with their icons from
// the pools, and the recipe shop's entry against money and star level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/day_statistics.h"
#include "economy/simulation_money_manager.h"
#include "frame/pool.h"
#include "menu/food.h"
#include "menu/food_ingredients.h"
#include "menu/food_list.h"
#include "menu/food_recipe.h"
#include "menu/food_recipe_pack.h"
#include "menu/menu_catalogue.h"
#include "scene/catalogues.h"
#include "scene/restaurant_menu.h"
#include "scene/scene_fixture.h"
#include "scene/ui_kit.h"

using game::Food;
using game::FoodRecipe;
using game::FoodRecipePack;

namespace {

// Checks the menu inside the built restaurant scene, where the dish list, the pools and the money
// manager are the scene's own. Ticket cards are spawned from a pool and initialised with a dish,
// then take their icons from a second pool and return them on closing. Shop entries are built on a
// canvas of their own and follow the money manager: each change of money refreshes the buy button,
// and a click on it pays, marks the dish bought and announces its pans.
class MenuInRestaurant : public scene_test::GameSceneTest {
  protected:
    game::FoodList& List() const { return *Scene().foodComponents->foodList; }
    // ADD_FAILURE records the failure without stopping the test, and a reference has to be
    // returned, so an unknown name yields the first dish. The list must not be empty for that.
    Food& Dish(const std::string& name) const {
        for (Food* f : List().foods)
            if (f->name == name) return *f;
        ADD_FAILURE() << "no dish " << name;
        return *List().foods.front();
    }
    game::SimulationMoneyManager& Money() const {
        return *game::SimulationGameComponents::Instance()->moneyManager;
    }
    // The manager takes a change, not a balance, so the difference is passed: going from 149 to
    // 150 adds 1. Writing the money field directly would skip the notice that refreshes the shop
    // entries.
    void SetMoney(float dollars) { Money().IncreaseMoneyAndWrite(dollars - Money().money, {}, false, false); }

    // The card comes from a pool and may have served another dish before, so Initialize has to run
    // on each spawn.
    FoodRecipe& NewCard(Food& food) {
        engine::GameObject* card = Scene().foodComponents->foodRecipePool->SpawnAndGetObject({});
        auto* recipe = card->GetComponent<FoodRecipe>();
        recipe->Initialize(&food);
        return *recipe;
    }

    FoodRecipePack& NewPack(Food& food, float price, int level, std::vector<std::string> pans = {}) {
        engine::RectTransform* canvas = game::scene::ui::ScreenCanvas("Shop", nullptr, 50);
        game::RecipePackData data{&food, price, level, std::move(pans)};
        FoodRecipePack* pack = game::scene::BuildRecipePackEntry(data, canvas);
        Run(2);  // laid out, so it can be clicked
        return *pack;
    }
};

}  // namespace

TEST_F(MenuInRestaurant, TheDishListIsTheCatalogueAndAFreshInstallPricesEveryDishAtItsCost) {
    const game::MenuCatalogue* menu = game::scene::LoadedMenu();
    ASSERT_NE(menu, nullptr);
    // These are pointers, so equality means the very same Food objects in the same order, not just
    // equal dishes.
    EXPECT_EQ(List().foods, menu->FoodPointers()) << "the scene's list is the catalogue, in its order";
    for (const Food* food : List().foods) {
        // Without this check a cost that was never worked out would pass the next one, since 0
        // equals 0.
        EXPECT_GT(food->minimumSalePrice, 0.0f) << food->name;
        EXPECT_EQ(food->salePrice, food->minimumSalePrice) << food->name << " starts at its cost";
        EXPECT_TRUE(engine::Prefs::HasKey(food->itemName + "FoodSalePrice")) << food->name;
        EXPECT_EQ(engine::Prefs::GetFloat(food->itemName + "FoodSalePrice"), food->minimumSalePrice)
            << food->name;
    }
    // A single draw is enough only because one dish is available; a second starting dish would
    // make this result vary.
    EXPECT_EQ(List().GetAnActiveFood(), &Dish("SpagettiPlain"))
        << "a new restaurant serves plain spaghetti only";
}

TEST_F(MenuInRestaurant, ATicketCardShowsOneOpaqueIconPerIngredientInRecipeOrderAndGivesThemBack) {
    Food& napoliten = Dish("SpagettiNapoliten");
    game::Pool& icons = *Scene().foodComponents->foodIngredientImagePool;
    FoodRecipe& card = NewCard(napoliten);

    engine::Transform& content = card.content->GetTransform();
    ASSERT_EQ(content.ChildCount(), 3u);
    ASSERT_EQ(card.GetAllIngredientsImage().size(), 3u);
    // One index runs through the content's children, the recipe and the card's image list, so all
    // three must keep the same order.
    for (uint8_t i = 0; i < 3; ++i) {
        auto* icon = content.GetChild(i)->GetGameObject().GetComponent<game::FoodIngredientImage>();
        ASSERT_NE(icon, nullptr);
        // The index is cast because a uint8_t would be printed as a character.
        EXPECT_EQ(icon->image->sprite.name, napoliten.ingredients[i]->image.name) << "icon " << int(i);
        EXPECT_EQ(card.GetIngredientImage(i), icon->image.Get()) << "the list holds the icon's graphic";
        EXPECT_FALSE(card.IsThisIngredinetAdded(i)) << "nothing is on the plate yet";
    }
    EXPECT_EQ(card.foodImage->sprite.name, napoliten.itemImage.name);
    EXPECT_FALSE(card.IsReady());
    // Three ingredients use the indices 0 to 2, so 3 is the first one past the end and gives null
    // instead of a read out of range.
    EXPECT_EQ(card.GetIngredientImage(3), nullptr);

    // The icon's alpha is itself the record of what is on the plate, so fading it to 0.5 is enough
    // to make the ingredient count as added.
    card.GetIngredientImage(1)->color.a = 0.5f;
    EXPECT_TRUE(card.IsThisIngredinetAdded(1)) << "a faded icon is an ingredient on the plate";
    // Both flags are set so that their being false after Closed() shows a real reset.
    card.FoodIsReady();
    card.SetFoodInTray(true);
    EXPECT_TRUE(card.IsReady());

    // The count is of icons waiting in the pool, so it is taken while the card still holds its
    // three.
    const int idle = icons.Count();
    card.Closed();
    EXPECT_EQ(content.ChildCount(), 0u);
    EXPECT_EQ(icons.Count(), idle + 3) << "every icon is back in its pool";
    EXPECT_TRUE(card.GetAllIngredientsImage().empty());
    EXPECT_FALSE(card.IsReady());
    EXPECT_FALSE(card.IsFoodInTray());

    // Reused icons, the faded one among them, come back opaque.
    for (int n = 0; n < 3; ++n) {
        // The cards stay open, so each round takes three more icons, nine in all, and the faded
        // one has several chances to come up.
        FoodRecipe& again = NewCard(napoliten);
        for (uint8_t i = 0; i < 3; ++i)
            EXPECT_FALSE(again.IsThisIngredinetAdded(i)) << "card " << n << " icon " << int(i);
    }
}

TEST_F(MenuInRestaurant, APackAboveTheStarLevelStaysLockedWhateverTheMoney) {
    // Far more than the price of 400, so only the level can be what holds the button back.
    SetMoney(10000.0f);
    FoodRecipePack& pack = NewPack(Dish("SteakGrilled"), 400.0f, 2);
    EXPECT_EQ(FoodRecipePack::CurrentStarLevel(), 1) << "without a star manager the restaurant is at level 1";
    EXPECT_TRUE(pack.lockObject->ActiveSelf());
    EXPECT_EQ(pack.lockLabel->text, "AVAILABLE IN LEVEL 2");
    EXPECT_FALSE(pack.button->interactable);
    // Raising the money makes the entry refresh its button, the moment at which a check of the
    // price alone would enable it.
    SetMoney(20000.0f);
    EXPECT_FALSE(pack.button->interactable) << "a money change does not lift the lock";
    EXPECT_FALSE(driver->Click(*pack.button));
    EXPECT_FALSE(Dish("SteakGrilled").IsFoodCookable());
}

TEST_F(MenuInRestaurant, BuyingADishAtExactlyItsPricePaysMarksItBoughtAndBringsItsPans) {
    Food& napoliten = Dish("SpagettiNapoliten");
    // One dollar under the price of 150; together with the exact amount below it pins the limit,
    // where equal is enough.
    SetMoney(149.0f);
    FoodRecipePack& pack = NewPack(napoliten, 150.0f, 1, {"stewpot2"});
    EXPECT_EQ(pack.buttonLabel->text, "$ 150");
    EXPECT_EQ(pack.nameLabel->text, napoliten.itemName);
    EXPECT_FALSE(pack.lockObject->ActiveSelf());
    EXPECT_FALSE(pack.button->interactable) << "a dollar short";

    SetMoney(150.0f);
    EXPECT_TRUE(pack.button->interactable) << "the money change re-evaluates the button";
    pack.DeactivateButton();
    // A change of zero leaves the 150 dollars alone but still triggers the refresh.
    // DeactivateButton only takes effect then, and so does ActivateButton below.
    Money().IncreaseMoneyAndWrite(0.0f, {}, false, false);
    EXPECT_FALSE(pack.button->interactable) << "the onboarding's block shows at the next refresh";
    pack.ActivateButton();
    Money().IncreaseMoneyAndWrite(0.0f, {}, false, false);
    // The test ends here if the button is off, since every check after the click depends on it.
    ASSERT_TRUE(pack.button->interactable);

    // Declared before the subscription and therefore destroyed after it, so the handler never
    // outlives the list it writes to. The handler stores strings because a string_view does not
    // own its text.
    std::vector<std::string> pans;
    engine::Subscription listening =
        FoodRecipePack::panBroughtIntoUse.Subscribe([&](std::string_view pan) { pans.emplace_back(pan); });
    // The profit is a running figure, so the purchase is measured as a difference from here.
    const float profitBefore = game::DayStatistics::Profit();
    ASSERT_TRUE(driver->Click(*pack.button));
    EXPECT_FLOAT_EQ(Money().money, 0.0f);
    EXPECT_FLOAT_EQ(game::DayStatistics::Profit(), profitBefore - 150.0f) << "the purchase counts as a cost";
    EXPECT_TRUE(napoliten.IsFoodCookable());
    EXPECT_EQ(engine::Prefs::GetInt(napoliten.saveKey), 1);
    EXPECT_FALSE(pack.button->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pack.purchased->ActiveSelf());
    // front() on an empty vector is undefined, so the test must stop if no pan was announced.
    ASSERT_FALSE(pans.empty());
    EXPECT_EQ(pans.front(), "stewpot2");
    EXPECT_TRUE(Problems().empty()) << Problems();
}

TEST_F(MenuInRestaurant, APackOfADishBoughtEarlierShowsTheMarkAndBringsItsPansAgain) {
    Food& steak = Dish("SteakGrilled");
    // The dish has to be bought before its entry is built, so that the entry meets a finished
    // purchase instead of making one.
    steak.FoodBought();  // a purchase of an earlier session
    // The subscription must come before NewPack, because the pans are announced while the entry is
    // built and first run; a later listener would miss them.
    std::vector<std::string> pans;
    engine::Subscription listening =
        FoodRecipePack::panBroughtIntoUse.Subscribe([&](std::string_view pan) { pans.emplace_back(pan); });
    // Level 2 is above the starting star level of 1, so an unbought dish would show its lock here.
    FoodRecipePack& pack = NewPack(steak, 400.0f, 2, {"pan1"});
    EXPECT_TRUE(pack.purchased->ActiveSelf());
    EXPECT_FALSE(pack.button->GetGameObject().ActiveSelf());
    EXPECT_FALSE(pack.lockObject->ActiveSelf()) << "a bought dish shows no lock, whatever its level";
    ASSERT_FALSE(pans.empty()) << "its pans come back into use when the shop shows it";
    EXPECT_EQ(pans.front(), "pan1");
}
