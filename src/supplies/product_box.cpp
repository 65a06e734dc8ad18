#include "supplies/product_box.h"

namespace game {
void ProductBox::OnCreate() {}
void ProductBox::OnStart() {}
int ProductBox::ItemsLeft() const {
    return static_cast<int>(items.size());
}
std::string ProductBox::SaveKey() const {
    return kSpecificSaveKey;
}
void ProductBox::TakenToPlayersHand() {}
void ProductBox::JumpToPlayersHand() {}
void ProductBox::TakeToWorkersHand(engine::Transform&) {}
void ProductBox::OpenCloseCover() {}
void ProductBox::WorkerOpenCover() {}
void ProductBox::ItemSend(engine::GameObject&) {}
void ProductBox::LastItemSend() {}
void ProductBox::CloseLastItem() {}
void ProductBox::FindItem() {}
bool ProductBox::IsBoxEmpty() const {
    return items.empty();
}
const OrderItemData* ProductBox::Data() const {
    return nullptr;
}
void ProductBox::PlayerThrowToFloor() {}
void ProductBox::WorkerThrowToFloor() {}
void ProductBox::ThrowToFloor(engine::Vector3) {}
void ProductBox::PlayerThrowToTrash(engine::Vector3) {}
void ProductBox::WorkerThrowToTrash(engine::Vector3) {}
void ProductBox::ThrowToTrash(engine::Vector3) {}
void ProductBox::PlaceInFloor() {}
void ProductBox::LeaveBox() {}
void ProductBox::PlaceInOtherBoxesPosition(engine::Vector3, engine::Vector3) {}
void ProductBox::RemoveThisFromPlayersHand() {}
void ProductBox::LoadSpecifics() {}
void ProductBox::CheckCoverWhenLoaded(std::string_view) {}
void ProductBox::SaveSpecifics(int, bool) {}
void ProductBox::ResetAnimatorSpeed() {}
void ProductBox::Grounded() {}
}  // namespace game
