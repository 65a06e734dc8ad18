#include "kitchen/ordering_table_plate_area.h"

namespace game {

engine::GameObject* OrderingTablePlateArea::NextPlatePoint() const {
    return nullptr;
}
engine::GameObject* OrderingTablePlateArea::PlatePoint(uint8_t /*index*/) const {
    return nullptr;
}
void OrderingTablePlateArea::IncreasePlateCount() {}
void OrderingTablePlateArea::DecreasePlateCount() {}
void OrderingTablePlateArea::AddFinalFood(engine::GameObject& /*plate*/) {}
void OrderingTablePlateArea::RemoveFinalFood(const engine::GameObject& /*plate*/) {}
void OrderingTablePlateArea::CloseItemAddingForSeconds(float /*seconds*/) {}
engine::Routine OrderingTablePlateArea::CloseItemAdding(float /*seconds*/) {
    co_return;
}
void OrderingTablePlateArea::SetSlotCollidersEnabled(bool /*enabled*/) {}

}  // namespace game
