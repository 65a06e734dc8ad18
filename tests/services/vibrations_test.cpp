// Haptic presets: every operation reaches the device with its preset, unless vibration is off or
// the caller is a worker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/tags.h"
#include "services/haptic_manager.h"
#include "services/test_env.h"
#include "services/vibrations.h"

using namespace engine;
using namespace game;

namespace {

// One row ties a Vibrations call to the name the recording haptics service should report for it.
// The isAI argument is left to the caller, so the same rows serve the player and the worker cases.
struct Operation {
    void (*call)(bool isAI);
    const char* preset;
};

// Row order is part of the first test: CallAll plays from top to bottom and AllPresets lists the
// names the same way, so a preset played out of turn fails the comparison.
const Operation kOperations[] = {
    {&Vibrations::Light, "LightImpact"},
    {&Vibrations::Soft, "SoftImpact"},
    {&Vibrations::Medium, "MediumImpact"},
    {&Vibrations::Heavy, "HeavyImpact"},
    {&Vibrations::Rigid, "RigidImpact"},
    {&Vibrations::Selection, "Selection"},
    {&Vibrations::Succes, "Success"},
    {&Vibrations::Warning, "Warning"},
    {&Vibrations::Failure, "Failure"},
    {&Vibrations::Stack, "Stack"},
    {&Vibrations::Buy, "Buy"},
    {&Vibrations::GetMoney, "GetMoney"},
    {&Vibrations::SpendMoney, "SpendMoney"},
};

std::vector<std::string> AllPresets() {
    std::vector<std::string> names;
    for (const Operation& op : kOperations) names.emplace_back(op.preset);
    return names;
}

void CallAll(bool isAI) {
    for (const Operation& op : kOperations) op.call(isAI);
}

}  // namespace

TEST(Vibrations, EveryOperationPlaysItsPresetInOrderWhileVibrationIsOn) {
    game_test::Sandbox sandbox;
    Prefs::SetInt(Key::isVibrationOpen, 1);
    CallAll(false);
    EXPECT_EQ(sandbox.services.haptics->Played(), AllPresets());
}

TEST(Vibrations, AMissingKeyCountsAsOnAsAtFirstLaunch) {
    game_test::Sandbox sandbox;
    // The sandbox has just opened a new preference store and nothing has written isVibrationOpen,
    // so a recorded preset shows that the missing key reads as on.
    Vibrations::Light(false);
    EXPECT_EQ(sandbox.services.haptics->Played(), std::vector<std::string>{"LightImpact"});
}

TEST(Vibrations, WithVibrationOffOrForAWorkerNoPresetReachesTheDevice) {
    game_test::Sandbox sandbox;
    Prefs::SetInt(Key::isVibrationOpen, 0);
    CallAll(false);
    EXPECT_TRUE(sandbox.services.haptics->Played().empty()) << "vibration is off";

    // The switch goes back on first, so that silence in the next check can come only from isAI
    // being true.
    Prefs::SetInt(Key::isVibrationOpen, 1);
    CallAll(true);
    EXPECT_TRUE(sandbox.services.haptics->Played().empty()) << "workers never vibrate the phone";
}

TEST(HapticManager, AsksTheInstalledServiceWhateverTheSwitch) {
    game_test::Sandbox sandbox;
    Prefs::SetInt(Key::isVibrationOpen, 0);
    // Buy is expected although the switch is off: the switch is honoured in Vibrations, and a
    // direct HapticManager call bypasses it.
    HapticManager::Haptic(HapticManager::Buy);
    EXPECT_EQ(sandbox.services.haptics->Played(), std::vector<std::string>{"Buy"});
}
