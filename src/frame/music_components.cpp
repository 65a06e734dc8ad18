/*
 * Drives the ambient volume and the delayed door bell. Either source may be unset, and the
 * sound-effects setting is read when the bell plays, not when it is scheduled.
 */
#include "frame/music_components.h"

#include "frame/settings.h"

namespace game {

void MusicComponents::SetAmbientVolume(float volume) {
    if (engine::AudioSource* source = ambientSource.Get()) source->volume = volume;
}

void MusicComponents::PlayDoorBellWhenCharacterEnters() {
    Schedule(kPlayDoorBell, kDoorBellDelaySeconds, [this] { PlayDoorBell(); });
}

void MusicComponents::PlayDoorBell() {
    if (!Settings::IsSoundEffectsOpen()) return;
    if (engine::AudioSource* source = entranceDoorBellAudioSource.Get()) source->Play();
}

}  // namespace game
