// Light and RenderSettings: the sun, the ambient light, the fog and the sky.
//
// One warm sun lights the scene: a directional Light whose direction is its transform's forward
// (the way the light travels). RenderSettings holds the rest of the look of a scene; the day cycle
// blends its fog colour and the sky material's "_Exposure" and "_SkyTint" from morning to evening.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_graph.h"
#include "engine/render/material.h"

namespace engine {

class World;

class Light : public Component {
  public:
    enum class Type : uint8_t { Directional };

    Type type = Type::Directional;
    Color color = Color(1.0f, 0.94f, 0.82f);  // a warm late-morning sun
    float intensity = 1.0f;                   // >= 0; the day cycle runs 1.4 in the morning

    // World direction the light travels in (unit length).
    Vector3 Direction() const { return GetTransform().Forward(); }

    void OnEnable() override;
    void OnDisable() override;
};

class RenderSettings {
  public:
    enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };

    // Light that reaches every face, whatever way it points (rgb, scaled by ambientIntensity).
    static inline Color ambientColor = Color(0.46f, 0.48f, 0.55f);
    static inline float ambientIntensity = 1.0f;

    // Fog blends a surface towards fogColor with its distance from the camera (metres): linearly
    // between fogStartDistance and fogEndDistance, or exp(-density * d) / exp(-(density * d)^2).
    static inline bool fog = false;
    static inline Color fogColor = Color::Bytes(184, 226, 251);
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;

    // The procedural sky (Material::Sky()); null clears with the camera's background colour.
    static inline std::shared_ptr<Material> skybox;
    // The sun; when empty, the first enabled directional light of the world lights the scene.
    static inline Ref<Light> sun;

    // Back to the defaults above (a fresh scene, tests).
    static void Reset();
    // The light that acts as the sun of `world` now, or null.
    static Light* ActiveSun(World& world);
};

}  // namespace engine
