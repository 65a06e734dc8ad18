/*
 * Handles a finished plate on the pass: looking at it picks the ready or the removing panel, and
 * taking it moves it to the player's or a waiter's tray. A look or a tap stores the matching
 * ticket in tempRecipe; a take copies it to recipe and marks it as in a tray. MakeThisInteractable
 * undoes that mark, while BackToPool clears the plate for reuse. Trays, tickets and the dish are
 * reached through the links functions.
 */
#include "kitchen/take_final_food_plate.h"

#include "frame/notification_manager.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/final_food_plate_entry.h"
#include "kitchen/final_plate_ready_ui.h"
#include "kitchen/final_plate_removing_ui.h"
#include "kitchen/kitchen_links.h"
#include "kitchen/ordering_table_plate_area.h"
#include "menu/food_recipe.h"

namespace game {

namespace {
OrderingTablePlateArea* Pass() {
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::orderingTablePlateArea);
}

void Warn(const char* text, float seconds) {
    if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager)) {
        banner->OpenNotification(text, seconds, NotificationManager::WarningColor::Green);
    }
}

}  // namespace

void TakeFinalFoodPlate::OpenFrame() {
    InteractableObject::OpenFrame();
    // Searched afresh at every look, so a null result also wipes the ticket of an earlier look.
    tempRecipe = FindReadyTicket();
    if (tempRecipe) {
        if (auto* ready = FromScene(&SceneRegistry::uiComponents, &UIComponents::finalPlateReadyUI))
            ready->Open(*this);
    } else if (auto* removing =
                   FromScene(&SceneRegistry::uiComponents, &UIComponents::finalPlateRemovingUI)) {
        removing->Open(*this);
    }
}

void TakeFinalFoodPlate::CloseFrame() {
    InteractableObject::CloseFrame();
    // Which panel was opened is not recorded, so both are closed.
    if (auto* ready = FromScene(&SceneRegistry::uiComponents, &UIComponents::finalPlateReadyUI))
        ready->Close();
    if (auto* removing = FromScene(&SceneRegistry::uiComponents, &UIComponents::finalPlateRemovingUI)) {
        removing->Close();
    }
}

void TakeFinalFoodPlate::Interact() {
    InteractableObject::Interact();
    FoodRecipe* ticket = FindReadyTicket();
    if (!ticket) return;  // only the removing panel can act on a plate no ticket waits for
    // Tickets may have changed since the frame opened, so the fresh result replaces the one from
    // the look.
    tempRecipe = ticket;
    if (auto* ready = FromScene(&SceneRegistry::uiComponents, &UIComponents::finalPlateReadyUI)) {
        // The panel may still belong to another plate; it is pointed at this one before the click
        // is passed on.
        if (ready->currentFinalPlate.Get() != this) ready->Open(*this);
        ready->OnReadyButtonClicked();
    }
}

void TakeFinalFoodPlate::PlayerTakingThePlate() {
    if (links::PlayerHoldsBox()) {
        Warn(kTwoThingsWarning, kTwoThingsWarningSeconds);
        return;
    }
    // The tray is opened before the check for room, so it stays open even when the take is then
    // refused as full.
    links::OpenTray();
    if (!links::TrayHasFreePlace()) {
        Warn(kTrayFullWarning, kTrayFullWarningSeconds);
        return;
    }
    // Must come before the move to the tray: LeaveThePass finds the pass slot through the plate's
    // parent, which the move changes.
    LeaveThePass();
    links::TakePlateToTray(GetGameObject());
    // Without a ticket the plate is still taken, but no mark is set and recipe keeps its value.
    if (FoodRecipe* ticket = tempRecipe.Get()) {
        recipe = ticket;
        ticket->SetFoodInTray(true);
    }
}

void TakeFinalFoodPlate::WorkerTakingThePlate(Tray& tray, Waiter& waiter) {
    if (!links::TrayHasFreePlace(tray)) {
        if (waiterThink) waiterThink(waiter);
        return;
    }
    // The slot is freed at once; the pass count drops when the plate has reached the waiter's tray.
    if (engine::Transform* slot = GetTransform().Parent()) {
        if (auto* entry = slot->GetGameObject().GetComponent<FinalFoodPlateEntry>())
            entry->MakeThisInteractable();
    }
    MakeThisUnInteractable();
    links::WorkerGettingPlate(tray, GetGameObject());
    if (FoodRecipe* ticket = tempRecipe.Get()) {
        recipe = ticket;
        ticket->SetFoodInTray(true);
    }
}

void TakeFinalFoodPlate::LeaveThePass() {
    if (engine::Transform* slot = GetTransform().Parent()) {
        // The parent need not be a pass slot; without a FinalFoodPlateEntry there is nothing to
        // free.
        if (auto* entry = slot->GetGameObject().GetComponent<FinalFoodPlateEntry>())
            entry->MakeThisInteractable();
    }
    MakeThisUnInteractable();
    if (OrderingTablePlateArea* pass = Pass()) pass->CloseItemAddingForSeconds(kCloseSlotsSeconds);
}

void TakeFinalFoodPlate::MakeThisInteractable() {
    const SimulationGameComponents* game = SimulationGameComponents::Instance();
    GetGameObject().SetLayer(game ? game->interactableObjectLayer : kInteractableObjectLayer);
    // The mark is cleared through recipe, not tempRecipe, because only recipe says that this plate
    // set it. It has to happen before the reference is dropped.
    if (FoodRecipe* ticket = recipe.Get()) ticket->SetFoodInTray(false);
    recipe = nullptr;
    tempRecipe = nullptr;
}

void TakeFinalFoodPlate::MakeThisUnInteractable() {
    GetGameObject().SetLayer(0);
}

void TakeFinalFoodPlate::FreshFood(const Food* food) {
    links::SetPlateDish(GetGameObject(), food);
}

void TakeFinalFoodPlate::SetPool(Pool& owner) {
    pool = &owner;
}

void TakeFinalFoodPlate::BackToPool() {
    // A pooled plate that kept its old recipe would clear that ticket's mark at its next
    // MakeThisInteractable. Only the references are dropped here; the ticket itself is not
    // touched.
    recipe = nullptr;
    tempRecipe = nullptr;
    links::ResetPlate(GetGameObject());
    if (Pool* home = pool.Get()) home->CloseObjectAndAddList(&GetGameObject());
}

const Food* TakeFinalFoodPlate::GetFood() const {
    return links::PlateDish(GetGameObject());
}

bool TakeFinalFoodPlate::IsOnTray() const {
    return links::IsOnPlayersTray(GetGameObject());
}

FoodRecipe* TakeFinalFoodPlate::FindReadyTicket() const {
    return links::ReadyTicketFor(GetFood());
}

}  // namespace game
