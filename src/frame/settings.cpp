// [SECTION] Collaborators (the ambient music)
// [SECTION] Start-up   [SECTION] Panel   [SECTION] Switches
#include "frame/settings.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/storage/prefs.h"
#include "frame/music_components.h"
#include "frame/player_mode.h"
#include "frame/registries.h"
#include "frame/tags.h"

namespace game {

namespace {

// ---------------------------------------------------------------- [SECTION] Collaborators
MusicComponents* Music() {
    return FromScene(&SceneRegistry::musicComponents);
}

// The ambient music source, or null in a scene without one.
engine::AudioSource* AmbientSource() {
    if (MusicComponents* music = Music()) return music->ambientSource.Get();
    return nullptr;
}

void SetAmbientVolume(float volume) {
    if (MusicComponents* music = Music()) music->SetAmbientVolume(volume);
}

void StartAmbientIfSilent() {
    engine::AudioSource* ambient = AmbientSource();
    if (ambient && !ambient->IsPlaying()) ambient->Play();
}

float StoredSwitch(std::string_view key) {
    return static_cast<float>(engine::Prefs::GetInt(key, Settings::kSwitchOn));
}

// A switch holds 0 or 1. Anything else (a file edited by hand) counts as on, as a press treats it;
// it is written back as 1 with a warning, so the slider, the sound and the next press agree.
void CorrectSwitch(std::string_view key) {
    const bool whole = engine::Prefs::Store().KindOf(key) == engine::PreferenceStore::Kind::Int;
    const int value = engine::Prefs::GetInt(key, Settings::kSwitchOn);
    if (whole && (value == Settings::kSwitchOn || value == Settings::kSwitchOff)) return;
    engine::Log::Warning("The preference \"" + std::string(key) + "\" holds " +
                         (whole ? std::to_string(value) : std::string("no whole number")) +
                         ", not 0 or 1; it is read as 1 (on)");
    engine::Prefs::SetInt(key, Settings::kSwitchOn);
}

void ShowSwitch(const engine::Ref<engine::Slider>& slider, std::string_view key) {
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(StoredSwitch(key));
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Start-up
void Settings::OnCreate() {
    // 1. Missing switches are written as on; a missing music key is a first launch, which starts
    //    the ambient music.
    const std::string_view keys[] = {Key::isJoystickOpen, Key::isVibrationOpen, Key::isMusicOpen,
                                     Key::isSoundEffectsOpen};
    for (std::string_view key : keys) {
        if (engine::Prefs::HasKey(key)) {
            CorrectSwitch(key);
            continue;
        }
        engine::Prefs::SetInt(key, kSwitchOn);
        if (key == Key::isMusicOpen) StartAmbientIfSilent();
    }

    // 2. The sliders show the stored values.
    ShowSwitch(vibrationSlider, Key::isVibrationOpen);
    ShowSwitch(musicSlider, Key::isMusicOpen);
    ShowSwitch(effectsSlider, Key::isSoundEffectsOpen);
    ShowSwitch(joystickSlider, Key::isJoystickOpen);

    // 3. Without a joystick overlay there is nothing to switch: its row goes.
    if (!joystickCanvas) {
        if (engine::GameObject* panel = settingsObjects.Get()) {
            if (engine::Transform* row = panel->GetTransform().Find(kJoystickRowName)) {
                row->GetGameObject().SetActive(false);
            }
        }
    } else {
        SetJoystickApperance();
    }

    // 4. The volume the scene gave the music is what switching it on restores.
    if (engine::AudioSource* ambient = AmbientSource()) startingAmbientVolume = ambient->volume;
    SetAmbientVolume(IsMusicOpen() ? startingAmbientVolume : 0.0f);
}

bool Settings::IsMusicOpen() {
    return engine::Prefs::GetInt(Key::isMusicOpen, kSwitchOn) == kSwitchOn;
}

bool Settings::IsSoundEffectsOpen() {
    return engine::Prefs::GetInt(Key::isSoundEffectsOpen, kSwitchOn) == kSwitchOn;
}

// ---------------------------------------------------------------- [SECTION] Panel
void Settings::OpenSettings() {
    if (engine::GameObject* panel = settingsObjects.Get()) panel->SetActive(true);
    if (engine::Button* button = settingsButton.Get()) button->interactable = false;
    PlayerMode::TakeControl();
}

void Settings::CloseSettings() {
    if (engine::GameObject* panel = settingsObjects.Get()) panel->SetActive(false);
    if (engine::Button* button = settingsButton.Get()) button->interactable = true;
    PlayerMode::GiveControlBack();
}

// ---------------------------------------------------------------- [SECTION] Switches
void Settings::FlipKey(std::string_view key) {
    // 0 becomes 1; anything else (1, or a value written by hand) becomes 0.
    const int current = engine::Prefs::GetInt(key, kSwitchOn);
    engine::Prefs::SetInt(key, current == kSwitchOff ? kSwitchOn : kSwitchOff);
}

void Settings::OpenCloseVibration() {
    FlipKey(Key::isVibrationOpen);
    if (vibrationSlider) ClickedSlider(*vibrationSlider);
}

void Settings::OpenCloseEffectsSound() {
    FlipKey(Key::isSoundEffectsOpen);
    if (effectsSlider) ClickedSlider(*effectsSlider);
}

void Settings::OpenCloseJoystick() {
    FlipKey(Key::isJoystickOpen);
    SetJoystickApperance();
    if (joystickSlider) ClickedSlider(*joystickSlider);
}

void Settings::OpenCloseMusicSound() {
    if (engine::Prefs::GetInt(Key::isMusicOpen, kSwitchOn) != kSwitchOff) {
        engine::Prefs::SetInt(Key::isMusicOpen, kSwitchOff);
        SetAmbientVolume(0.0f);
    } else {
        engine::Prefs::SetInt(Key::isMusicOpen, kSwitchOn);
        SetAmbientVolume(startingAmbientVolume);
        StartAmbientIfSilent();
    }
    if (musicSlider) ClickedSlider(*musicSlider);
}

void Settings::SetJoystickApperance() {
    if (engine::CanvasGroup* overlay = joystickCanvas.Get()) {
        const int stored = engine::Prefs::GetInt(Key::isJoystickOpen, kSwitchOn);
        overlay->alpha = std::clamp(static_cast<float>(stored), 0.0f, 1.0f);
    }
}

void Settings::ClickedSlider(engine::Slider& slider) {
    // A slide still running lands first, so the slider always starts from one of its two ends.
    engine::tween::KillAll(slider, true);

    engine::Ref<engine::Button> button;
    if (engine::Transform* parent = slider.GetTransform().Parent())
        button = parent->GetGameObject().GetComponent<engine::Button>();
    if (button) button->interactable = false;

    const float start = slider.Value();
    const float end = start != 0.0f ? 0.0f : 1.0f;
    engine::Ref<engine::Slider> target(&slider);
    engine::tween::Float(target, start, end, kSliderSeconds, [target](float v) {
        if (target) target->SetValueWithoutNotify(v);
    }).OnComplete([target, button, end] {
        if (target) target->SetValueWithoutNotify(end);
        if (button) button->interactable = true;
    });
}

}  // namespace game
