// PlaceableObject: what every object the placer can put down carries (furniture from the inventory,
// product boxes from the hands). The placer calls ObjectGrounded() once the object is put down and
// StackAgain() when the placement is cancelled; derived classes say what that means for them.
//
// PlaceableInventory sits on the furniture templates: put down, it gives its experience and takes
// one off its inventory slot; cancelled, the copy made for placing is destroyed and the slot keeps
// its count.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class InventoryItemUI;

class PlaceableObject : public engine::Component {
  public:
    // The child holding the object's PlacerCollider; shown only while placing.
    engine::Ref<engine::GameObject> placer;
    // Added to the player's placement point while this object is placed (metres, the point's
    // local space): a wide table sits further ahead than a box.
    engine::Vector3 plusPlacementPosition;

    // A piece that comes into the scene standing (re-created from the furniture file) asks for
    // the frame's one navigation rebake, so the walkers go round it; a copy made for placing has
    // its obstacles off by then and asks nothing. Derived classes that override it call it.
    void OnStart() override;

    // Cancelled: the object goes back where it came from.
    virtual void StackAgain() {}
    // Put down where it stands.
    virtual void ObjectGrounded() {}
};

class PlaceableInventory : public PlaceableObject {
  public:
    engine::Ref<engine::Collider> placementCollider;           // the placer child's trigger volume
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;  // tinted while placing
    engine::Ref<InventoryItemUI> itemUI;                       // the slot the copy was taken from
    bool freezeRotation = false;                               // placed at a fixed angle (wall pieces)
    float freezeRotationY = 0.0f;                              // that angle about the vertical, degrees

    void StackAgain() override;
    void ObjectGrounded() override;
};

}  // namespace game
