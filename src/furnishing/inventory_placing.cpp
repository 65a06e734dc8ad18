#include "furnishing/inventory_placing.h"

namespace game {

bool StartPlacing(engine::GameObject& /*copy*/, InventoryItemUI& /*slot*/) {
    return false;
}

}  // namespace game
