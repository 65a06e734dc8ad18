// PaymentEntryInAcception: the station on the one card and the one note of CustomerComponents. Held
// out by a customer, it stays outlined; a tap while the player is at the counter opens the payment
// screen and takes the card or the note out of the customer's hand.
#pragma once

#include "customers/payment_counter.h"
#include "player/interactable_object.h"

namespace game {

class ServicePointManager;

class PaymentEntryInAcception : public InteractableObject {
  public:
    PaymentTypes type = PaymentTypes::Cash;
    engine::Ref<ServicePointManager> servicePoint;

    // Shown in a hand: outlined at once, and it stays so.
    void OnEnable() override;
    bool ConditionForFrame() override { return true; }
    void OpenFrame() override;
    void CloseFrame() override {}
    void Interact() override;
};

}  // namespace game
