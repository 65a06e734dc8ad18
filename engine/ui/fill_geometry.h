// Fill geometry: the outline of an image's shape with its fill applied, as convex pieces, so the
// drawing backend can fill each with one convex polygon and tests can check what is covered.
//
// Coordinates are canvas coordinates (y up). Angles are radians counter-clockwise from +x; a
// clockwise radial fill sweeps towards negative angles. Radial fills are split into pieces of at
// most a quarter turn (each a convex cut of the convex shape); a ring is cut into short quads.
#pragma once

#include <vector>

#include "engine/ui/graphics.h"
#include "engine/ui/ui_geometry.h"

namespace engine::ui {

struct ShapeParams {
    Image::Shape shape = Image::Shape::Rectangle;
    float cornerRadius = 0.0f;
    float ringThickness = 0.0f;
    Image::FillMethod method = Image::FillMethod::Horizontal;
    Image::Origin origin = Image::Origin::Left;
    bool clockwise = true;
    float amount = 1.0f;
    // Segments of a full circle (a multiple of 4: a rounded corner takes a quarter of them).
    int circleSegments = 48;

    static ShapeParams Of(const Image& image);
};

struct RadialSpan {
    float start = 0.0f;  // radians
    float sweep = 0.0f;  // radians, negative = clockwise
};
// The span of a radial fill: from the origin's direction (Top = +y), amount * 2 pi, clockwise or not.
RadialSpan RadialFillSpan(Image::Origin origin, bool clockwise, float amount);

struct FillGeometry {
    std::vector<Vector2> points;  // the pieces one after another
    std::vector<int> pieceSizes;  // number of points of each piece
    void Clear() {
        points.clear();
        pieceSizes.clear();
    }
    size_t PieceCount() const { return pieceSizes.size(); }
    // Whether a point lies on some piece (edges included).
    bool Contains(Vector2 p) const;
    // Scratch for the clipping (kept so a frame does not allocate).
    std::vector<Vector2> scratchA, scratchB, scratchC;
};

// Segments of a full circle or ring at most; rounded corners use a quarter of them each.
inline constexpr int kCircleSegments = 48;
// The segments a full circle of `radiusPixels` on the screen needs so that no chord strays more
// than a fifth of a pixel from the arc: a multiple of 4 from `fewest` up to kCircleSegments (a
// small badge needs 16, a 60-pixel button 40).
int CircleSegments(float radiusPixels, int fewest = 8);

// The visible part of the shape in `rect` (empty for amount 0).
void BuildFillGeometry(const UIRect& rect, const ShapeParams& params, FillGeometry& out);
// The whole shape's outline (convex; for a ring its outer edge).
void BuildShapeOutline(const UIRect& rect, const ShapeParams& params, std::vector<Vector2>& out);

}  // namespace engine::ui
