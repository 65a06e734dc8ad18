// The clip builders of the synthesiser (internal to the audio module). Each returns the finished
// samples, normalised, at AudioClip::kSampleRate; `noise` is seeded by the clip's name.
#pragma once

#include <vector>

#include "engine/audio/synth_dsp.h"

namespace engine::synth {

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

}  // namespace engine::synth
