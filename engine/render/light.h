// Light and RenderSettings: the sun, the ambient light, rooms and lamps, the fog and the sky.
//
// One warm sun lights the scene outdoors: a directional Light whose direction is its transform's
// forward (the way the light travels). Rooms are boxes of RenderSettings::interiors: the sun does
// not reach a surface inside one; the room's own ambient and the point lights (lamps) standing in
// it light it instead, so plaster reads the same at noon and at night. A point light outside every
// room lights only what is outside. RenderSettings holds the rest of the look of a scene; the day
// cycle blends its fog colour and the sky material's "_Exposure" and "_SkyTint" from morning to
// evening.
#pragma once

#include <array>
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
    enum class Type : uint8_t { Directional, Point };

    Type type = Type::Directional;
    Color color = Color(1.0f, 0.94f, 0.82f);  // a warm late-morning sun
    float intensity = 1.0f;                   // >= 0; the day cycle runs 1.4 in the morning
    // Point lights: the light falls smoothly to nothing at this distance (metres, > 0). At most
    // kMaxPointLights of them light a frame, the first enabled ones in registry order.
    float range = 5.0f;
    static constexpr int kMaxPointLights = 16;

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

    // Rooms: inside a box (world, metres, a 2 cm skin included) the sun is shut out and `ambient`
    // (rgb times intensity) replaces ambientColor; a point light inside a room lights only that
    // room. The first box that holds a point wins.
    struct Interior {
        Vector3 min, max;
        Color ambient;  // rgb times intensity
    };
    static constexpr int kMaxInteriors = 4;
    static inline std::array<Interior, kMaxInteriors> interiors{};
    static inline int interiorCount = 0;  // 0..kMaxInteriors
    // Adds a room; false (nothing added) when kMaxInteriors are already set.
    static bool AddInterior(Vector3 min, Vector3 max, Color ambient);
    // The index of the first room holding `point`, or -1 outdoors.
    static int InteriorAt(Vector3 point);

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
