#include "supplies/order_item_ui.h"

namespace game {

void OrderItemUI::OnCreate() {}
void OrderItemUI::OnEnable() {}
void OrderItemUI::OnDisable() {}
void OrderItemUI::Initialize() {}
void OrderItemUI::InitializeButtons() {}
void OrderItemUI::UpdateTotalPrice() {}
void OrderItemUI::OnClickMinusButton() {}
void OrderItemUI::OnClickPlusButton() {}
void OrderItemUI::OnClickBuyButton() {}
void OrderItemUI::OnClickAdButton() {}
void OrderItemUI::RewardSuccess() {}
void OrderItemUI::RewardFailed() {}
void OrderItemUI::CheckAd() {}
void OrderItemUI::Lock() {}
void OrderItemUI::Unlock() {}
void OrderItemUI::Reset() {}
void OrderItemUI::SetupThisForBeforeTutorial() {}
void OrderItemUI::SetupThisForAfterTutorial() {}
bool OrderItemUI::IsLocked() const {
    return false;
}
bool FoodIngredientOrderItemUI::IsThisIngredientBuyable() const {
    return true;
}
int SupplyStarLevel() {
    return 1;
}

}  // namespace game
