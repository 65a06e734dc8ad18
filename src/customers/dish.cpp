/*
 * Finds a dish to order by following scene, food components and food list, giving null if a link
 * is missing, and hands out a dish's picture, price and name from its fields.
 */
#include "customers/dish.h"

#include "frame/registries.h"
#include "menu/food.h"
#include "menu/food_list.h"

namespace game {

const Food* PickActiveDish() {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    const FoodComponents* food = scene ? scene->foodComponents.Get() : nullptr;
    const FoodList* list = food ? food->foodList.Get() : nullptr;
    return list ? list->GetAnActiveFood() : nullptr;
}

engine::Sprite DishImage(const Food& food) {
    return food.itemImage;
}

float DishSalePrice(const Food& food) {
    return food.salePrice;
}

std::string_view DishAssetName(const Food& food) {
    return food.name;
}

}  // namespace game
