#include "kitchen/ordered_food_save_load.h"

namespace game {

const std::string& OrderedFoodSaveLoad::savePath() const {
    return pathOverride.empty() ? defaultPath : pathOverride;
}
void OrderedFoodSaveLoad::Initialize() {}
void OrderedFoodSaveLoad::CheckForReadyFoodsInLoad() {}
void OrderedFoodSaveLoad::Save(int) {}
void OrderedFoodSaveLoad::Load(int, int& prefabIndex) const {
    prefabIndex = -1;
}
void OrderedFoodSaveLoad::RemoveFoodInIndex(int) {}
std::vector<OrderedFoodSaveLoad::OrderedFoodData> OrderedFoodSaveLoad::LoadAll() {
    return {};
}
void OrderedFoodSaveLoad::SaveToFile() {}
std::string OrderedFoodSaveLoad::ToText(const OrderedFoodListWrapper&) {
    return {};
}

}  // namespace game
