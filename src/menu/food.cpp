/*
 * Holds the rules of a single dish: its cost, its stored sale price, whether it may be cooked and
 * whether a plate matches its recipe. The price floor comes from the ingredients and bounds the
 * price read from the preference store, so FindMinimumSalePrice has to run before LoadSalePrice.
 * Availability is not cached: it is read from the store at each question, so a purchase counts at
 * once.
 */
#include "menu/food.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/format.h"
#include "engine/storage/prefs.h"
#include "frame/registries.h"
#include "menu/food_ingredients.h"

namespace game {

// Repeated ingredients are charged each time they are listed: costs of 2, 2 and 3 give 7. Null
// entries add nothing.
void Food::FindMinimumSalePrice() {
    float sum = 0.0f;
    for (const FoodIngredients* ingredient : ingredients) {
        if (ingredient) sum += ingredient->Cost();
    }
    minimumSalePrice = sum;
}

void Food::SaveSalePrice() const {
    engine::Prefs::SetFloat(SalePriceKey(), salePrice);
    engine::Prefs::Flush();
}

void Food::LoadSalePrice() {
    const std::string key = SalePriceKey();
    // The stored type is looked at before the value, which separates a first start, with no entry,
    // from an entry of the wrong type. The first is silent, the second is logged.
    const auto kind = engine::Prefs::Store().KindOf(key);
    if (!kind) {
        salePrice = minimumSalePrice;
        SaveSalePrice();
        return;
    }
    if (*kind != engine::PreferenceStore::Kind::Float) {
        // Another type under the key cannot be a price: start again from the cost.
        engine::Log::Warning(
            engine::Format("The sale price of {0} is not a number; it starts at its cost {1}",
                           {itemName, engine::FormatGeneral(minimumSalePrice)}));
        salePrice = minimumSalePrice;
        SaveSalePrice();
        return;
    }
    const float stored = engine::Prefs::GetFloat(key, minimumSalePrice);
    // The bounds may have moved since the price was stored (a cheaper supply, a lower cap).
    const float clamped = std::clamp(stored, minimumSalePrice, std::max(minimumSalePrice, maximumSalePrice));
    salePrice = clamped;
    // A price already within bounds is not written back, which spares a flush on an ordinary load.
    if (clamped != stored) {
        engine::Log::Warning(
            engine::Format("The stored sale price {0} of {1} is outside {2}..{3}; it is now {4}",
                           {engine::FormatGeneral(stored), itemName, engine::FormatGeneral(minimumSalePrice),
                            engine::FormatGeneral(maximumSalePrice), engine::FormatGeneral(clamped)}));
        SaveSalePrice();
    }
}

void Food::FoodBought() const {
    // The flag is stored before the menus are checked, so a check that asks IsFoodCookable already
    // sees the purchase.
    engine::Prefs::SetInt(saveKey, 1);
    engine::Prefs::Flush();
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    FoodComponents* foods = scene ? scene->foodComponents.Get() : nullptr;
    if (MenuComponents* menus = foods ? foods->menuComponents.Get() : nullptr)
        menus->CheckAllMenusToOpenPricing();
}

bool Food::IsFoodCookable() const {
    return activeFromStart || engine::Prefs::GetInt(saveKey, 0) == 1;
}

bool Food::IsSteak() const {
    // A case-sensitive search in the object name, not the display name. The tray's loader picks
    // its plate pool by it, so renaming an asset can change the model or leave the dish
    // unrestored.
    return name.find("Steak") != std::string::npos;
}

bool Food::IsSpagetti() const {
    // The search text must keep this exact spelling to match the asset names.
    return name.find("Spagetti") != std::string::npos;
}

// Checks containment both ways, comparing pointers. Pasta, pasta, sauce matches a recipe of pasta
// and sauce; pasta alone fails the second walk, and an added mushroom fails the first. An empty
// plate matches only an empty recipe.
bool Food::MatchesIngredients(std::span<const FoodIngredients* const> plate) const {
    // Both sides are a handful of entries: two containment walks beat building sets.
    const auto contains = [](auto range, const FoodIngredients* wanted) {
        return std::find(range.begin(), range.end(), wanted) != range.end();
    };
    const std::span<const FoodIngredients* const> recipe(ingredients);
    for (const FoodIngredients* onPlate : plate) {
        if (!contains(recipe, onPlate)) return false;
    }
    for (const FoodIngredients* needed : recipe) {
        if (!contains(plate, needed)) return false;
    }
    return true;
}

}  // namespace game
