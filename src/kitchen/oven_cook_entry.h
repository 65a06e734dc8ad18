// OvenCookEntry: the station in front of the counter that leads to the cooking side (raw food into
// pots and pans, the stove buttons). See KitchenSideEntry for the transitions.
#pragma once

#include "kitchen/kitchen_side_entry.h"

namespace game {

class OvenCookEntry : public KitchenSideEntry {
  public:
    engine::Ref<engine::Button> rightButton;  // crosses to the preparation side

    void EnterCookArea() { Enter(); }
    void OnClickRightButton() { TranslateToPreparetionArea(); }
    void TranslateToPreparetionArea() { TranslateToOtherSide(); }
    // The preparation side handed over to this one.
    void TranslatedFromPreparationArea() { TranslatedHere(); }
    void OnClickExitButton() { ExitCookArea(); }
    void ExitCookArea() { Exit(); }

  protected:
    engine::Button* TranslateButton() const override { return rightButton.Get(); }
    void SetSideStations(OvenManager& manager) const override;
    KitchenSideEntry* OtherSide() const override;
};

}  // namespace game
