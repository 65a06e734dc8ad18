#include "kitchen/final_food.h"

namespace game {
void FinalFood::OnCreate() {}
void FinalFood::Initialize() {}
std::string FinalFood::FoodName() const {
    return {};
}
}  // namespace game
