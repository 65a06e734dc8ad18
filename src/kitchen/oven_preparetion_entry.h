// OvenPreparetionEntry: the station in front of the counter that leads to the preparation side (the
// kitchen plate, the base and topping stations, the bell). See KitchenSideEntry for the transitions.
#pragma once

#include "kitchen/kitchen_side_entry.h"

namespace game {

class OvenPreparetionEntry : public KitchenSideEntry {
  public:
    engine::Ref<engine::Button> leftButton;  // crosses to the cooking side

    void EnterPreparetionArea() { Enter(); }
    void OnClickLeftButton() { TranslateToCookArea(); }
    void TranslateToCookArea() { TranslateToOtherSide(); }
    // The cooking side handed over to this one.
    void TranslatedFromCookArea() { TranslatedHere(); }
    // Also how the onboarding takes the player out of the preparation side.
    void OnClickExitButton() { ExitPreparetionArea(); }
    void ExitPreparetionArea() { Exit(); }

  protected:
    engine::Button* TranslateButton() const override { return leftButton.Get(); }
    void SetSideStations(OvenManager& manager) const override;
    KitchenSideEntry* OtherSide() const override;
};

}  // namespace game
