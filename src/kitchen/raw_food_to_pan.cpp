#include "kitchen/raw_food_to_pan.h"

namespace game {
void RawFoodToPan::OnEnable() {}
void RawFoodToPan::OnDisable() {}
void RawFoodToPan::Interact() {}
void RawFoodToPan::CheckFoodCountToMakeThisInteractable() {}
bool RawFoodToPan::IsThereActiveAndEmptyPan() const {
    return false;
}
Pan* RawFoodToPan::GetFirstActiveAndEmptyPan() const {
    return nullptr;
}
void RawFoodToPan::SendRawFoodToPan() {}
void RawFoodToPan::WorkerSendRawFoodToPan() {}
void RawFoodToPan::Send(bool) {}
}  // namespace game
