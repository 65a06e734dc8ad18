// What a customer needs to know of a dish: one from the menu, its picture, its price, its name.
// The catalogue owns the dishes for the whole game, so a customer keeps a plain pointer to one.
#pragma once

#include <string_view>

#include "engine/ui/sprite.h"

namespace game {

class Food;

// A random dish the restaurant serves now (FoodList.GetAnActiveFood), or null when none is.
const Food* PickActiveDish();
engine::Sprite DishImage(const Food& food);
float DishSalePrice(const Food& food);
// The dish's asset name ("SpagettiBolognese"): what the snapshot and the plate models go by.
std::string_view DishAssetName(const Food& food);

}  // namespace game
