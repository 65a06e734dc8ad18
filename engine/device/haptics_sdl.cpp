// The SDL2 side of DesktopHaptics: game controller rumble.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/device/haptics.h"

namespace engine {

namespace {
constexpr float kMotorFullScale = 65535.0f;  // SDL's rumble strength range

// Clamps before scaling, since converting an out-of-range float to Uint16 is undefined. The
// fraction is cut off, not rounded: 0.5 gives 32767.
Uint16 MotorStrength(float fraction) {
    const float clamped = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    return static_cast<Uint16>(clamped * kMotorFullScale);
}
}  // namespace

DesktopHaptics::~DesktopHaptics() {
    // The window may have shut SDL down already (services outlive it); then the handle is gone too.
    if (subsystemUp && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        // The pad is closed before its subsystem is shut down, as the handle is no use afterwards.
        if (controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool DesktopHaptics::EnsureController() {
    // Support is started once, on the first Play with a known preset. A failure is remembered, so
    // later calls return false without trying or logging again.
    if (!subsystemTried) {
        subsystemTried = true;
        subsystemUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!subsystemUp) {
            Log::Info(Format("Haptics: no game controller support ({0}); vibration does nothing",
                             {SDL_GetError()}));
            return false;
        }
    }
    if (!subsystemUp) return false;
    auto* pad = static_cast<SDL_GameController*>(controller);
    if (pad && SDL_GameControllerGetAttached(pad)) return true;
    if (pad) {
        // The pad was unplugged: its handle is released before the search, so the field never
        // keeps a stale one if nothing else is found.
        SDL_GameControllerClose(pad);
        controller = nullptr;
    }
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        // SDL counts every joystick here, including those without a game controller mapping, which
        // cannot be opened as one.
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* opened = SDL_GameControllerOpen(i)) {
            controller = opened;
            const char* name = SDL_GameControllerName(opened);
            Log::Info(Format("Haptics: rumble on game controller '{0}'", {name ? name : "unnamed"}));
            // Lets the "no game controller" line appear once more if this pad is later unplugged,
            // instead of once per run.
            toldNoController = false;
            return true;
        }
    }
    if (!toldNoController) {
        toldNoController = true;
        Log::Info("Haptics: no game controller attached; vibration does nothing");
    }
    return false;
}

void DesktopHaptics::Play(std::string_view preset) {
    const HapticPreset* p = HapticPresets::Find(preset);
    if (!p) {
        Log::Warning(Format("Haptics: no preset named '{0}'", {preset}));
        return;
    }
    if (!EnsureController()) return;
    auto* pad = static_cast<SDL_GameController*>(controller);
    // SDL returns 0 on success, so a pad that cannot rumble is not counted.
    if (SDL_GameControllerRumble(pad, MotorStrength(p->lowMotor), MotorStrength(p->highMotor),
                                 p->milliseconds) == 0) {
        ++rumblesSent;
    }
}

}  // namespace engine
