/*
 * Passes the placer's cancelled and placed hooks on to the box, if it still exists.
 */
#include "supplies/placeable_product_box.h"

#include "supplies/product_box.h"

namespace game {

void PlaceableProductBox::StackAgain() {
    if (ProductBox* carried = box.Get()) carried->TakenToPlayersHand();
}

void PlaceableProductBox::ObjectGrounded() {
    if (ProductBox* placed = box.Get()) placed->Grounded();
}

}  // namespace game
