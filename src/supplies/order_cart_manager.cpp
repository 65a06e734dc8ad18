#include "supplies/order_cart_manager.h"

namespace game {

void OrderCartManager::OnCreate() {}
void OrderCartManager::OnEnable() {}
void OrderCartManager::AddNewOrder(const OrderItemData&, uint8_t) {}
void OrderCartManager::AddNewOrderForTutorial(const OrderItemData&, uint8_t) {}
void OrderCartManager::IncreaseAnOrderCount(const std::string&) {}
void OrderCartManager::DecreaseAnOrderCount(const std::string&) {}
void OrderCartManager::RemoveOrder(const std::string&) {}
void OrderCartManager::IncreaseAnOrderCount(const OrderInChartUI&) {}
void OrderCartManager::DecreaseAnOrderCount(const OrderInChartUI&) {}
void OrderCartManager::RemoveOrder(const OrderInChartUI&) {}
void OrderCartManager::ClearOrders() {}
void OrderCartManager::GiveOrders() {}
void OrderCartManager::FindTotalPrice() {}
int OrderCartManager::LimitOf(const OrderItemData&) const {
    return -1;
}
void OrderCartManager::ShowLimitNotice(int) const {}
bool OrderCartManager::TutorialSpagettiAddedToOrder() const {
    return false;
}
bool OrderCartManager::TutorialTomatoSauceAddedToOrder() const {
    return false;
}
bool OrderCartManager::TutorialParsleyAddedToOrder() const {
    return false;
}

}  // namespace game
