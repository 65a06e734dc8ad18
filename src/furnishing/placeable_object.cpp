#include "furnishing/placeable_object.h"

namespace game {

void PlaceableInventory::StackAgain() {}
void PlaceableInventory::ObjectGrounded() {}

}  // namespace game
