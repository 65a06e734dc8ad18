// The boot scene (build index 0): the loading screen with BootGame's bar, and the game-wide object
// SimulationGameComponents that survives the load with its children: the money, token and gem
// managers, the warning banner, the sound manager with its effect sources, the haptics door, the
// canvas guard, and two kept screen canvases (the top bar and the banner).
//
// The game scene reaches the kept widgets it wires (the day and clock labels of the top bar) by
// their paths under the registry's object, through FindKept.
#pragma once

#include <string_view>

#include "engine/core/world.h"

namespace game::scene {

// Paths under the SimulationGameComponents object.
inline constexpr std::string_view kKeptDayText = "TopBar/DayGroup/DayNightCycle.dayText";
inline constexpr std::string_view kKeptTimeText = "TopBar/DayGroup/DayNightCycle.timeText";
inline constexpr std::string_view kKeptMoneyText = "TopBar/MoneyGroup/SimulationMoneyManager.moneyText";
inline constexpr std::string_view kKeptBanner = "Banner/NotificationManager.banner";

void DescribeBootScene(engine::SceneBuildSteps& steps);

// The object at `path` under the game-wide registry's object, or null (no registry: a game scene
// built on its own, as some fixtures do).
engine::GameObject* FindKept(std::string_view path);

}  // namespace game::scene
