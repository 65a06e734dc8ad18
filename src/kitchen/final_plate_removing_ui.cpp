/*
 * Throws away the finished plate its panel stands over. Remove takes the plate off the pass first,
 * then reopens its slot, has the tickets matched again, and only then pools the plate and closes
 * the panel.
 */
#include "kitchen/final_plate_removing_ui.h"

#include "engine/ui/selectable.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/final_food_plate_entry.h"
#include "kitchen/kitchen_links.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/take_final_food_plate.h"

namespace game {

void FinalPlateRemovingUI::OnCreate() {
    if (engine::Button* b = button.Get()) click = b->onClick.Subscribe([this] { Remove(); });
}

void FinalPlateRemovingUI::Remove() {
    TakeFinalFoodPlate* plate = currentFinalPlate.Get();
    if (!plate) return;
    engine::GameObject& object = plate->GetGameObject();
    if (RemoveVFXPool* effects = removeVFXPool.Get()) effects->Spawn(object.GetTransform().Position());
    auto* pass = FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::orderingTablePlateArea);
    if (pass) {
        pass->DecreasePlateCount();
        // Has to come before the rematch: the matching pass walks the list of finished plates, and
        // a plate still in it could claim a ticket.
        pass->RemoveFinalFood(object);
    }
    // The slot it stood on takes plates again (the bell closed it when the plate was sent).
    if (engine::Transform* slot = object.GetTransform().Parent()) {
        if (auto* entry = slot->GetGameObject().GetComponent<FinalFoodPlateEntry>())
            entry->MakeThisInteractable();
    }
    links::RematchTickets();
    plate->BackToPool();
    Close();
}

}  // namespace game
