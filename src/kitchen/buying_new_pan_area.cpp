#include "kitchen/buying_new_pan_area.h"

namespace game {
std::function<void(int)> BuyingNewPanArea::changeEnergy;
void BuyingNewPanArea::OnCreate() {}
void BuyingNewPanArea::Bought() {}
void BuyingNewPanArea::OnButtonClick() {}
bool BuyingNewPanArea::IsBought() const {
    return false;
}
void BuyingNewPanArea::SpendEnergy(int) {}
}  // namespace game
