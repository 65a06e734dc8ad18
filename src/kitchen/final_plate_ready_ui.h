// FinalPlateReadyUI and FinalPlateRemovingUI: the two small world-space panels over a finished plate
// on the pass while it is looked at. The ready panel takes the plate onto the tray (a ready ticket
// waits for its dish); the removing panel throws it away (none does). Reached as
// UIComponents.finalPlateReadyUI and finalPlateRemovingUI.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class TakeFinalFoodPlate;
class RemoveVFXPool;

// What the two panels share: the root, the button, the rectangle placed over the plate.
class FinalPlatePanel : public engine::Component {
  public:
    static constexpr float kHeightOverPlate = 0.3f;  // units along the plate's up direction

    engine::Ref<engine::GameObject> ui;                 // the panel's root
    engine::Ref<engine::Button> button;                 // its action
    engine::Ref<engine::RectTransform> panelRect;       // placed in the world over the plate
    engine::Ref<TakeFinalFoodPlate> currentFinalPlate;  // the plate it stands over, or none

    void Open(TakeFinalFoodPlate& plate);
    void Close();
    bool IsOpen() const;

  protected:
    engine::Subscription click;
};

class FinalPlateReadyUI : public FinalPlatePanel {
  public:
    void OnCreate() override;
    // Also what the interact button does at a takeable plate: takes it onto the tray when the tray
    // has a free place; the pass count drops once it is on the tray.
    void OnReadyButtonClicked();
};

}  // namespace game
