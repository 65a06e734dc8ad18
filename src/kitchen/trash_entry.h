// TrashEntry: the trash can that takes empty product boxes. Its outline is green while the player
// carries a box with no items left and red otherwise; a box that still holds items is refused
// silently (the red outline is the only sign).
//
// Product boxes belong to a folder above the kitchen, so the trash reaches them through
// TrashBoxCalls, which that folder (or the scene) supplies at build time.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class ProductBox;
class SimulationPlayerComponents;

// What the trash needs of a product box.
class TrashBoxCalls {
  public:
    virtual ~TrashBoxCalls() = default;
    // Whether the player carries a box and it has no items left.
    virtual bool HoldsEmptyBox(const SimulationPlayerComponents& player) const = 0;
    // The box in the player's hand falls into the trash at `point` (world).
    virtual void PlayerThrowToTrash(SimulationPlayerComponents& player, engine::Vector3 point) = 0;
    // A worker's box falls into the trash at `point` (world).
    virtual void WorkerThrowToTrash(ProductBox& box, engine::Vector3 point) = 0;
};

class TrashEntry : public InteractableObject {
  public:
    static constexpr engine::Color kAcceptColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kRefuseColor{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<engine::GameObject> trashPoint;                // where boxes fall
    engine::Ref<SimulationPlayerComponents> playerComponents;  // the carried box
    std::shared_ptr<TrashBoxCalls> boxCalls;                   // set at build time

    // Always true; colours the outline by the box in hand.
    bool ConditionForFrame() override;
    // Only with an empty box in hand: the box goes into the trash.
    void Interact() override;
    // The stocker's empty box goes into the trash.
    void TakeTrashFromWorker(ProductBox& box);

  private:
    bool HoldsEmptyBox() const;
};

}  // namespace game
