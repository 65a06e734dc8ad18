// The menu's scene pieces that other steps and the shop screens build: one recipe shop entry.
#pragma once

#include "engine/ui/rect_transform.h"

namespace game {
class FoodRecipePack;
struct RecipePackData;
}  // namespace game

namespace game::scene {

// A recipe shop entry for `data` under `parent`: the dish's picture and name, the buy button with
// its price, the lock overlay and the bought mark, each named after its FoodRecipePack field.
FoodRecipePack* BuildRecipePackEntry(const RecipePackData& data, engine::RectTransform* parent);

}  // namespace game::scene
