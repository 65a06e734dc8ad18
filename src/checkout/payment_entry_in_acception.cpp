#include "checkout/payment_entry_in_acception.h"

#include "checkout/service_point_manager.h"
#include "customers/customer_components.h"
#include "engine/render/outline.h"
#include "frame/registries.h"

namespace game {

void PaymentEntryInAcception::OnEnable() {
    // Held out to a player behind the counter, who has no look ray there: it is framed as shown.
    if (engine::Outline* o = outline.Get()) o->SetEnabled(true);
}

void PaymentEntryInAcception::OpenFrame() {
    if (engine::Outline* o = outline.Get()) o->SetEnabled(true);
}

void PaymentEntryInAcception::Interact() {
    ServicePointManager* counter = servicePoint.Get();
    if (!counter || !counter->IsPlayerUsing()) return;
    InteractableObject::Interact();
    counter->StartPayment();
    // Out of the customer's hand, back under the holder that keeps the scene's one card and note.
    engine::GameObject& self = GetGameObject();
    self.SetActive(false);
    if (CustomerComponents* holder = FromScene(&SceneRegistry::customerComponents))
        self.GetTransform().SetParent(&holder->GetTransform());
    else
        self.GetTransform().SetParent(nullptr);
}

}  // namespace game
