// The game-wide star level and energy, built in the boot scene beside the other currencies: their
// managers, the level table, the star emitter, the flying energy icons and the level reward panel
// (on a kept canvas of its own, since a level can be passed anywhere).
#pragma once

#include "engine/core/scene_graph.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace game {
class SimulationGameComponents;
}

namespace game::scene {

// The top bar's widgets the two managers write.
struct StarEnergyWidgets {
    engine::RectTransform* topBar = nullptr;  // the top bar's canvas (icons and stars fly on it)
    engine::Label* levelUI = nullptr;
    engine::Label* expUI = nullptr;
    engine::Image* expFillingImage = nullptr;
    engine::RectTransform* expBarVFX = nullptr;
    engine::RectTransform* starBadge = nullptr;  // where the stars land
    engine::Label* energyText = nullptr;
    engine::Image* energyImage = nullptr;
};

void BuildStarAndEnergy(SimulationGameComponents& registry, engine::Transform* kept,
                        const StarEnergyWidgets& w);

}  // namespace game::scene
