// BuyShopUI: the restaurant's sale panel, opened from the sale board in front of the restaurant at
// the start of the onboarding. While it shows, the player cannot move or look at stations; its one
// button buys the restaurant through the onboarding step that opened it.
//
// The onboarding lives above this folder: its step implements BuyRestaurantStep and the scene
// points `onboarding` at it.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"

namespace game {

// What the sale board and its panel ask of the onboarding step that buys the restaurant.
class BuyRestaurantStep {
  public:
    virtual ~BuyRestaurantStep() = default;
    virtual void OpenUI() = 0;  // opens the sale panel
    virtual void Bought() = 0;  // doors open, the price paid in, the next step
};

class BuyShopUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ui;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Component> onboarding;  // a component implementing BuyRestaurantStep

    void OnCreate() override;
    // The look ray stops, nothing is looked at, movement freezes, the on-screen buttons hide, the
    // panel shows.
    void OpenUI();
    // The panel hides, the step's Bought(), and the player gets control back.
    void OnClickButton();
    bool IsOpen() const;

  private:
    engine::Subscription clicked;
};

}  // namespace game
