/*
 * Moves one cooked base from the area to the plate and keeps the station's frame in step with the
 * area's count. A tap first settles the plate's model, then asks the plate and the area whether
 * the base can go, and only then takes an item. A pooled copy makes the flight while the area's
 * own slot is already hidden.
 */
#include "kitchen/cooked_food_to_plate.h"

#include "engine/core/tween.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/final_food.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/oven_manager.h"
#include "services/sound_manager.h"

namespace game {

// Inside the class the bare name means this method, so the type has to be written with `game::`.
game::CookedFoodArea* CookedFoodToPlate::CookedFoodArea() const {
    return cookedFoodArea.Get();
}

// The area does not light a hidden station when food arrives, so the frame is settled again here.
void CookedFoodToPlate::OnEnable() {
    CheckFoodCountToMakeThisInteractable();
}

void CookedFoodToPlate::OnDisable() {
    CloseFrame();
}

void CookedFoodToPlate::Interact() {
    InteractableObject::Interact();
    AddFoodToPlate();
}

void CookedFoodToPlate::CheckFoodCountToMakeThisInteractable() {
    const game::CookedFoodArea* area = cookedFoodArea.Get();
    if (area && !area->IsEmpty()) {
        OpenFrame();
    } else {
        CloseFrame();
    }
}

void CookedFoodToPlate::AddFoodToPlate() {
    KitchenPlate* kitchenPlate = plate.Get();
    game::CookedFoodArea* area = cookedFoodArea.Get();
    if (!kitchenPlate || !area) return;
    // The base chooses the model, even when it then finds no free slot on it; but a plate that
    // already holds ingredients keeps its model, or they could never be returned.
    if (kitchenPlate->currentFoodIngredients.empty()) kitchenPlate->SetCurrentFood(finalFood.Get());
    if (!kitchenPlate->IngredientCanBeAdded(foodIngredient)) return;
    if (area->IsEmpty()) return;
    engine::Transform* slot = kitchenPlate->GetIngredientTransform(foodIngredient);
    if (!slot) return;
    // The tests above come first because this call uses up an item.
    engine::GameObject* item = area->GetCookedFood();
    if (!item) return;

    // The slot object is hidden by now, but its transform still gives the start of the flight.
    const engine::Transform& from = item->GetTransform();
    Pool* pool = cookedFoodPool.Get();
    engine::GameObject* copy = pool ? pool->SpawnAndGetObject(from.Position(), from.EulerAngles()) : nullptr;
    if (SoundManager* sound = SoundManager::Instance()) {
        if (const Sounds* sounds = sound->sounds.Get()) sound->PlayEffect(sounds->newFoodToPlate);
    }
    // The flight outlasts this call, so the plate, copy and pool are held as references and looked
    // up again on landing.
    engine::Ref<KitchenPlate> plateRef = kitchenPlate;
    const FoodIngredients* ingredient = foodIngredient;
    if (copy) {
        engine::Transform& t = copy->GetTransform();
        t.SetLocalScale(from.LossyScale());
        engine::tween::Jump(t, slot->Position(), kJumpHeight, 1, kFlightSeconds);
        engine::tween::Scale(t, slot->LossyScale(), kFlightSeconds);
        engine::Ref<engine::GameObject> copyRef = copy;
        engine::Ref<Pool> poolRef = pool;
        // The base registers only when it lands, even if the player has left the side meanwhile.
        engine::tween::Rotate(t, slot->EulerAngles(), kFlightSeconds)
            .OnComplete([plateRef, ingredient, copyRef, poolRef] {
                // Hung on the rotation alone, so it runs once; the jump and the scaling last the
                // same kFlightSeconds.
                if (KitchenPlate* landed = plateRef.Get()) landed->NewIngreadientAdded(ingredient);
                if (Pool* home = poolRef.Get()) home->CloseObjectAndAddList(copyRef.Get());
            });
    } else {
        // Without a pool or a copy there is no flight, and the base registers at once so the item
        // taken is not lost.
        kitchenPlate->NewIngreadientAdded(ingredient);
    }
    if (OvenManager* oven = FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenManager)) {
        oven->CookedFoodInteractablesFalse();
    }
    // The count has already dropped, so taking the last item closes the frame.
    CheckFoodCountToMakeThisInteractable();
}

}  // namespace game
