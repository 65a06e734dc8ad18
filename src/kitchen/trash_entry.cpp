#include "kitchen/trash_entry.h"

namespace game {

bool TrashEntry::ConditionForFrame() {
    return true;
}
void TrashEntry::Interact() {}
void TrashEntry::TakeTrashFromWorker(ProductBox& /*box*/) {}
ProductBox* TrashEntry::EmptyBoxInHand() const {
    return nullptr;
}

}  // namespace game
