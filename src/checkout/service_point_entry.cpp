#include "checkout/service_point_entry.h"

#include "checkout/cash_payment.h"
#include "checkout/credit_card_payment.h"
#include "checkout/service_point_manager.h"
#include "frame/notification_manager.h"
#include "frame/player_mode.h"
#include "frame/registries.h"
#include "player/movement_controller.h"
#include "player/simulation_player.h"
#include "player/simulation_rotation.h"

namespace game {

namespace {

SimulationPlayer* Player() {
    return FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerScript);
}

// A carried box sits under the player's stack point (the box itself belongs to a folder above).
bool CarriesBox(const SimulationPlayer& player) {
    const engine::GameObject* stack = player.stackParent.Get();
    if (!stack) return false;
    for (const engine::Transform* child : stack->GetTransform().Children()) {
        if (child->GetGameObject().ActiveSelf()) return true;
    }
    return false;
}

bool ScreenOpen(const ServicePointManager& counter) {
    const engine::GameObject* screen = counter.ui.Get();
    return screen && screen->ActiveSelf();
}

}  // namespace

bool ServicePointEntry::ConditionForFrame() {
    const ServicePointManager* counter = servicePoint.Get();
    return counter && counter->IsEmpty() && !ScreenOpen(*counter);
}

void ServicePointEntry::Interact() {
    ServicePointManager* counter = servicePoint.Get();
    SimulationPlayer* player = Player();
    // The interact button reaches a station whether framed or not: the counter takes the player
    // only while free and only from free walking.
    if (!counter || !player || !ConditionForFrame() || player->State() != SimulationPlayer::States::None)
        return;
    if (CarriesBox(*player)) {
        if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager))
            banner->OpenNotification(kBoxMessage, kBoxMessageSeconds,
                                     NotificationManager::WarningColor::Green);
        return;
    }
    InteractableObject::Interact();
    // The look ray off, movement and look frozen, the button groups hidden: the player stays
    // frozen at the counter until one of its exits.
    PlayerMode::TakeControl();
    counter->UseCounterCamera(true);
    player->SetState(SimulationPlayer::States::EnteringServicePoint);
    Schedule(kEntered, kEnterSeconds, [this] { PlayerEnteredTheComputer(); });
    CloseFrame();
}

void ServicePointEntry::PlayerEnteredTheComputer() {
    ServicePointManager* counter = servicePoint.Get();
    SimulationPlayer* player = Player();
    if (!counter || !player) return;
    MovementController* movement = movementController.Get();
    if (movement) movement->SetEnabled(false);
    if (const engine::GameObject* point = playerPoint.Get()) {
        engine::Transform& body = player->GetTransform();
        body.SetPosition(point->GetTransform().Position());
        body.SetRotation(point->GetTransform().Rotation());
    }
    if (movement) {
        movement->ResetZero();
    }
    if (SimulationRotation* rotation = rotationScript.Get()) rotation->ResetForOnboarding();
    if (movement) movement->SetEnabled(true);
    // Again on arrival: releasing the interact button that brought the player here shows the
    // touch controls once more.
    counter->UseCounterCamera(true);

    if (counter->exitedInCashPayment) {
        if (CashPayment* cash = counter->cashPayment.Get()) cash->OpenCashScreen();
        counter->PlayerEnteredInPayment();
    } else if (counter->exitedInCardPayment) {
        if (CreditCardPayment* card = counter->creditCardPayment.Get()) card->OpenCreditCardScreen();
        counter->PlayerEnteredInPayment();
    } else {
        counter->PlayerEntered();
    }
    player->SetState(SimulationPlayer::States::InServicePoint);
}

}  // namespace game
