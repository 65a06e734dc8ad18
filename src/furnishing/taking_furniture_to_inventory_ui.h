// TakingFurnitureToInventoryUI: the ring under the crosshair while the player holds on a placed
// piece of furniture to take it back (UIComponents.takingFurnitureToInventoryUI). It fills from 0
// to 1 over the hold, shows "-" and the experience the piece will take back, and tells the piece
// when it is full.
#pragma once

#include <array>

#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace game {

class TakeInventoryFurnitures;

class TakingFurnitureToInventoryUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ui;       // the panel
    engine::Ref<engine::Image> fillingImage;  // the progress ring, fill 0..1
    engine::Ref<engine::Label> minusStar;     // "-" + the experience taken back
    engine::TweenHandle fillTween;

    // Shows the panel and fills the ring over `seconds` (scaled time); when full, closes and calls
    // `taker.TakeInventory()`. A second call restarts the fill for the new piece.
    void OpenUI(float seconds, TakeInventoryFurnitures& taker, int plusStarWhenPlaced);
    // Stops the fill and hides the panel; the piece stays where it is.
    void CloseUI();
    bool IsOpen() const;
    // The piece being held on, or null.
    TakeInventoryFurnitures* Holder() const;

  private:
    engine::Ref<TakeInventoryFurnitures> holder;
    std::array<char, 8> labelBuffer{};
};

}  // namespace game
