#include "supplies/order_in_chart_ui.h"

namespace game {

void OrderInChartUI::OnCreate() {}
void OrderInChartUI::Initialize(const std::string&, float, uint8_t, const OrderItemData*) {}
void OrderInChartUI::IncreaseTotalCount(int) {}
void OrderInChartUI::UpdateTotalPrice() {}
void OrderInChartUI::ClosePlusButtons() {}
void OrderInChartUI::OnClickPlusButton() {}
void OrderInChartUI::OnClickMinusButton() {}

}  // namespace game
