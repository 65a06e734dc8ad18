// Snapshot section "pass": how many plates stand on the pass and, slot by slot, the plate there
// (its path and dish) or null.
#include "customers/dish.h"
#include "frame/registries.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/take_final_food_plate.h"
#include "menu/food.h"
#include "snapshot_sections.h"

namespace app {

using engine::Json;

void AddPassSection(engine::World& /*world*/, Json& out) {
    // Follows two member pointers, from the scene registry to the kitchen components and on to the
    // pass. A null result leaves the "pass" key out.
    const game::OrderingTablePlateArea* pass = game::FromScene(
        &game::SceneRegistry::kitchenComponents, &game::KitchenComponents::orderingTablePlateArea);
    if (!pass) return;
    Json slots = Json::Array();
    for (const auto& point : pass->platePoints) {
        const engine::GameObject* slot = point.Get();
        // The plate is looked for on the slot's first child alone; a null slot or a slot without
        // that child ends up as a null plate below.
        engine::Transform* child = slot ? slot->GetTransform().GetChild(0) : nullptr;
        const game::TakeFinalFoodPlate* plate =
            child ? child->GetGameObject().GetComponent<game::TakeFinalFoodPlate>() : nullptr;
        if (!plate) {
            // Pushing null instead of skipping keeps the array index equal to the slot number.
            slots.Push(Json(nullptr));
            continue;
        }
        Json s = Json::Object();
        s["path"] = plate->GetGameObject().Path();
        const game::Food* dish = plate->GetFood();
        // A plate without a dish still gets an object with its path, so it differs from a free
        // slot, which is null as a whole.
        s["dish"] = dish ? Json(std::string(game::DishAssetName(*dish))) : Json(nullptr);
        slots.Push(std::move(s));
    }
    Json p = Json::Object();
    // The count is the pass's own figure and is not derived from the slots gathered above.
    p["count"] = static_cast<int>(pass->CurrentPlateCount());
    p["slots"] = std::move(slots);
    out["pass"] = std::move(p);
}

}  // namespace app
