#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !clip) return;
    AudioSystem& audio = AudioSystem::Of(GetGameObject().GetWorld());
    // Nothing hears a loop without a device and its end never comes, so its samples stay unmade
    // (a one-shot's length still ends it on time).
    const bool unheardLoop = loop && !clip->IsMade() && audio.IsSilent();
    if (!unheardLoop && clip->SampleCount() == 0) return;
    audio.Start(*this);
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
