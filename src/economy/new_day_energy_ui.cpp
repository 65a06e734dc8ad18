#include "economy/new_day_energy_ui.h"

#include <string>

#include "frame/player_mode.h"

namespace game {

void NewDayEnergyUI::OnCreate() {
    if (engine::Button* b = button.Get()) clicked = b->onClick.Subscribe([this] { OnClickButton(); });
}

void NewDayEnergyUI::OpenUI(int day) {
    if (engine::Label* label = dayText.Get()) label->text = "Day " + std::to_string(day) + " Reward";
    if (engine::Label* label = energyText.Get()) label->text = "+" + std::to_string(energy);
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(true);
}

void NewDayEnergyUI::OnClickButton() {
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(false);
    PlayerMode::GiveControlBack();
    ChangeEnergyWithUI();
}

void NewDayEnergyUI::ChangeEnergyWithUI() {
    // Hook point: EnergyManager.ChangeEnergyWithUI(energy, position of energyText) credits the
    // day's energy once the energy subsystem exists.
}

}  // namespace game
