// The recipes of the game's sounds (registered with engine::Synth by RegisterGameSounds). Each
// returns the finished samples, normalised, at AudioClip::kSampleRate; `noise` is seeded by the
// clip's name.
#pragma once

#include <vector>

#include "engine/audio/synth_dsp.h"

namespace game::synth {

using engine::synth::Noise;

// synth_effects.cpp: one-shots.
std::vector<float> MakeUiClick(Noise& noise);
std::vector<float> MakeCoin(Noise& noise);
std::vector<float> MakeCash(Noise& noise);
std::vector<float> MakeFurniturePlaced(Noise& noise);
std::vector<float> MakeNewFoodToPlate(Noise& noise);
std::vector<float> MakeNewPlateToTray(Noise& noise);
std::vector<float> MakeBell(Noise& noise);
std::vector<float> MakeDoorBell(Noise& noise);
std::vector<float> MakeChime(Noise& noise);

// synth_loops.cpp: kitchen and room loops.
std::vector<float> MakeChatter(Noise& noise);
std::vector<float> MakeSizzle(Noise& noise);
std::vector<float> MakeBoil(Noise& noise);
std::vector<float> MakeWater(Noise& noise);

// synth_music.cpp: the background music loop.
std::vector<float> MakeAmbience(Noise& noise);

}  // namespace game::synth
