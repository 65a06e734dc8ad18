#include "kitchen/sauce_area.h"

namespace game {
void SauceArea::OnCreate() {}
void SauceArea::AddSauce(uint8_t) {}
void SauceArea::OpenSauce() {}
void SauceArea::CloseSauce() {}
engine::GameObject* SauceArea::GetSauce() {
    return nullptr;
}
void SauceArea::IncreaseSauce() {}
void SauceArea::DecreaseSauce() {}
void SauceArea::OpenNewAddedSauceInPart() {}
void SauceArea::CloseSauceInPart() {}
void SauceArea::OpenSauceEntry() {}
void SauceArea::OpenSauceToPlate() {}
void SauceArea::SetSauceScaleToCurrent() {}
void SauceArea::SetTomatoSauceScaleToCurrent() {}
int SauceArea::DepositLimit() const {
    return 0;
}
void SauceArea::ShowSlot(int, bool) {}
void SauceArea::Redraw() {}
}  // namespace game
