#include "checkout/payment_entry_in_acception.h"

namespace game {

void PaymentEntryInAcception::OnEnable() {}
void PaymentEntryInAcception::OpenFrame() {}
void PaymentEntryInAcception::Interact() {
    InteractableObject::Interact();
}

}  // namespace game
