// OrderItem: marks a deliverable box template (and every box made from it) with the supply item
// it carries.
#pragma once

#include "engine/core/world.h"
#include "menu/order_item_data.h"

namespace game {

class OrderItem : public engine::Component {
  public:
    const OrderItemData* data = nullptr;  // the catalogue's item; owned by the loaded catalogue
};

}  // namespace game
