/*
 * Shows one cart line and turns its plus and minus clicks into changes of the cart. A click first
 * changes the widget's own count and labels, then passes the widget itself to OrderCartManager, so
 * the right line changes even when two share a name. Initialize has to supply the item before plus
 * does anything, because the limit is looked up by item.
 */
#include "supplies/order_in_chart_ui.h"

#include <algorithm>

#include "engine/storage/format.h"
#include "supplies/order_cart_manager.h"

namespace game {

void OrderInChartUI::OnCreate() {
    if (minusButton) minusClicked = minusButton->onClick.Subscribe([this] { OnClickMinusButton(); });
    if (plusButton) plusClicked = plusButton->onClick.Subscribe([this] { OnClickPlusButton(); });
}

void OrderInChartUI::Initialize(const std::string& name, float packPrice, uint8_t count,
                                const OrderItemData* itemData) {
    data = itemData;
    price = packPrice;
    totalCount = count;
    if (nameText) nameText->text = name;
    UpdateTotalPrice();
}

void OrderInChartUI::IncreaseTotalCount(int n) {
    // The sum is made as an int: 250 + 10 gives 260 and is trimmed to 255, where a byte would wrap
    // to 4. A negative n stops at 0.
    totalCount = static_cast<uint8_t>(std::clamp(totalCount + n, 0, int{OrderCartManager::kMaxCount}));
    UpdateTotalPrice();
}

void OrderInChartUI::UpdateTotalPrice() {
    if (totalCountText) totalCountText->text = std::to_string(totalCount);
    if (priceText) priceText->text = "$" + engine::FormatFixed(price * static_cast<float>(totalCount), 2);
    if (orderCartManager) orderCartManager->FindTotalPrice();
}

void OrderInChartUI::ClosePlusButtons() {
    if (plusButton) plusButton->interactable = false;
}

void OrderInChartUI::OnClickPlusButton() {
    OrderCartManager* cart = orderCartManager.Get();
    if (!cart || !data) return;
    const int limit = cart->LimitOf(*data);
    if (totalCount >= limit) {
        cart->ShowLimitNotice(limit);
        return;
    }
    ++totalCount;
    UpdateTotalPrice();
    cart->IncreaseAnOrderCount(*this);
}

void OrderInChartUI::OnClickMinusButton() {
    OrderCartManager* cart = orderCartManager.Get();
    // The test keeps a count of 0 from wrapping to 255.
    if (totalCount > 0) --totalCount;
    UpdateTotalPrice();
    // At 0 the cart removes the line and destroys this widget.
    if (cart) cart->DecreaseAnOrderCount(*this);
}

}  // namespace game
