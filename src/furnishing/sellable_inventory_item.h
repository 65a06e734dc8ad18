// SellableInventoryItem: on a furniture template, the supply item whose sale price one piece of it
// sells back for from the inventory.
#pragma once

#include "engine/core/world.h"
#include "menu/order_item_data.h"

namespace game {

class SellableInventoryItem : public engine::Component {
  public:
    const OrderItemData* data = nullptr;  // the catalogue's item; its unitSalePrice is one piece's price

    // The price of one piece in money; 0 without an item.
    float UnitSalePrice() const { return data ? data->unitSalePrice : 0.0f; }
};

}  // namespace game
