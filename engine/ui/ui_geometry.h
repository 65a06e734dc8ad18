// Plane geometry of the UI: rectangles in canvas units and 2D affine maps.
//
// Canvas units: the 1920x1080 reference screen, origin bottom left, y up (a screen canvas on a
// 1280x720 window is still 1920 units wide; see Canvas::ScreenScaleFactor).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct UIRect {
    float x = 0.0f, y = 0.0f;  // bottom left corner
    float width = 0.0f, height = 0.0f;

    constexpr UIRect() = default;
    constexpr UIRect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    static UIRect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on the border of two touching widgets hits both.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // The overlap of two rectangles; zero sized (at the nearer edge) when they do not overlap.
    UIRect Intersect(const UIRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::max(x0, std::min(XMax(), o.XMax()));
        const float y1 = std::max(y0, std::min(YMax(), o.YMax()));
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const UIRect&) const = default;
};

// p' = (a * p.x + c * p.y + tx, b * p.x + d * p.y + ty): the linear part by columns, then the shift.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2 Identity() { return {}; }
    static Affine2 Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    // Scales by `scale` and turns by `degrees` (counter-clockwise, y up) about `pivot`.
    static Affine2 AroundPivot(Vector2 pivot, Vector2 scale, float degrees) {
        const float r = degrees * math::kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        Affine2 m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0.0f, 0.0f};
        m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
        m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
        return m;
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    bool IsIdentity() const {
        return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f;
    }
    // A map squashed to a line (a scale of 0) has no inverse: it gives the identity and false.
    bool Invert(Affine2& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) {
            out = Identity();
            return false;
        }
        const float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    // (this * o).Apply(p) == this->Apply(o.Apply(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The axis-aligned box around the mapped rectangle.
    UIRect Bounds(const UIRect& r) const {
        const Vector2 p[4] = {Apply(r.Min()), Apply({r.XMax(), r.y}), Apply(r.Max()), Apply({r.x, r.YMax()})};
        Vector2 lo = p[0], hi = p[0];
        for (const Vector2& q : p) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        return UIRect::MinMax(lo, hi);
    }
};

}  // namespace engine
