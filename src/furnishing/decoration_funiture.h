// DecorationFuniture: the furniture hooks of a decoration (curtains, wall lamps, frames). A
// decoration does nothing but keep its record in the furniture file: written when it is placed,
// removed when it is taken back into the inventory (then its object goes).
#pragma once

#include "customers/furniture_effects.h"

namespace game {

class DecorationFuniture : public FurnitureEffects {
  public:
    // Writes its record: its Furniture kind, its world position and rotation.
    void Placed() override;
    // Removes the record it was saved or restored with, then its object goes (at once, or when the
    // inventory's fly-in that keeps it lands).
    void Destroyed() override;
};

}  // namespace game
