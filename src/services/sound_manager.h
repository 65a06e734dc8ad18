// SoundManager: plays the short sound effects through a small set of reusable audio sources.
//
// The sources are used in turn: the one that played last moves to the end of the list, so a new
// effect takes the source idle longest. When every source is busy, the last one of the list (the
// most recently started) is restarted with the new effect: a burst of effects cuts its own newest
// sound rather than one that is half way through.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "frame/singleton.h"
#include "services/sounds.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
  public:
    std::vector<engine::Ref<engine::AudioSource>> effectsSource;  // scene data
    engine::Ref<Sounds> sounds;  // the Sounds on the same object, taken at creation

    void OnCreate() override;

    // Nothing while "isSoundEffectsOpen" is 0. Sources that are gone are passed over; with no
    // usable source nothing plays.
    void PlayEffect(const Sound& sound);
};

}  // namespace game
