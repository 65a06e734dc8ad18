// FoodIngredients: one ingredient kind, authored in the menu catalogue (assets/data/menu.json)
// and shared by pointer for the whole run. Kitchen stations compare ingredients by pointer; only
// the kitchen's saver groups them by kind.
#pragma once

#include <cstdint>

#include "engine/ui/sprite.h"

namespace game {

class OrderItemData;

class FoodIngredients {
  public:
    // The kind. The numbers are stored in save files: never renumber them.
    enum class IngredientsList : int32_t { Pasta = 0, Meat = 1, Parsley = 2, Mushroom = 3, TomatoSauce = 4 };
    static constexpr int kKindCount = 5;
    static constexpr const char* kKindNames[kKindCount] = {"Pasta", "Meat", "Parsley", "Mushroom",
                                                           "TomatoSauce"};

    IngredientsList ingredientsList = IngredientsList::Pasta;
    engine::Sprite image;                       // the icon on ticket cards
    const OrderItemData* boxRelated = nullptr;  // the supply item that delivers it; never null once loaded

    // Pasta and meat are cooked in pans and choose the plate model; the rest are toppings.
    bool IsBase() const {
        return ingredientsList == IngredientsList::Pasta || ingredientsList == IngredientsList::Meat;
    }
    // The kind's name as scripts and snapshots show it ("TomatoSauce").
    const char* KindName() const { return kKindNames[static_cast<int>(ingredientsList)]; }
    // The ingredient's cost: the unit purchase price of its supply item (0 without one).
    float Cost() const;
};

using IngredientsList = FoodIngredients::IngredientsList;

}  // namespace game
