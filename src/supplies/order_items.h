// OrderItems: one catalogue of the supply shop (the ingredients, the furniture), the list of its
// entries as they stand below it in the shop.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "supplies/order_item_ui.h"

namespace game {

class OrderItems : public engine::Component {
  public:
    static constexpr const char* kOrderItemTag = "OrderItem";

    std::vector<engine::Ref<OrderItemUI>> orderItems;

    // Collects every object tagged "OrderItem" below `parent`, depth first in child order.
    void FindOrderItems(engine::Transform& parent);
    // Locks every entry; with the flag, marks it locked by the onboarding.
    void CloseAllOrderButtons(bool closedByOnboarding);
    // With the flag, clears the onboarding's mark; then every entry re-runs InitializeButtons.
    void OpenAllOrderButtons(bool openedByOnboarding);
};

}  // namespace game
