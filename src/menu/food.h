// Food: the definition of one dish, authored in the menu catalogue (assets/data/menu.json) and
// shared by pointer for the whole run: every subsystem compares dishes by identity, never by name.
// A dish's index in FoodList.foods is its number in save files.
//
// minimumSalePrice and salePrice are run-time values: the first is recomputed from the
// ingredients' costs at each start (the authored value is overridden), the second is read from
// the preference store under itemName + "FoodSalePrice".
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace game {

class FoodIngredients;

class Food {
  public:
    static constexpr const char* kSalePriceSuffix = "FoodSalePrice";

    std::string name;      // the asset's object name; contains "Steak" or "Spagetti" (plate model)
    std::string itemName;  // display name; the prefix of the price key
    engine::Sprite itemImage;
    float maximumSalePrice = 0.0f;  // dollars
    float minimumSalePrice = 0.0f;  // dollars: the sum of the ingredients' costs
    float salePrice = 0.0f;         // dollars: what a customer who ordered it pays
    bool activeFromStart = false;   // available without being bought
    std::string saveKey;            // preference key of the "bought" flag (int 1)
    // The recipe in authored order: the order of a ticket card's icons, not of a plate.
    std::vector<const FoodIngredients*> ingredients;

    // minimumSalePrice = the sum, in recipe order, of the ingredients' costs (0 for none).
    void FindMinimumSalePrice();
    // Writes salePrice under SalePriceKey() and flushes the preference store.
    void SaveSalePrice() const;
    // salePrice = the stored price, clamped into the bounds (a clamp is logged and stored); without
    // a stored price it becomes minimumSalePrice and is stored. Run after FindMinimumSalePrice.
    void LoadSalePrice();
    // Records the purchase under saveKey and lets every price board re-check its dish. Spends
    // nothing: the caller pays.
    void FoodBought() const;
    // Available: active from the start, or bought (the int under saveKey is 1).
    bool IsFoodCookable() const;

    std::string SalePriceKey() const { return itemName + kSalePriceSuffix; }
    bool IsSteak() const;     // the object name contains "Steak"
    bool IsSpagetti() const;  // the object name contains "Spagetti"

    // True when the distinct ingredients of `plate` are exactly the distinct ingredients of the
    // recipe: order and repetition do not matter, a missing or an extra kind breaks the match.
    bool MatchesIngredients(std::span<const FoodIngredients* const> plate) const;
};

}  // namespace game
