/*
 * Shows the box label while a furniture box is framed and moves the box into the inventory on
 * interaction. Room is checked first, and a full inventory only brings up a warning. Otherwise the
 * saved record goes, the object is handed over, and its physics, frame and layer are dealt with
 * last.
 */
#include "supplies/take_inventory_box.h"

#include "engine/physics/rigidbody.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_manager.h"
#include "supplies/box.h"
#include "supplies/box_information_ui.h"

namespace game {

namespace {
void OpenBoxLabel(const engine::GameObject& box) {
    BoxInformationUI* label = FromScene(&SceneRegistry::uiComponents, &UIComponents::boxInformationUI);
    const Box* record = box.GetComponent<Box>();
    if (label && record && record->data) label->OpenUI(*record->data, box.GetTransform().Position());
}

void CloseBoxLabel() {
    if (BoxInformationUI* label = FromScene(&SceneRegistry::uiComponents, &UIComponents::boxInformationUI))
        label->CloseUI();
}
}  // namespace

// Unlike a product box, which must be Loose, this one has no state to check.
bool TakeInventoryBox::ConditionForFrame() {
    return true;
}

void TakeInventoryBox::OpenFrame() {
    InteractableObject::OpenFrame();
    // The base call may leave the box unframed, so the label follows IsFramed().
    if (IsFramed()) OpenBoxLabel(GetGameObject());
}

void TakeInventoryBox::CloseFrame() {
    InteractableObject::CloseFrame();
    CloseBoxLabel();
}

void TakeInventoryBox::Interact() {
    InteractableObject::Interact();
    InventoryManager* inventory = FromScene(&SceneRegistry::inventoryManager);
    // Without an inventory, or a crate that names no furniture, there is nowhere to take it.
    if (!inventory || !data) return;
    if (!inventory->EnoughSlotForData(*data)) {
        if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager))
            banner->OpenNotification(kNoSlotWarning, kNoSlotWarningSeconds,
                                     NotificationManager::WarningColor::Green);
        return;
    }
    engine::GameObject& self = GetGameObject();
    if (Box* record = GetComponent<Box>()) record->UnSave();
    // The object is still used below, so the hand-over must not destroy it on the spot.
    inventory->AddingItemWithUI(&self, *data);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetEnabled(false);
    // Closes the frame and label now instead of waiting for the player to look away.
    CloseFrame();
    self.SetLayer(0);
}

}  // namespace game
