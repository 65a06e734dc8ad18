// BoxButtons: the three buttons above the interact button while a product box is in the hands:
// open or close its cover, place it with the placer, throw it on the floor. OpenButtons wires them
// to the box held now (SimulationPlayerComponents.playersCurrentBoxInHand) and drops the wiring of
// the box held before, so the cover button never moves a box that has left the hands.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"

namespace game {

class ProductBox;
class SimulationPlayerComponents;

class BoxButtons : public engine::Component {
  public:
    engine::Ref<engine::GameObject> buttons;  // the panel holding the three
    engine::Ref<engine::Button> coverButton;
    engine::Ref<engine::Button> placeButton;
    engine::Ref<engine::Button> throwButton;
    engine::Ref<engine::Image> coverImage;  // the picture on the cover button
    engine::Sprite openCover;               // shown while the held box's cover is closed
    engine::Sprite closeCover;              // shown while it is open
    engine::Ref<SimulationPlayerComponents> playerComponents;

    void OnCreate() override;
    // Wires the buttons to the box now in the hands, shows the panel and sets the cover picture.
    // Nothing but hiding when no box is held.
    void OpenButtons();
    void CloseButtons();
    // closeCover while the held box's cover is open, openCover otherwise (and without a box).
    void CheckCoverImage();
    bool IsOpen() const;

  private:
    ProductBox* HeldBox() const;

    // Only the wiring made here: listeners the scene puts on the buttons (sounds) stay.
    engine::Subscription coverClicked;
    engine::Subscription placeClicked;
    engine::Subscription throwClicked;
};

}  // namespace game
