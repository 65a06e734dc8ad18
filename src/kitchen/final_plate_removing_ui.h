// FinalPlateRemovingUI: the panel over a finished plate no ready ticket waits for; its button throws
// the plate away (see FinalPlatePanel in final_plate_ready_ui.h).
#pragma once

#include "kitchen/final_plate_ready_ui.h"

namespace game {

class FinalPlateRemovingUI : public FinalPlatePanel {
  public:
    engine::Ref<RemoveVFXPool> removeVFXPool;  // the effect shown where the plate was (2 s)

    void OnCreate() override;
    // Throws the current plate away: the effect, the pass count down by one, the plate out of the
    // list of finished plates, the tickets matched again, the plate back in its pool.
    void Remove();
};

}  // namespace game
