// A small authored menu built in code: the five ingredients with round costs and a handful of
// dishes, in a fresh preference store per test. Dishes are added in the order a test lists them,
// so catalogue order is the test's to choose.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "menu/food.h"
#include "menu/food_ingredients.h"
#include "menu/food_list.h"
#include "menu/order_item_data.h"
#include "storage/temp_dir.h"

namespace menu_test {

using Kind = game::FoodIngredients::IngredientsList;

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Random::Seed(11);
        engine::DataDirectory::SetPathForTests(dir.path);
        engine::Prefs::Open(dir.File("prefs.json"));
        capture = std::make_unique<engine::LogCapture>();
        // Costs: pasta 1, meat 4, parsley 0.25, mushroom 0.5, tomato sauce 0.5 dollars.
        const float costs[] = {1.0f, 4.0f, 0.25f, 0.5f, 0.5f};
        for (int i = 0; i < game::FoodIngredients::kKindCount; ++i) {
            boxes[i].itemName = game::FoodIngredients::kKindNames[i];
            boxes[i].unitPurchasePrice = costs[i];
            ingredients[i].ingredientsList = static_cast<Kind>(i);
            ingredients[i].boxRelated = &boxes[i];
        }
    }
    void TearDown() override {
        capture.reset();
        engine::Prefs::Close();
    }

    const game::FoodIngredients* I(Kind kind) const { return &ingredients[static_cast<int>(kind)]; }

    // A dish at the end of the catalogue.
    game::Food& Dish(const std::string& name, std::initializer_list<Kind> recipe,
                     bool activeFromStart = false, float maximum = 50.0f) {
        auto food = std::make_unique<game::Food>();
        food->name = name;
        food->itemName = name + " Dish";
        food->saveKey = name + "Bought";
        food->activeFromStart = activeFromStart;
        food->maximumSalePrice = maximum;
        for (Kind k : recipe) food->ingredients.push_back(I(k));
        foods.push_back(std::move(food));
        return *foods.back();
    }

    std::vector<const game::FoodIngredients*> Plate(std::initializer_list<Kind> placed) const {
        std::vector<const game::FoodIngredients*> plate;
        for (Kind k : placed) plate.push_back(I(k));
        return plate;
    }

    // The dish list component over the dishes so far, woken as the scene would wake it.
    game::FoodList* List() {
        engine::CreationBatch batch;
        auto* list = engine::CreateObject("FoodList")->AddComponent<game::FoodList>();
        for (const auto& f : foods) list->foods.push_back(f.get());
        return list;
    }

    storage_test::TempDir dir;
    std::unique_ptr<engine::LogCapture> capture;
    engine::World world;
    game::OrderItemData boxes[game::FoodIngredients::kKindCount];
    game::FoodIngredients ingredients[game::FoodIngredients::kKindCount];
    std::vector<std::unique_ptr<game::Food>> foods;
};

}  // namespace menu_test
