// PlaceableProductBox: the placement hooks of a product box put down with the object placer. Placed,
// the box gets a physics body and rests where it was put; cancelled, it returns to the hands.
#pragma once

#include "furnishing/placeable_object.h"

namespace game {

class ProductBox;

class PlaceableProductBox : public PlaceableObject {
  public:
    engine::Ref<ProductBox> box;

    // Cancelled: back into the player's hands.
    void StackAgain() override;
    // Placed: a physics body of its own.
    void ObjectGrounded() override;
};

}  // namespace game
