// AudioSource_CheckSFXOpen: keeps an object's own looping or ambient sound silent while sound
// effects are off. Checked each time the object becomes active; a switch flipped while it is
// active applies the next time it is shown.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace game {

class AudioSource_CheckSFXOpen : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioSource;

    void OnEnable() override;
};

}  // namespace game
