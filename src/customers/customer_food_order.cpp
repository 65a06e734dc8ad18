#include "customers/customer_food_order.h"

#include "customers/customer_ai.h"
#include "customers/customer_components.h"
#include "customers/table_task.h"
#include "frame/interactable_layer.h"
#include "frame/registries.h"

namespace game {

namespace {

CustomerAI* FromParent(const engine::Component& station) {
    engine::Transform* parent = station.GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<CustomerAI>() : nullptr;
}

void TakeUp(InteractableObject& station, engine::Ref<CustomerAI>& customer, bool order) {
    customer = FromParent(station);
    station.GetGameObject().SetLayer(InteractableLayer());
    if (const CustomerComponents* cc = FromScene(&SceneRegistry::customerComponents))
        station.actionSprite = order ? cc->orderInteractableSprite : cc->foodEntryInteractableSprite;
    station.mouseClickDelayActive = false;
}

}  // namespace

void CustomerFoodOrder::OnCreate() {
    InteractableObject::OnCreate();
    TakeUp(*this, customer, true);
}

void CustomerFoodOrder::Interact() {
    InteractableObject::Interact();
}

void CustomerFoodOrder::Cancel() {
    GetGameObject().SetLayer(kUntargetableLayer);
    CloseFrame();
}

void CustomerFoodEntry::OnCreate() {
    InteractableObject::OnCreate();
    TakeUp(*this, customer, false);
}

void CustomerFoodEntry::Interact() {
    InteractableObject::Interact();
}

}  // namespace game
