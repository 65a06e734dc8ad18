// WorkerPack: one panel of the shop's workers menu. It starts its worker's shift for energy, as
// the hire panel in the worker room does. The button responds only while the worker is not on
// shift, the staff show (from day 3) and the energy covers the worker's cost; below the pack's star
// level a lock covers the panel.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class Worker;

class WorkerPack : public engine::Component {
  public:
    static constexpr const char* kLockText = "AVAILABLE IN LEVEL ";

    engine::Ref<engine::Label> energyCost;
    engine::Ref<engine::Button> energyButton;
    engine::Ref<engine::Label> workingTime;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Label> lockText;
    engine::Ref<Worker> worker;
    uint8_t level = 1;  // star level needed

    // Wires the button; the working-time label.
    void OnCreate() override;
    // Each time the panel shows.
    void OnEnable() override;
    // While shown, the button follows the energy and the worker's shift.
    void OnUpdate() override;

    void OnClickEnergyButton();
    // The cost label, the lock, and whether the button responds.
    void InitializeButton();
    // Off shift, the staff shown, the level reached and the energy enough for the worker's cost.
    bool CanHire() const;

  private:
    engine::Subscription clicked;
};

}  // namespace game
