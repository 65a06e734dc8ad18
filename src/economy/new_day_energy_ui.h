// NewDayEnergyUI: the daily reward panel shown when a new day starts (reached as
// UIComponents.newDayEnergyUI). Its button hands control back to the player and credits the day's
// energy.
#pragma once

#include <cstdint>

#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class NewDayEnergyUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ui;     // the panel
    engine::Ref<engine::Label> dayText;     // "Day 2 Reward"
    engine::Ref<engine::Label> energyText;  // "+5"
    engine::Ref<engine::Button> button;
    uint8_t energy = 0;  // energy granted each new day (scene value)

    // Wires the button to OnClickButton.
    void OnCreate() override;

    void OpenUI(int day);
    void OnClickButton();

  private:
    // Credits the day's energy, the icons flying from the reward label.
    void ChangeEnergyWithUI();
    engine::Subscription clicked;
};

}  // namespace game
