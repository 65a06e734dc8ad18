// MenuCatalogue: the authored dishes, their ingredients, the supply items the ingredients come
// from and the recipe shop's packs, loaded once from assets/data/ and kept for the whole run.
// Everything else points into it: a Food* or a FoodIngredients* stays valid until the catalogue
// is destroyed, which the game does only at exit.
//
// Files (format described in assets/data/README.md):
//   supplies.json  section "items": OrderItemData, in the order the supply shop lists them
//   menu.json      sections "ingredients" (one per kind), "dishes" (FoodList order, the dish's
//                  persistent number) and "recipePacks" (the recipe shop's entries)
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menu/food.h"
#include "menu/food_ingredients.h"
#include "menu/order_item_data.h"

namespace game {

// One entry of the recipe shop as authored; FoodRecipePack shows it.
struct RecipePackData {
    Food* food = nullptr;
    float price = 0.0f;  // dollars
    int level = 1;       // star level from which the dish may be bought
    // The pans and pots the dish brings into use, by their KitchenComponents field names.
    std::vector<std::string> belongingPans;
};

class MenuCatalogue {
  public:
    static constexpr std::string_view kSuppliesFile = "supplies.json";
    static constexpr std::string_view kMenuFile = "menu.json";
    static constexpr int kFormat = 1;
    // The pan names a recipe pack may bring into use (the kitchen's pans and pots).
    static constexpr std::string_view kPanNames[] = {"stewpot1", "stewpot2", "stewpot3",
                                                     "pan1",     "pan2",     "pan3"};

    std::vector<std::unique_ptr<OrderItemData>> supplyItems;
    std::vector<std::unique_ptr<FoodIngredients>> ingredients;  // one per kind, in file order
    std::vector<std::unique_ptr<Food>> foods;                   // catalogue order
    std::vector<RecipePackData> recipePacks;

    // Reads and checks both files in `dir`. Null on the first problem, with `error` naming the
    // file, the entry and the field.
    static std::unique_ptr<MenuCatalogue> Load(const std::string& dir, std::string* error);

    const FoodIngredients* Ingredient(FoodIngredients::IngredientsList kind) const;
    Food* FindFood(std::string_view name) const;
    const OrderItemData* FindSupplyItem(std::string_view itemName) const;
    // The dishes in catalogue order, as FoodList holds them.
    std::vector<Food*> FoodPointers() const;
};

}  // namespace game
