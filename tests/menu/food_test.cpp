// Dishes: how a plate is recognised, which dish a customer may order, and how prices are kept.
#include <gtest/gtest.h>

#include <set>

#include "menu_fixture.h"

using namespace menu_test;
using game::Food;
using game::FoodList;

namespace {

// Exercises dishes and the dish list directly, on a small menu that each test builds in code. A
// table of cases feeds the plate comparison, while the other tests add dishes, wake a list over
// them and ask it for matches, orders or wanted ingredients. The order of calls matters: List()
// takes the dishes that exist when it is called, and waking it settles the prices, so dishes and
// stored prices have to be in place first. Purchases may come later, because a dish's bought state
// is read when it is asked for.
struct MatchCase {
    const char* name;
    std::vector<Kind> recipe;
    std::vector<Kind> plate;
    bool matches;
};

// MenuTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FoodMatching : public MenuTest, public ::testing::WithParamInterface<MatchCase> {};

}  // namespace

TEST_P(FoodMatching, ComparesTheDistinctIngredientsOnBothSides) {
    const MatchCase& c = GetParam();
    Food& dish = Dish("SpagettiCase", {});
    // Dish() takes an initializer_list, which cannot be made from a vector at run time, so the
    // dish starts without a recipe and is filled here.
    for (Kind k : c.recipe) dish.ingredients.push_back(I(k));
    std::vector<const game::FoodIngredients*> plate;
    for (Kind k : c.plate) plate.push_back(I(k));
    EXPECT_EQ(dish.MatchesIngredients(plate), c.matches) << c.name;
}

// The closing lambda makes each row's name part of its test's name, so names must be unique,
// non-empty and made of letters and digits. In the first row the plate of pasta, sauce and sauce
// reduces to the set of pasta and sauce, which equals the recipe.
INSTANTIATE_TEST_SUITE_P(
    Plates, FoodMatching,
    ::testing::Values(MatchCase{"SauceTwiceStillPastaWithSauce",
                                {Kind::Pasta, Kind::TomatoSauce},
                                {Kind::Pasta, Kind::TomatoSauce, Kind::TomatoSauce},
                                true},
                      MatchCase{"OrderDoesNotMatter",
                                {Kind::Pasta, Kind::TomatoSauce, Kind::Parsley},
                                {Kind::Parsley, Kind::TomatoSauce, Kind::Pasta},
                                true},
                      MatchCase{"AMissingToppingBreaksIt",
                                {Kind::Pasta, Kind::TomatoSauce, Kind::Parsley},
                                {Kind::Pasta, Kind::TomatoSauce},
                                false},
                      MatchCase{"AnExtraToppingBreaksIt",
                                {Kind::Pasta, Kind::TomatoSauce},
                                {Kind::Pasta, Kind::TomatoSauce, Kind::Parsley},
                                false},
                      MatchCase{"AnotherBaseBreaksIt", {Kind::Pasta}, {Kind::Meat}, false},
                      MatchCase{"AnEmptyPlateIsNoDish", {Kind::Pasta}, {}, false}),
    [](const ::testing::TestParamInfo<MatchCase>& param) { return std::string(param.param.name); });

TEST_F(MenuTest, ThePlateFindsTheFirstAvailableDishOfItsSetAndCountsTheUnboughtOnesBefore) {
    Food& locked = Dish("SpagettiLocked", {Kind::Pasta, Kind::TomatoSauce});
    // The same set as the locked dish but listed the other way round, so both match one plate and
    // only availability tells them apart.
    Food& open = Dish("SpagettiOpen", {Kind::TomatoSauce, Kind::Pasta}, true);
    Dish("SpagettiLater", {Kind::Pasta, Kind::TomatoSauce}, true);
    Dish("SpagettiNapoliten", {Kind::Pasta, Kind::TomatoSauce, Kind::Parsley}, true);
    FoodList* list = List();

    // The locked dish matches first but is unbought, so it is counted; the open dish matches next
    // and is returned. SpagettiLater also matches, but comes too late to change either result.
    FoodList::Match match = list->Find(Plate({Kind::Pasta, Kind::TomatoSauce, Kind::TomatoSauce}));
    EXPECT_EQ(match.food, &open) << "the earlier available dish of the same set wins over a later one";
    EXPECT_EQ(match.notCookableMatches, 1) << "the unbought dish before it is reported for its warning";

    // The purchase takes effect in the list already built. The first dish now matches and is
    // available, so no unbought match comes before it and the count falls from 1 to 0.
    locked.FoodBought();
    match = list->Find(Plate({Kind::Pasta, Kind::TomatoSauce}));
    EXPECT_EQ(match.food, &locked) << "once bought, the first dish in catalogue order wins";
    EXPECT_EQ(match.notCookableMatches, 0);

    // Pasta and parsley are both in the Napoliten recipe, but the sauce is missing. A plate that
    // is only part of a recipe finds nothing.
    match = list->Find(Plate({Kind::Pasta, Kind::Parsley}));
    EXPECT_EQ(match.food, nullptr) << "no dish of pasta and parsley alone";
    EXPECT_EQ(match.notCookableMatches, 0) << "no match at all is not an unbought match";
}

TEST_F(MenuTest, AnUnboughtMatchAloneGivesNoDishButOneWarning) {
    Dish("SpagettiPlain", {Kind::Pasta}, true);
    Dish("SteakGrilled", {Kind::Meat});
    // The available dish does not match and the matching dish is unbought, so a null food with a
    // count of 1 tells this case apart from a plate that matches nothing.
    const FoodList::Match match = List()->Find(Plate({Kind::Meat}));
    EXPECT_EQ(match.food, nullptr);
    EXPECT_EQ(match.notCookableMatches, 1);
}

TEST_F(MenuTest, CustomersOrderOnlyAvailableDishesAndEveryOneOfThem) {
    Food& plain = Dish("SpagettiPlain", {Kind::Pasta}, true);
    Food& steak = Dish("SteakGrilled", {Kind::Meat});
    Food& herbs = Dish("SteakHerbs", {Kind::Meat, Kind::Parsley});
    FoodList* list = List();
    // One draw could hit the right dish by luck, so the draw is repeated; a single unbought dish
    // among the 20 would fail the test.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(list->GetAnActiveFood(), &plain) << "only the starting dish is available";

    herbs.FoodBought();
    std::set<Food*> seen;
    // The fixture seeds the random generator, so the draws repeat from run to run. With two dishes
    // to choose from, 200 draws leave ample room for both to appear.
    for (int i = 0; i < 200; ++i) seen.insert(list->GetAnActiveFood());
    // Comparing whole sets checks both directions: a missing available dish fails as surely as an
    // unbought one that slips in.
    EXPECT_EQ(seen, (std::set<Food*>{&plain, &herbs}))
        << "both available dishes come up, the unbought steak never";
    EXPECT_FALSE(steak.IsFoodCookable());
}

TEST_F(MenuTest, WithNoAvailableDishThereIsNothingToOrder) {
    Dish("SteakGrilled", {Kind::Meat});
    // Null is a regular answer here, so whoever asks for a dish must be ready for it.
    EXPECT_EQ(List()->GetAnActiveFood(), nullptr);
}

TEST_F(MenuTest, OnlyTheIntOneUnderTheSaveKeyCountsAsBought) {
    Food& steak = Dish("SteakGrilled", {Kind::Meat});
    // Any non-zero integer would pass a plain truth test; 2 shows that the value must be exactly
    // 1.
    engine::Prefs::SetInt(steak.saveKey, 2);
    EXPECT_FALSE(steak.IsFoodCookable());
    engine::Prefs::SetFloat(steak.saveKey, 1.0f);
    EXPECT_FALSE(steak.IsFoodCookable()) << "a float 1 is not the bought flag";
    steak.FoodBought();
    EXPECT_TRUE(steak.IsFoodCookable());
    // A second store reads the file itself while the first is still open, so the value cannot come
    // from memory or from the write at closing.
    engine::PreferenceStore reread(dir.File("prefs.json"));
    EXPECT_EQ(reread.GetInt(steak.saveKey), 1) << "the purchase is on disk at once";
}

TEST_F(MenuTest, AFreshInstallStoresEveryDishsCostAsItsPrice) {
    Food& plain = Dish("SpagettiPlain", {Kind::Pasta}, true);
    Food& napoliten = Dish("SpagettiNapoliten", {Kind::Pasta, Kind::TomatoSauce, Kind::Parsley});
    Food& bare = Dish("SteakBare", {});
    // The returned list is not needed; waking it is what fills in the prices checked below.
    List();
    EXPECT_FLOAT_EQ(plain.minimumSalePrice, 1.0f);
    EXPECT_FLOAT_EQ(napoliten.minimumSalePrice, 1.75f) << "pasta 1 + sauce 0.5 + parsley 0.25";
    EXPECT_FLOAT_EQ(bare.minimumSalePrice, 0.0f) << "a dish without ingredients costs nothing";
    engine::PreferenceStore reread(dir.File("prefs.json"));
    for (const Food* f : {&plain, &napoliten, &bare}) {
        EXPECT_EQ(f->salePrice, f->minimumSalePrice) << f->name;
        // The key is built from itemName, not name: for SpagettiPlain it is "SpagettiPlain
        // DishFoodSalePrice". The assertion ends the test if the key is missing, so the read below
        // never runs on an absent price.
        ASSERT_TRUE(reread.HasKey(f->itemName + "FoodSalePrice")) << f->name << " has its price key on disk";
        EXPECT_EQ(reread.GetFloat(f->itemName + "FoodSalePrice"), f->minimumSalePrice) << f->name;
    }
}

TEST_F(MenuTest, StoredPricesAreKeptWithinBoundsClampedWhenOutsideAndStaleKeysLeftAlone) {
    // The last argument is the maximum price and the recipe's cost is the minimum. That gives the
    // ranges 1 to 6 for kept, 1.5 to 9 for high, 4 to 16 for low and 4.25 to 18 for wrongType.
    Food& kept = Dish("SpagettiKept", {Kind::Pasta}, true, 6.0f);
    Food& high = Dish("SpagettiHigh", {Kind::Pasta, Kind::TomatoSauce}, false, 9.0f);
    Food& low = Dish("SteakLow", {Kind::Meat}, false, 16.0f);
    Food& wrongType = Dish("SteakOdd", {Kind::Meat, Kind::Parsley}, false, 18.0f);
    // The prices must be stored before List(), because that is when they are read and checked.
    // Here 4.5 lies inside its range, 40 lies above 9 and 1 lies below 4.
    engine::Prefs::SetFloat(kept.SalePriceKey(), 4.5f);
    engine::Prefs::SetFloat(high.SalePriceKey(), 40.0f);
    engine::Prefs::SetFloat(low.SalePriceKey(), 1.0f);
    engine::Prefs::SetString(wrongType.SalePriceKey(), "cheap");
    engine::Prefs::SetFloat("SpagettiGoneFoodSalePrice", 3.0f);  // a dish no longer on the menu
    List();

    EXPECT_FLOAT_EQ(kept.salePrice, 4.5f);
    EXPECT_FLOAT_EQ(high.salePrice, 9.0f) << "clamped down to the maximum";
    EXPECT_FLOAT_EQ(low.salePrice, 4.0f) << "clamped up to the cost";
    EXPECT_FLOAT_EQ(wrongType.salePrice, 4.25f) << "a price that is no number starts again at the cost";
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "SpagettiHigh Dish")) << "the clamp is logged";
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "SteakLow Dish"));
    EXPECT_EQ(engine::Prefs::GetFloat(high.SalePriceKey()), 9.0f) << "the clamped price is stored";
    EXPECT_EQ(engine::Prefs::GetFloat("SpagettiGoneFoodSalePrice"), 3.0f)
        << "unknown dishes' keys are ignored";
    // Neither the text price nor the leftover key counts as an error; a player's old preferences
    // must still load.
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 0u);
}

TEST_F(MenuTest, AnIngredientIsWantedOnlyWhileAnAvailableDishUsesIt) {
    Dish("SpagettiPlain", {Kind::Pasta}, true);
    Food& herbs = Dish("SteakHerbs", {Kind::Meat, Kind::Parsley});
    FoodList* list = List();
    EXPECT_TRUE(list->IsUsedByAnActiveFood(I(Kind::Pasta)));
    EXPECT_FALSE(list->IsUsedByAnActiveFood(I(Kind::Parsley))) << "only an unbought dish uses parsley";
    // The list is not rebuilt after the purchase, so the answer has to follow the dish's current
    // state.
    herbs.FoodBought();
    EXPECT_TRUE(list->IsUsedByAnActiveFood(I(Kind::Parsley)));
    EXPECT_FALSE(list->IsUsedByAnActiveFood(I(Kind::Mushroom))) << "no dish uses mushrooms";
}
