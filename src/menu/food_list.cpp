/*
 * Answers questions over the whole catalogue: which dishes are available, what a plate makes, and
 * which number a dish has. The searches walk the dishes in list order and skip null entries, so
 * the order decides ties between dishes with equal recipes. Availability is asked of each dish at
 * every call, so results follow purchases without any refresh.
 */
#include "menu/food_list.h"

#include "engine/core/random.h"
#include "menu/food.h"

namespace game {

void FoodList::OnCreate() {
    for (Food* food : foods) {
        if (food) food->FindMinimumSalePrice();
    }
    // Prices after every minimum: a stored price is clamped into the bounds just computed.
    for (Food* food : foods) {
        if (food) food->LoadSalePrice();
    }
}

Food* FoodList::GetAnActiveFood() const {
    // Counted twice rather than collected, so a customer's choice allocates nothing.
    int count = 0;
    for (const Food* food : foods) {
        if (food && food->IsFoodCookable()) ++count;
    }
    if (count == 0) return nullptr;
    int pick = engine::Random::Range(0, count);
    for (Food* food : foods) {
        // The countdown sits last in the condition, so it moves only on available dishes. With A
        // available, B not and C available, count is 2 and a pick of 1 returns C.
        if (food && food->IsFoodCookable() && pick-- == 0) return food;
    }
    return nullptr;
}

std::vector<Food*> FoodList::ActiveFoods() const {
    std::vector<Food*> active;
    for (Food* food : foods) {
        if (food && food->IsFoodCookable()) active.push_back(food);
    }
    return active;
}

FoodList::Match FoodList::Find(std::span<const FoodIngredients* const> plate) const {
    Match match;
    for (Food* food : foods) {
        if (!food || !food->MatchesIngredients(plate)) continue;
        if (food->IsFoodCookable()) {
            // The count of skipped matches is returned along with the dish, so callers should test
            // the food first: a null food with a count above 0 means the recipe exists but is not
            // available.
            match.food = food;
            return match;
        }
        ++match.notCookableMatches;
    }
    return match;
}

bool FoodList::IsUsedByAnActiveFood(const FoodIngredients* ingredient) const {
    for (const Food* food : foods) {
        if (!food || !food->IsFoodCookable()) continue;
        for (const FoodIngredients* used : food->ingredients) {
            if (used == ingredient) return true;
        }
    }
    return false;
}

int FoodList::IndexOf(const Food* food) const {
    for (size_t i = 0; i < foods.size(); ++i) {
        if (foods[i] == food) return static_cast<int>(i);
    }
    return -1;
}

Food* FoodList::At(int index) const {
    // The sign is tested before the cast to size_t, so the free-slot number -1 gives null. An
    // entry in range may itself be null.
    if (index < 0 || index >= static_cast<int>(foods.size())) return nullptr;
    return foods[static_cast<size_t>(index)];
}

}  // namespace game
