// BootGame: the boot scene's loading bar, then the load of the scene that follows it.
//
// The routine starts with the boot scene: it sets 60 frames per second and multi-touch, fills the
// bar to half over `timeout` seconds of real time (a changed game speed does not stretch it), then
// loads the next scene by build index asynchronously and fills the second half with the load's
// progress, checked at the end of every frame until the load is done (the new scene replaces the
// boot scene and this component with it).
#pragma once

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace game {

class BootGame : public engine::Component {
  public:
    static constexpr int kTargetFrameRate = 60;  // frames per second
    static constexpr float kTimedShare = 0.5f;   // of the bar filled by the timed phase
    // Seconds: summed 1/60 s float frames fall short of a whole second by a few millionths, which
    // must not cost a whole extra frame (the routines' waits use the same tolerance).
    static constexpr float kEndTolerance = 1e-4f;

    float timeout = 5.0f;                   // seconds of real time for the timed half; <= 0: none
    engine::Ref<engine::Image> loadingBar;  // its fill amount (0..1) shows the progress

    void OnStart() override;

  private:
    engine::Routine Boot();
    engine::Routine LoadNextScene();
    void SetFill(float amount);
};

}  // namespace game
