// Handing a copy of an inventory item's template to the object placer: the copy remembers the slot
// it came from (the placer takes one off that slot only once the piece is put down), and is opened
// at its fixed angle when it has one, else freely turnable.
#pragma once

#include "engine/core/world.h"

namespace game {

class InventoryItemUI;

// False (and nothing started) without a placer, or when the copy lacks its placement parts.
bool StartPlacing(engine::GameObject& copy, InventoryItemUI& slot);

}  // namespace game
