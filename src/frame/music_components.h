// MusicComponents: the restaurant's two long-lived sound sources (reached as
// SimulationSceneComponents.musicComponents): the ambient music, whose volume the settings and the
// dining room drive, and the entrance door bell that rings when a customer finds a seat. It sits in
// frame/ beside the registry holders, so the settings reach it from the bottom layer.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace game {

class MusicComponents : public engine::Component {
  public:
    // The bell rings a moment after a customer finds a seat, once they are through the door.
    static constexpr float kDoorBellDelaySeconds = 1.0f;  // scaled time
    static constexpr const char* kPlayDoorBell = "PlayDoorBell";

    engine::Ref<engine::AudioSource> ambientSource;
    engine::Ref<engine::AudioSource> entranceDoorBellAudioSource;

    // Volume 0..1 of the ambient source (nothing without one).
    void SetAmbientVolume(float volume);
    // Schedules PlayDoorBell after kDoorBellDelaySeconds. Customers call it when they find a seat.
    void PlayDoorBellWhenCharacterEnters();
    // Plays the entrance bell if sound effects are on.
    void PlayDoorBell();
};

}  // namespace game
