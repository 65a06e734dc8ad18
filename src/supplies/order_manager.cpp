#include "supplies/order_manager.h"

namespace game {

void OrderManager::OnStart() {}
void OrderManager::OnAppPause(bool) {}
void OrderManager::OnAppQuit() {}
void OrderManager::PlaceOrder(const std::string&, int, const OrderItemData&) {}
void OrderManager::SpeedUpNearestOrderAndSave() {}
int OrderManager::GetClosestDeliveryOrder() const {
    return -1;
}
std::string OrderManager::GetTimeUntilDelivery(const Order&) const {
    return {};
}
void OrderManager::SaveOrders() {}
void OrderManager::LoadOrders() {}
void OrderManager::SaveTime(const engine::DateTime&) {}
void OrderManager::DeleteTime() {}
int OrderManager::FindIndexOfItemInList(const std::string&) const {
    return -1;
}
void OrderManager::DeliverOrder(Order&) {}
void OrderManager::CheckOnce() {}
const OrderManager::Order* OrderManager::NearestOrder() const {
    return nullptr;
}
bool OrderManager::TutorialParsleyOrdered() const {
    return false;
}
bool OrderManager::TutorialSpagettiOrdered() const {
    return false;
}
bool OrderManager::TutorialTomatoSauceOrdered() const {
    return false;
}
bool OrderManager::TutorialOneOfBedsOrdered() const {
    return false;
}
std::string OrderManager::SavedText() const {
    return {};
}
engine::Routine OrderManager::CheckForDeliveredOrders() {
    co_return;
}

}  // namespace game
