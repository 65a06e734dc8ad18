/*
 * Puts the tray's next finished plate back on an empty pass slot. Interact picks the plate, and
 * TakePlate parents it and closes slot and plate to targeting at once. The pass count, the plate's
 * own targeting and the tray check wait for the turn to complete.
 */
#include "kitchen/final_food_plate_entry.h"

#include "engine/core/tween.h"
#include "engine/physics/collider.h"
#include "frame/registries.h"
#include "kitchen/kitchen_links.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/take_final_food_plate.h"

namespace game {

namespace {
OrderingTablePlateArea* Pass() {
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::orderingTablePlateArea);
}
}  // namespace

void FinalFoodPlateEntry::Interact() {
    InteractableObject::Interact();
    if (!DoYouHavePlate()) TakePlate(links::TrayNextPlate());
}

void FinalFoodPlateEntry::TakePlate(engine::GameObject* plate) {
    // Only a finished plate goes on the pass: a dirty one (or nothing) is left where it is.
    TakeFinalFoodPlate* dish = plate ? plate->GetComponent<TakeFinalFoodPlate>() : nullptr;
    if (!dish) return;
    engine::Transform& t = plate->GetTransform();
    // Parenting fills the slot for DoYouHavePlate from the first frame of the move, and makes the
    // zero targets of both tweens mean the slot's own origin and rotation.
    t.SetParent(&GetTransform());
    MakeThisUnInteractable();
    dish->MakeThisUnInteractable();
    engine::tween::LocalJump(t, engine::Vector3::Zero(), kJumpHeight, kJumps, kMoveSeconds);
    // The callback runs a second later, when the plate may be gone, so it holds a Ref and checks
    // it.
    engine::Ref<TakeFinalFoodPlate> landed = dish;
    engine::tween::LocalRotate(t, engine::Vector3::Zero(), kMoveSeconds).OnComplete([landed] {
        TakeFinalFoodPlate* p = landed.Get();
        if (!p) return;
        if (OrderingTablePlateArea* pass = Pass()) pass->IncreasePlateCount();
        p->MakeThisInteractable();
        links::CheckTrayEmpty();
    });
}

void FinalFoodPlateEntry::MakeThisUnInteractable() {
    GetGameObject().SetLayer(0);
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
}

void FinalFoodPlateEntry::MakeThisInteractable() {
    const SimulationGameComponents* game = SimulationGameComponents::Instance();
    GetGameObject().SetLayer(game ? game->interactableObjectLayer : kInteractableObjectLayer);
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    CloseFrame();
}

}  // namespace game
