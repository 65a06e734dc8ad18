// OrderInChartUI: one line of the supply cart: the item, its pack count with minus and plus, and
// the price of those packs. Its buttons change its own line in the cart.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "menu/order_item_data.h"

namespace game {

class OrderCartManager;

class OrderInChartUI : public engine::Component {
  public:
    const OrderItemData* data = nullptr;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Label> priceText;
    engine::Ref<engine::Label> totalCountText;
    engine::Ref<engine::Button> minusButton;
    engine::Ref<engine::Button> plusButton;
    uint8_t totalCount = 0;  // packs
    float price = 0.0f;      // dollars for one pack
    engine::Ref<OrderCartManager> orderCartManager;

    void OnCreate() override;
    void Initialize(const std::string& name, float packPrice, uint8_t count, const OrderItemData* itemData);
    void IncreaseTotalCount(int n);
    void UpdateTotalPrice();
    void ClosePlusButtons();
    void OnClickPlusButton();
    void OnClickMinusButton();

  private:
    engine::Subscription minusClicked;
    engine::Subscription plusClicked;
};

}  // namespace game
