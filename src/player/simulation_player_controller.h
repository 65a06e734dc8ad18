// SimulationPlayerController: what the on-screen interact button does. Pressing it triggers the
// targeted station; releasing it tells the station, for hold actions. The frame is not tested: a
// station whose ConditionForFrame() was false still receives Interact() and checks its own
// conditions there. With nothing targeted both do nothing.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace game {

class InteractButton;
class TargetLookControl;

class SimulationPlayerController : public engine::Component {
  public:
    engine::Ref<TargetLookControl> targetLookControl;

    // The targeted station's Interact(), then a light haptic pulse.
    void OnClickInteractButton();
    // The targeted station's ButtonReleased().
    void OnUpInteractButton();

    // Connects the button's OnButtonDown and OnButtonUp to the two operations above for as long as
    // this component lives (the scene's wiring).
    void ListenTo(InteractButton& button);

  private:
    engine::Subscription downSubscription;
    engine::Subscription upSubscription;
};

}  // namespace game
