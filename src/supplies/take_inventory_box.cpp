#include "supplies/take_inventory_box.h"

#include "engine/physics/rigidbody.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "supplies/box.h"

namespace game {

namespace {
// The inventory and the box label belong to neighbours still being built. Until the inventory is
// in, there is nowhere to take a furniture box: the box stays where it is.
bool InventoryPresent() {
    return false;
}
bool EnoughSlotFor(const InventoryItemData* /*data*/) {
    return false;
}
void AddToInventory(engine::GameObject& /*item*/, const InventoryItemData* /*data*/) {}
void OpenBoxLabel(const engine::GameObject& /*box*/) {}
void CloseBoxLabel() {}
}  // namespace

bool TakeInventoryBox::ConditionForFrame() {
    return true;
}

void TakeInventoryBox::OpenFrame() {
    InteractableObject::OpenFrame();
    if (IsFramed()) OpenBoxLabel(GetGameObject());
}

void TakeInventoryBox::CloseFrame() {
    InteractableObject::CloseFrame();
    CloseBoxLabel();
}

void TakeInventoryBox::Interact() {
    InteractableObject::Interact();
    if (!InventoryPresent()) return;
    if (!EnoughSlotFor(data)) {
        if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager))
            banner->OpenNotification(kNoSlotWarning, kNoSlotWarningSeconds,
                                     NotificationManager::WarningColor::Green);
        return;
    }
    engine::GameObject& self = GetGameObject();
    if (Box* record = GetComponent<Box>()) record->UnSave();
    AddToInventory(self, data);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetEnabled(false);
    CloseFrame();
    self.SetLayer(0);
}

}  // namespace game
