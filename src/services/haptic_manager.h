// HapticManager: the door to the device's haptics library. One scene object, kept across loads.
#pragma once

#include <string_view>

#include "engine/core/world.h"

namespace game {

class HapticManager : public engine::Component {
  public:
    // The presets the game asks for, by their library names.
    static constexpr std::string_view LightImpact = "LightImpact";
    static constexpr std::string_view SoftImpact = "SoftImpact";
    static constexpr std::string_view MediumImpact = "MediumImpact";
    static constexpr std::string_view HeavyImpact = "HeavyImpact";
    static constexpr std::string_view RigidImpact = "RigidImpact";
    static constexpr std::string_view Selection = "Selection";
    static constexpr std::string_view Success = "Success";
    static constexpr std::string_view Warning = "Warning";
    static constexpr std::string_view Failure = "Failure";
    static constexpr std::string_view Stack = "Stack";
    static constexpr std::string_view Buy = "Buy";
    static constexpr std::string_view GetMoney = "GetMoney";
    static constexpr std::string_view SpendMoney = "SpendMoney";

    void OnCreate() override;

    // Asks the installed haptics service (engine/device) to play the preset. The settings are
    // checked by the callers (Vibrations), not here.
    static void Haptic(std::string_view preset);
};

}  // namespace game
