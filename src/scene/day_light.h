// DayLight: what the hour of the day does to the world outside the rooms, on top of the day cycle's
// sun, sky and fog. From the darkening hour on, the outdoor ambient falls to a dusky blue, the
// houses across the street take the same tint as the restaurant's facade (and lose the light the
// sunlit street bounced onto them), and the street lamps, their globes and the houses' lit windows
// come on. The rooms keep their own light at every hour (engine/render/light.h).
//
// It reads the cycle's light blend every frame (a handful of materials and lights: no allocation).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace game {

class DayNightCycle;

class DayLight : public engine::Component {
  public:
    // A material whose colour follows the facade's tint: base times the tint; its emission fades
    // from `dayEmission` to nothing as the evening falls.
    struct Tinted {
        std::shared_ptr<engine::Material> material;
        engine::Color base;
        engine::Color dayEmission;
    };
    // A material that glows from the evening on: emission from nothing to `nightEmission`.
    struct Glowing {
        std::shared_ptr<engine::Material> material;
        engine::Color nightEmission;
    };
    // A lamp that comes on from the evening on, up to `nightIntensity`.
    struct Lamp {
        engine::Ref<engine::Light> light;
        float nightIntensity = 0.0f;
    };

    // The lamps and windows are fully on once the light blend reaches this (0 morning .. 1 night),
    // and start to come on at kGlowFrom.
    static constexpr float kGlowFrom = 0.15f;
    static constexpr float kGlowFull = 0.6f;

    engine::Ref<DayNightCycle> cycle;
    std::shared_ptr<engine::Material> facade;  // the tint source (the cycle drives its colour)
    engine::Color dayAmbient;
    engine::Color nightAmbient;
    std::vector<Tinted> tinted;
    std::vector<Glowing> glowing;
    std::vector<Lamp> lamps;

    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

    // How far the lamps are on for a light blend (0..1).
    static float GlowFor(float blend);
    // Sets everything for the cycle's hour now.
    void Apply();
};

}  // namespace game
