#include "supplies/order_delivery_canvas.h"

namespace game {

void OrderDeliveryCanvas::OnCreate() {}
void OrderDeliveryCanvas::OpenUI() {}
void OrderDeliveryCanvas::CloseUI() {}
void OrderDeliveryCanvas::ChangeTimer(const std::string&) {}
void OrderDeliveryCanvas::OnClickAdButton() {}
void OrderDeliveryCanvas::OnClickEnergyButton() {}
void OrderDeliveryCanvas::RewardSuccess() {}
void OrderDeliveryCanvas::RewardFailed() {}
void OrderDeliveryCanvas::CheckAd() {}
bool OrderDeliveryCanvas::IsOpen() const {
    return false;
}

}  // namespace game
