// Sound and Sounds: the game's named sound effects, played through SoundManager::PlayEffect.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace game {

// One effect: a clip and the volume it is played at.
struct Sound {
    engine::AudioClipPtr clip;
    float volume = 1.0f;  // 0..1
};

// Sits next to the sound manager. The clips are scene data; a clip the scene leaves empty is filled
// at creation with the synthesised clip of the same name, so every effect sounds without assets.
class Sounds : public engine::Component {
  public:
    Sound cash;
    Sound coin;
    Sound furniturePlaced;
    Sound newFoodToPlate;
    Sound newPlateToTray;
    Sound uiClick;

    void OnCreate() override;
    // Fills every empty clip from the synthesiser (called at creation; idempotent).
    void FillMissingClips();
};

}  // namespace game
