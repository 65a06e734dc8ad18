// Shapes the game's icon sets share (icons_*.cpp only).
#pragma once

#include <cmath>

#include "engine/ui/icons.h"

namespace game::icons {

using engine::IconPainter;
using engine::Vector2;
namespace math = engine::math;
namespace ui = engine::ui;

// A filled sector of a circle, at most a half turn (so it stays convex); degrees counter-clockwise.
inline void FillSector(IconPainter& p, Vector2 c, float r, float fromDegrees, float toDegrees) {
    constexpr int kSteps = 16;
    Vector2 points[kSteps + 2];
    int n = 0;
    const bool closesAtCenter = std::fabs(toDegrees - fromDegrees) < 179.9f;
    if (closesAtCenter) points[n++] = c;
    for (int i = 0; i <= kSteps; ++i) {
        const float a =
            (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / kSteps) * math::kDeg2Rad;
        points[n++] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    }
    p.ConvexFill(points, n);
}

// Head and shoulders; the base of every staff pictogram.
inline void Person(IconPainter& p, float headY) {
    p.Disc({0.0f, headY}, 0.3f);
    FillSector(p, {0.0f, -0.9f}, 0.68f, 0.0f, 180.0f);
}

// A quad turned `degrees` about the origin, from radius r0 to r1, halfWidth wide (gear teeth).
inline void RadialTooth(IconPainter& p, float degrees, float r0, float r1, float halfWidth) {
    const float a = degrees * math::kDeg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    p.ConvexFill(
        {d * r0 - n * halfWidth, d * r1 - n * halfWidth, d * r1 + n * halfWidth, d * r0 + n * halfWidth});
}

}  // namespace game::icons
