/*
 * Maps each kind of feedback to a haptic preset. The wrappers only pick the preset and pass isAI
 * on; Play alone decides whether it reaches HapticManager, so a new wrapper has to go through Play
 * to respect the player's setting.
 */
#include "services/vibrations.h"

#include "engine/storage/prefs.h"
#include "frame/settings.h"
#include "frame/tags.h"
#include "services/haptic_manager.h"

namespace game {

void Vibrations::Play(std::string_view preset, bool isAI) {
    // Tested first, so a call with isAI set returns before the setting is read.
    if (isAI) return;
    // A missing key reads as on, and only kSwitchOff silences the preset. The key is read on every
    // call, so a changed setting applies from the next one.
    if (engine::Prefs::GetInt(Key::isVibrationOpen, Settings::kSwitchOn) == Settings::kSwitchOff) return;
    HapticManager::Haptic(preset);
}

void Vibrations::Light(bool isAI) {
    Play(HapticManager::LightImpact, isAI);
}
void Vibrations::Soft(bool isAI) {
    Play(HapticManager::SoftImpact, isAI);
}
void Vibrations::Medium(bool isAI) {
    Play(HapticManager::MediumImpact, isAI);
}
void Vibrations::Heavy(bool isAI) {
    Play(HapticManager::HeavyImpact, isAI);
}
void Vibrations::Rigid(bool isAI) {
    Play(HapticManager::RigidImpact, isAI);
}
void Vibrations::Selection(bool isAI) {
    Play(HapticManager::Selection, isAI);
}
void Vibrations::Succes(bool isAI) {
    Play(HapticManager::Success, isAI);
}
void Vibrations::Warning(bool isAI) {
    Play(HapticManager::Warning, isAI);
}
void Vibrations::Failure(bool isAI) {
    Play(HapticManager::Failure, isAI);
}
void Vibrations::Stack(bool isAI) {
    Play(HapticManager::Stack, isAI);
}
void Vibrations::Buy(bool isAI) {
    Play(HapticManager::Buy, isAI);
}
void Vibrations::GetMoney(bool isAI) {
    Play(HapticManager::GetMoney, isAI);
}
void Vibrations::SpendMoney(bool isAI) {
    Play(HapticManager::SpendMoney, isAI);
}

}  // namespace game
