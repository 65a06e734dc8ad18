/*
 * Finds and fills plate slots on a carrying tray. No occupancy is stored: each query walks the
 * slots in order and looks at their children, so parenting a plate to a slot, or away from it, is
 * all that updates the tray. PlaceOnFreeSlot does the parenting and starts the motion;
 * WorkerGettingPlate adds the pass's count to its end.
 */
#include "kitchen/tray.h"

#include "engine/core/tween.h"
#include "frame/registries.h"
#include "kitchen/final_food.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/take_final_food_plate.h"

namespace game {

namespace {

// A null slot reference gives null just like a free slot, so callers that need a usable slot must
// test the point too.
engine::GameObject* PlateOn(const engine::Ref<engine::GameObject>& point) {
    const engine::GameObject* slot = point.Get();
    const engine::Transform* child = slot ? slot->GetTransform().GetChild(0) : nullptr;
    return child ? &child->GetGameObject() : nullptr;
}

}  // namespace

bool Tray::IsDishPlate(const engine::GameObject& plate) {
    return plate.GetComponent<TakeFinalFoodPlate>() != nullptr;
}

const Food* Tray::DishOf(const engine::GameObject& plate) {
    if (!IsDishPlate(plate)) return nullptr;
    const engine::Transform* model = plate.GetTransform().GetChild(0);
    // A dish plate lacking a model or FinalFood also yields null, so null alone does not mean a
    // dirty plate; IsDishPlate decides that.
    const FinalFood* finalFood = model ? model->GetGameObject().GetComponent<FinalFood>() : nullptr;
    return finalFood ? finalFood->food : nullptr;
}

engine::GameObject* Tray::PlateAt(size_t index) const {
    return index < points.size() ? PlateOn(points[index]) : nullptr;
}

bool Tray::CheckTrayEmpty() const {
    for (const auto& point : points)
        if (PlateOn(point)) return false;
    return true;
}

bool Tray::IsFoodAddable() const {
    return GetEmptyPlatePoint() != nullptr;
}

engine::GameObject* Tray::GetEmptyPlatePoint() const {
    for (const auto& point : points)
        if (point && !PlateOn(point)) return point.Get();
    return nullptr;
}

engine::GameObject* Tray::GetNextPlate() const {
    for (const auto& point : points)
        if (engine::GameObject* plate = PlateOn(point)) return plate;
    return nullptr;
}

engine::GameObject* Tray::GetIfTrayHasTrueFood(const Food* food) const {
    // Without this, a null food would match a dish plate whose own dish is null.
    if (!food) return nullptr;
    for (const auto& point : points) {
        engine::GameObject* plate = PlateOn(point);
        if (plate && IsDishPlate(*plate) && DishOf(*plate) == food) return plate;
    }
    return nullptr;
}

engine::GameObject* Tray::GetIfTrayHasDirtyPlate() const {
    for (const auto& point : points) {
        engine::GameObject* plate = PlateOn(point);
        if (plate && !IsDishPlate(*plate)) return plate;
    }
    return nullptr;
}

bool Tray::PlaceOnFreeSlot(engine::GameObject& plate, std::function<void()> landed) {
    engine::GameObject* slot = GetEmptyPlatePoint();
    if (!slot) return false;
    // A plate still flying toward the pass or a table would otherwise be pulled two ways.
    engine::tween::KillAll(plate);
    engine::Transform& t = plate.GetTransform();
    // Parenting takes the slot at once: with slot 0 free, a second plate placed during this jump
    // already gets slot 1. The targets below are local, so the plate lands on its slot even if the
    // tray moves meanwhile.
    t.SetParent(&slot->GetTransform(), true);
    engine::tween::LocalJump(t, engine::Vector3::Zero(), kJumpHeight, kJumpCount, kJumpSeconds);
    engine::TweenHandle turn = engine::tween::LocalRotate(t, engine::Vector3::Zero(), kTurnSeconds);
    // An empty std::function throws when called, so it is attached only if set.
    if (landed) turn.OnComplete(std::move(landed));
    return true;
}

void Tray::WorkerGettingPlate(engine::GameObject& plate) {
    // With a full tray the callback is dropped unrun, so the pass count stays unchanged.
    PlaceOnFreeSlot(plate, [] {
        if (OrderingTablePlateArea* pass =
                FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::orderingTablePlateArea))
            pass->DecreasePlateCount();
    });
}

}  // namespace game
