// The supplies catalogue as shipped (the box order the onboarding counts on, the cart's limit),
// and a damaged one stopping start-up with the file, the entry and the field named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "menu/menu_catalogue.h"
#include "storage/temp_dir.h"
#include "supplies/supply_catalogue.h"

using game::MenuCatalogue;
using game::SupplyCatalogue;

namespace {

// Both tests read from here: the first loads these files as they are, the damaged cases copy them
// and alter the copy. The indexes and names in the cases below therefore describe the shipped data
// and must change along with it.
const std::string kShipped = std::string(TRATTORIA_ASSETS_DIR) + "/data";

TEST(ShippedSupplies, HoldTheBoxesInTheOrderTheOnboardingCountsOn) {
    std::string error;
    const auto menu = MenuCatalogue::Load(kShipped, &error);
    ASSERT_TRUE(menu) << error;
    const auto supplies = SupplyCatalogue::Load(kShipped, *menu, &error);
    ASSERT_TRUE(supplies) << error;
    // Stops the test before the fixed indexes below, the highest being 10, could read past the
    // end.
    ASSERT_GE(supplies->orderItems.size(), 11u);
    EXPECT_EQ(supplies->orderItems[2].asset, "ParsleyOrderData");
    EXPECT_EQ(supplies->orderItems[3].asset, "RawSpagettiOrderData");
    EXPECT_EQ(supplies->orderItems[4].asset, "TomatoSauceOrderData");
    // Index 6 must be Table1OrderData and index 10 Table5OrderData, hence the i - 5.
    for (size_t i = 6; i <= 10; ++i)
        EXPECT_EQ(supplies->orderItems[i].asset, "Table" + std::to_string(i - 5) + "OrderData");
    ASSERT_EQ(supplies->limitations.size(), 1u);
    // The cart's limit has to point at the very item that the box at index 3 sells.
    EXPECT_EQ(supplies->limitations[0].item, supplies->orderItems[3].item);
    EXPECT_EQ(supplies->limitations[0].limit, 5);

    // Both flags gather over the whole list, so one matching item anywhere is enough and its
    // position does not matter.
    bool advert = false, aboveOne = false;
    for (const auto& t : supplies->orderItems) {
        advert |= t.item->isRV && t.item->unitPurchasePrice == 0.0f;
        aboveOne |= t.item->levelToOrder > 1;
    }
    EXPECT_TRUE(advert) << "an advert item at price 0";
    EXPECT_TRUE(aboveOne) << "items above level 1";
    EXPECT_FALSE(supplies->restaurantFurniture.empty());
    EXPECT_FALSE(supplies->kitchenFurniture.empty());
    for (const auto& entry : supplies->ingredientsShop)
        EXPECT_NE(entry.ingredient, nullptr) << entry.entry->asset;
}

// A copy of the first item under another name, at the end of the items.
void AddItem(engine::Json& root, const char* name) {
    // Pushing at the end leaves the existing indexes alone. The bar case expects its error at
    // items[17], so the shipped list holds 17 items, 0 to 16.
    engine::Json item = root["items"].At(0);
    item["itemName"] = name;
    root["items"].Push(item);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The mutation is a plain function pointer, so its lambda can capture nothing. The message is a
// piece of the expected error, not the whole of it.
struct DamageCase {
    const char* name;
    void (*mutate)(engine::Json&);
    const char* message;
};

class DamagedSupplies : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSupplies, StopStartUpNamingTheEntry) {
    const DamageCase& c = GetParam();
    storage_test::TempDir dir;
    const std::string data = dir.File("data");
    std::filesystem::create_directories(data);
    // Both catalogues load from one directory, so both files are copied, but the mutation touches
    // the supplies alone.
    for (std::string_view name : {MenuCatalogue::kSuppliesFile, MenuCatalogue::kMenuFile}) {
        const auto text = engine::ReadTextFile(engine::PathJoin(kShipped, name));
        ASSERT_TRUE(text);
        auto json = engine::Json::Parse(*text);
        ASSERT_TRUE(json);
        if (name == MenuCatalogue::kSuppliesFile) c.mutate(*json);
        ASSERT_TRUE(engine::AtomicWriteFile(engine::PathJoin(data, name), json->Dump(2)));
    }
    std::string error;
    const auto menu = MenuCatalogue::Load(data, &error);
    // The menu loader may already refuse the damaged supplies. The error then comes from it and
    // there is no menu to hand on; otherwise the supplies loader must be the one to fail. The
    // checks below accept either, because both write to the same string.
    if (menu) {
        EXPECT_EQ(SupplyCatalogue::Load(data, *menu, &error), nullptr);
    }
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(error.rfind("supplies.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in: " << error;
}

// Each mutation breaks one rule and leaves the JSON well formed, so the failure comes from the
// catalogue's checks and not from parsing. The limit of 256 is the first value that no longer fits
// a byte, whose highest is 255.
INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedSupplies,
    ::testing::Values(
        DamageCase{"ABarInAName", [](engine::Json& j) { AddItem(j, "Pars|ley"); },
                   "items[17] \"Pars|ley\": \"|\" and \";\" separate saved orders"},
        DamageCase{"ASemicolonInAName", [](engine::Json& j) { AddItem(j, "Spa;ghetti"); }, "\"Spa;ghetti\""},
        DamageCase{"ADuplicateName", [](engine::Json& j) { j["items"].At(1)["itemName"] = "Spaghetti"; },
                   "items[1]"},
        DamageCase{"AnUnknownItem", [](engine::Json& j) { j["orderItems"].At(0)["item"] = "Basil"; },
                   "orderItems[0] \"MeatOrderData\": unknown supply item \"Basil\""},
        DamageCase{"TwoBoxesOfOneItem", [](engine::Json& j) { j["orderItems"].At(1)["item"] = "Meat"; },
                   "has a box already"},
        DamageCase{"AShopEntryWithoutABox",
                   [](engine::Json& j) { j["kitchenFurniture"].At(0)["asset"] = "StoveOrderData"; },
                   "unknown box \"StoveOrderData\""},
        DamageCase{"ALimitAboveAByte", [](engine::Json& j) { j["limitations"].At(0)["limit"] = 256; },
                   "limitations[0]"},
        DamageCase{"AnUnknownIngredient",
                   [](engine::Json& j) { j["ingredientsShop"].At(0)["ingredient"] = "Basil"; },
                   "unknown ingredient kind \"Basil\""}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

}  // namespace
