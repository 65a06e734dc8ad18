// FoodList: the restaurant's dishes in catalogue order (FoodComponents.foodList). A dish's index
// in `foods` is its persistent number in the ticket and tray saves, so the catalogue never
// reorders; new dishes go at the end.
#pragma once

#include <span>
#include <vector>

#include "engine/core/world.h"

namespace game {

class Food;
class FoodIngredients;

class FoodList : public engine::Component {
  public:
    std::vector<Food*> foods;  // set by the scene from the loaded catalogue; owned by it

    // What a plate of ingredients makes (see Find).
    struct Match {
        Food* food = nullptr;        // the first available matching dish, or null
        int notCookableMatches = 0;  // matching dishes skipped before it because they are not bought
    };

    // Computes every dish's minimum price from its ingredients, then loads its sale price (a
    // first start stores the cost as the price), in catalogue order. The price boards load the
    // prices again when they arrive; loading twice gives the same price.
    void OnCreate() override;

    // One available dish chosen uniformly at random among the available ones in catalogue order;
    // null only when no dish is available, which the catalogue's loader refuses.
    Food* GetAnActiveFood() const;
    // The dishes that are available now, in catalogue order.
    std::vector<Food*> ActiveFoods() const;

    // The dish a plate holding `plate` (one entry per placement) makes: dishes are tried in
    // catalogue order; a match that is not available is skipped and counted (the kitchen warns
    // "You can't make this food yet!" for it), the first available match wins. No match at all
    // ("No such food was found!") gives a null food and no skipped match.
    Match Find(std::span<const FoodIngredients* const> plate) const;

    // Whether an available dish uses `ingredient`: supplies of an ingredient no dish on the menu
    // needs are not sold.
    bool IsUsedByAnActiveFood(const FoodIngredients* ingredient) const;

    // The dish's persistent number, or -1 for a dish of another list.
    int IndexOf(const Food* food) const;
    // The dish of a persistent number, or null when out of range.
    Food* At(int index) const;
};

}  // namespace game
