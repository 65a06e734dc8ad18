#include "supplies/placeable_product_box.h"

namespace game {
void PlaceableProductBox::StackAgain() {}
void PlaceableProductBox::ObjectGrounded() {}
}  // namespace game
