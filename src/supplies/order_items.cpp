/*
 * Gathers the tagged shop entries at any depth below a transform and locks or reopens them
 * together. Both bulk calls search from their own transform if the list is empty. An onboarding
 * lock also sets a flag on each entry, which outlasts plain opens.
 */
#include "supplies/order_items.h"

namespace game {

namespace {
void Collect(engine::Transform& parent, std::vector<engine::Ref<OrderItemUI>>& out) {
    for (engine::Transform* child : parent.Children()) {
        engine::GameObject& object = child->GetGameObject();
        if (object.CompareTag(OrderItems::kOrderItemTag)) {
            if (auto* entry = object.GetComponent<OrderItemUI>()) out.emplace_back(entry);
        }
        Collect(*child, out);
    }
}
}  // namespace

void OrderItems::FindOrderItems(engine::Transform& parent) {
    orderItems.clear();
    Collect(parent, orderItems);
}

void OrderItems::CloseAllOrderButtons(bool closedByOnboarding) {
    if (orderItems.empty()) FindOrderItems(GetTransform());
    for (const auto& entry : orderItems) {
        if (!entry) continue;
        entry->Lock();
        if (closedByOnboarding) entry->lockedByOnboarding = true;
    }
}

void OrderItems::OpenAllOrderButtons(bool openedByOnboarding) {
    if (orderItems.empty()) FindOrderItems(GetTransform());
    for (const auto& entry : orderItems) {
        if (!entry) continue;
        // Cleared first, because InitializeButtons returns at once while the flag is set.
        if (openedByOnboarding) entry->lockedByOnboarding = false;
        entry->InitializeButtons();
    }
}

}  // namespace game
