#include "kitchen/final_plate_removing_ui.h"

namespace game {

void FinalPlateRemovingUI::OnCreate() {}
void FinalPlateRemovingUI::Remove() {}

}  // namespace game
