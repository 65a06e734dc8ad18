// Material: how a mesh's surface looks, shared by every renderer that uses it.
//
// Materials are shared through std::shared_ptr: the day cycle tints the building materials and
// every wall that uses them follows at once. A renderer that must look different on its own takes
// a copy first (MeshRenderer::MakeMaterialUnique).
//
// Named properties drive shaders that need more than a colour: the procedural sky reads
// "_Exposure" (brightness, >= 0; 1 when absent) and "_SkyTint" (a multiplier; white when absent),
// plus the gradient colours "_ZenithColor", "_HorizonColor", "_GroundColor" (see Sky()).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Material {
  public:
    Material() = default;
    explicit Material(Color color_, bool unlit_ = false) : color(color_), unlit(unlit_) {}

    static std::shared_ptr<Material> Create(Color color = Color::White(), bool unlit = false) {
        return std::make_shared<Material>(color, unlit);
    }
    // The procedural sky with its default gradient: exposure 1, white tint.
    static std::shared_ptr<Material> Sky();
    // The sky's gradient before exposure, used when its material lacks the colour. The sky maps
    // them through 1 - exp(-colour * tint * exposure), so at the morning exposure of 3 the zenith
    // reads a clear mid blue and the horizon a pale haze.
    static constexpr Color kSkyZenith{0.22f, 0.42f, 0.78f};
    static constexpr Color kSkyHorizon{0.55f, 0.66f, 0.80f};
    static constexpr Color kSkyGround{0.30f, 0.28f, 0.27f};

    Color color = Color::White();     // alpha < 1 draws the surface transparent
    bool unlit = false;               // true: the colour as it is, no sun or ambient (fog still applies)
    Color emission = Color::Black();  // added after lighting (rgb); lamps that glow at evening

    // Transparent surfaces are drawn after the opaque ones, farthest first, without writing depth.
    bool IsTransparent() const { return color.a < 1.0f; }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    bool HasColor(std::string_view name) const;

  private:
    // A handful of properties a material at most: a flat list beats a map.
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;
};

}  // namespace engine
