// FurnitureEffects: the hooks every placed piece of furniture shares. The placer tells a piece it
// is being placed (EnteredPlacing), was put down (Placed) or was given back (ExitedPlacing); the
// furniture file re-creates a saved piece (Loaded); the inventory takes it back (Destroyed).
// Tables and decorations derive from it. It lives with the tables, the lowest folder that has a
// piece of furniture, so the placer and the inventory above can reach every piece through it.
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace game {

class CustomerAI;

class FurnitureEffects : public engine::Component {
  public:
    // The customers using the piece; a piece with users cannot be taken back.
    std::vector<engine::Ref<CustomerAI>> charactersUsingFurniture;

    // Set by the inventory before Destroyed() when it flies the piece's object in itself: the hook
    // then takes the piece out of the restaurant (its lists, the furniture file) but leaves the
    // object, which the fly-in destroys when it lands.
    bool objectKeptForFlyIn = false;

    virtual void EnteredPlacing() {}
    virtual void ExitedPlacing() {}
    virtual void Placed() {}
    virtual void Loaded() {}
    virtual void Destroyed() {}

  protected:
    // What a Destroyed() override ends with: the object goes now, unless the fly-in keeps it.
    void RemoveObject() {
        if (!objectKeptForFlyIn) engine::Destroy(&GetGameObject());
    }
};

}  // namespace game
