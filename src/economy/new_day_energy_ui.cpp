/*
 * Shows the day's reward and credits it when the button is pressed; opening the panel grants
 * nothing by itself. The press hides the panel, returns control to the player and passes the gain
 * to the energy manager, which stores it at once and sends icons to the top bar.
 */
#include "economy/new_day_energy_ui.h"

#include <string>

#include "economy/energy_manager.h"
#include "engine/ui/rect_transform.h"
#include "frame/player_mode.h"
#include "frame/registries.h"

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
    EnergyManager* manager = FromGame(&GameRegistry::energyManager);
    // Without a manager the press has still closed the panel and returned control, but no energy
    // is credited.
    if (!manager) return;
    // The icons leave from the reward label, in the canvas plane the top bar shares.
    engine::Vector3 from;
    if (engine::Label* label = energyText.Get()) {
        if (const auto* rect = label->GetComponent<engine::RectTransform>()) {
            // The centre is in the label's own space, so it is mapped to canvas units, which the
            // manager expects.
            const engine::Vector2 point = rect->ToCanvasPlane().Apply(rect->Rect().Center());
            from = {point.x, point.y, 0.0f};
        }
    }
    manager->ChangeEnergyWithUI(energy, from);
}

}  // namespace game
