/*
 * Copies the sound effects setting, on or off, to the referenced source.
 */
#include "services/audio_source_check_sfx_open.h"

#include "frame/settings.h"

namespace game {

void AudioSource_CheckSFXOpen::OnEnable() {
    if (engine::AudioSource* source = audioSource.Get()) source->SetEnabled(Settings::IsSoundEffectsOpen());
}

}  // namespace game
