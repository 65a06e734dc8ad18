#include "kitchen/final_plate_ready_ui.h"

#include "kitchen/take_final_food_plate.h"

namespace game {

void FinalPlatePanel::Open(TakeFinalFoodPlate& plate) {
    currentFinalPlate = &plate;
}
void FinalPlatePanel::Close() {
    currentFinalPlate = nullptr;
}
bool FinalPlatePanel::IsOpen() const {
    return false;
}
void FinalPlateReadyUI::OnCreate() {}
void FinalPlateReadyUI::OnReadyButtonClicked() {}

}  // namespace game
