#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !clip || clip->SampleCount() == 0) return;
    AudioSystem::Of(GetGameObject().GetWorld()).Start(*this);
}

void AudioSource::Stop() {
    if (playing && system) system->Remove(*this);
}

// A source played before its object woke up never hears OnDisable; leaving the list here keeps
// the system from stepping a source that is gone.
AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
