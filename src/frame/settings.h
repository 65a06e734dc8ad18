// Settings: the settings panel and its four switches (joystick, music, sound effects, vibration),
// stored as preference ints (1 = on, 0 = off) and read across the game.
//
// The switches are two-position sliders; the button on each slider's parent toggles it. A press
// stores the new value at once, then slides the slider to its other end over kSliderSeconds while
// that button is disabled, so a second press cannot land mid-slide and part the slider from the key.
//
// At creation (first launch included) every missing key is written as on. Settings reaches the
// ambient music through the scene registry (MusicComponents), so it belongs to the game scene: in a
// scene without the registry the music steps are skipped.
#pragma once

#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace game {

class Settings : public engine::Component {
  public:
    static constexpr int kSwitchOn = 1;
    static constexpr int kSwitchOff = 0;
    // Seconds a switch's slider takes to slide to its other end (scaled time).
    static constexpr float kSliderSeconds = 0.01f;
    // The child of `settingsObjects` holding the joystick switch row.
    static constexpr std::string_view kJoystickRowName = "Joystick";

    engine::Ref<engine::GameObject> settingsObjects;  // the panel
    engine::Ref<engine::Button> settingsButton;       // opens the panel
    engine::Ref<engine::Slider> joystickSlider;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    engine::Ref<engine::Slider> vibrationSlider;
    engine::Ref<engine::CanvasGroup> joystickCanvas;  // the joystick overlay; empty: no joystick switch
    float startingAmbientVolume = 0.0f;               // 0..1, found at creation, restored by music on

    void OnCreate() override;

    // The stored switches (a missing key counts as on, as it is written at first launch).
    static bool IsMusicOpen();
    static bool IsSoundEffectsOpen();

    void OpenSettings();
    void CloseSettings();

    void OpenCloseVibration();
    void OpenCloseEffectsSound();
    void OpenCloseJoystick();
    void OpenCloseMusicSound();
    // The overlay's alpha follows "isJoystickOpen"; it keeps working while invisible.
    void SetJoystickApperance();
    // Slides `slider` to its other end with its parent's button disabled until it lands.
    void ClickedSlider(engine::Slider& slider);

  private:
    static void FlipKey(std::string_view key);
};

}  // namespace game
