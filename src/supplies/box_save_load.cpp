/*
 * Restores the saved boxes when the store is created, and makes each copy a physical object again.
 * OnCreate prepares the path, the count and the templates for InitializeContents;
 * OnContentRestored then finishes a copy.
 */
#include "supplies/box_save_load.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "frame/registries.h"
#include "supplies/box.h"
#include "supplies/order_manager.h"

namespace game {

void BoxSaveLoad::OnCreate() {
    saveFilePath = DefaultFilePath();
    // Needs saveFilePath, so the path is set first.
    LoadContentCount();
    const OrderManager* orders = FromScene(&SceneRegistry::orderComponents, &OrderComponents::orderManager);
    if (!orders) return;
    templates.clear();
    templates.reserve(orders->orderItems.size());
    // Kept in the order of orderItems, because Box::IndexInList answers with a position in that
    // list.
    for (const OrderManager::OrderItemTemplate& item : orders->orderItems) templates.push_back(item.box);
    InitializeContents(templates);
}

void BoxSaveLoad::OnContentRestored(engine::GameObject& copy) {
    Box* box = copy.GetComponent<Box>();
    if (!box) return;
    if (contentsParent) copy.GetTransform().SetParent(&contentsParent->GetTransform(), true);
    box->TakeSavedName();
    if (auto* collider = copy.GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
    // Added only when missing, so a copy that already has a body does not get a second one.
    if (!copy.GetComponent<engine::Rigidbody>()) copy.AddComponent<engine::Rigidbody>();
}

}  // namespace game
