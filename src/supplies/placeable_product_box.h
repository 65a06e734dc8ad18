// PlaceableProductBox: the placement hooks of a product box put down with the object placer. Placed,
// the box gets a physics body and rests where it was put; cancelled, it returns to the hands.
#pragma once

#include "engine/core/world.h"

namespace game {

class ProductBox;

class PlaceableProductBox : public engine::Component {
  public:
    engine::Ref<ProductBox> box;

    // Cancelled: back into the player's hands.
    virtual void StackAgain();
    // Placed: a physics body of its own.
    virtual void ObjectGrounded();
};

}  // namespace game
