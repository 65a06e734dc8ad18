// Code-drawn icons: simple pictograms on round badges, one consistent stroke, no image assets.
// The runtime holds the painter and the registry; the pictograms belong to whoever registers them
// (the game registers its own at start).
//
// An icon is a function that paints into the unit square (x, y in [-1, 1], y up) with the
// primitives of IconPainter; the drawing backend maps that square into the badge and gives every
// stroke the same width (kStrokeWidth of the square), so a coin and a gear read as one family.
// Two inks: Main (the sprite's tint) and Cutout (the badge colour, to punch details out of a filled
// shape). An unknown name paints a neutral badge with an empty ring, and warns once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class IconPainter {
  public:
    enum class Ink : uint8_t { Main, Cutout };
    // Stroke width in the unit square; the pictogram itself should stay inside radius ~0.9.
    static constexpr float kStrokeWidth = 0.14f;

    virtual ~IconPainter() = default;
    virtual void SetInk(Ink ink) = 0;
    virtual void Line(Vector2 a, Vector2 b) = 0;
    virtual void Polyline(const Vector2* points, int count, bool closed) = 0;
    virtual void Circle(Vector2 center, float radius) = 0;  // stroked
    virtual void Disc(Vector2 center, float radius) = 0;    // filled
    // Stroked arc, degrees counter-clockwise from +x, from `fromDegrees` to `toDegrees`.
    virtual void Arc(Vector2 center, float radius, float fromDegrees, float toDegrees) = 0;
    virtual void Box(Vector2 min, Vector2 max, float rounding) = 0;        // stroked
    virtual void FilledBox(Vector2 min, Vector2 max, float rounding) = 0;  // filled
    virtual void ConvexFill(const Vector2* points, int count) = 0;         // filled, convex outline

    void Polyline(std::initializer_list<Vector2> points, bool closed = false) {
        Polyline(points.begin(), static_cast<int>(points.size()), closed);
    }
    void ConvexFill(std::initializer_list<Vector2> points) {
        ConvexFill(points.begin(), static_cast<int>(points.size()));
    }
};

namespace ui {
using IconFunction = void (*)(IconPainter& painter);

// Adds or replaces an icon; names are lower case with dashes ("money-bag").
void RegisterIcon(std::string_view name, IconFunction paint);
bool HasIcon(std::string_view name);
// Every registered name, in registration order.
std::vector<std::string> IconNames();
// Paints the named icon; an unknown name paints the neutral mark and returns false.
bool PaintIcon(std::string_view name, IconPainter& painter);
// The colour of the badge behind an unknown icon.
inline constexpr Color kNeutralBadgeColor{0.55f, 0.55f, 0.58f, 1.0f};
}  // namespace ui

}  // namespace engine
