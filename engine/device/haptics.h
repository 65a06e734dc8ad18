// Haptic presets and the desktop haptics.
//
// The game names its vibrations after what happened (a light tap for a selection, a heavy one for
// a dropped box, a bright one for money coming in). On the desktop a preset becomes one rumble of
// a game controller: a low-frequency motor strength (heavy, dull), a high-frequency one (sharp,
// light), both 0..1, and a duration. Without a controller nothing happens.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/device/services.h"

namespace engine {

struct HapticPreset {
    std::string_view name;
    float lowMotor;   // 0..1
    float highMotor;  // 0..1
    uint32_t milliseconds;
};

class HapticPresets {
  public:
    // nullptr for a name that is not a preset.
    static const HapticPreset* Find(std::string_view name);
    static std::span<const HapticPreset> All();
};

// Rumbles the first game controller found. Looks for one again whenever none is attached, so a
// controller plugged in mid-game starts to work.
class DesktopHaptics final : public IHaptics {
  public:
    DesktopHaptics() = default;
    ~DesktopHaptics() override;
    DesktopHaptics(const DesktopHaptics&) = delete;
    DesktopHaptics& operator=(const DesktopHaptics&) = delete;

    void Play(std::string_view preset) override;

    // Rumbles actually sent to a controller (tests: 0 on a machine without one).
    int RumblesSent() const { return rumblesSent; }

  private:
    bool EnsureController();

    void* controller = nullptr;  // SDL_GameController
    bool subsystemTried = false;
    bool subsystemUp = false;
    bool toldNoController = false;
    int rumblesSent = 0;
};

}  // namespace engine
