#include "kitchen/pan.h"
#include "kitchen/stove_button.h"

namespace game {
StoveButton* Pan::StoveButton() const {
    return stoveButton.Get();
}
void Pan::Activate() {}
void Pan::Bought() {}
void Pan::Fill() {}
void Pan::ActivateCooking(engine::GameObject&, Pool&) {}
void Pan::StartCooking() {}
void Pan::LoadPanHaveFood(Pool&) {}
engine::Routine Pan::Cook() {
    co_return;
}
bool Pan::TrySendCookedFood(engine::GameObject&) {
    return false;
}
}  // namespace game
