// TakeProductBox: the station on a product box. Interacting picks the box up into the player's
// hands (refused while the tray is shown, with the tray's
// two-things warning; a box already held is dropped first). Looking at it shows
// the box label.
#pragma once

#include "player/interactable_object.h"

namespace game {

class ProductBox;

class TakeProductBox : public InteractableObject {
  public:
    engine::Ref<ProductBox> box;

    bool ConditionForFrame() override;
    void OpenFrame() override;
    void CloseFrame() override;
    void Interact() override;
};

}  // namespace game
