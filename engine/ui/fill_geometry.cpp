// Fill geometry (see fill_geometry.h).
//
// [SECTION] Clipping helpers   [SECTION] Ring   [SECTION] Shapes and fills   [SECTION] Containment
#include "engine/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// ---------------------------------------------------------------- [SECTION] Clipping helpers
namespace {

constexpr float kTwoPi = 2.0f * math::kPi;
constexpr float kQuarterTurn = 0.5f * math::kPi;
// A point this close outside an edge still counts as on it (canvas units).
constexpr float kEdgeTolerance = 1e-3f;

// Positive when b lies counter-clockwise of a, with y pointing up. Contains uses it both for a
// piece's winding and for the side of an edge a point is on.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of a convex polygon where Dot(normal, p - origin) >= 0 (one Sutherland-Hodgman step).
void ClipHalfPlane(const std::vector<Vector2>& in, Vector2 normal, Vector2 origin,
                   std::vector<Vector2>& out) {
    // The output is emptied before the input is read, so the two must be different vectors.
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = in[i];
        const Vector2 b = in[(i + 1) % n];
        const float da = Dot(normal, a - origin);
        const float db = Dot(normal, b - origin);
        if (da >= 0.0f) out.push_back(a);
        // The signs differ here, so da - db cannot be zero. With da = 3 and db = -1 the crossing
        // lies 0.75 of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

// Points closer than this (canvas units) are one point: a pill's arcs meet end to end, and a cut
// may land on a corner. The anti-aliased fill takes an edge's normal from its direction, so a
// zero-length edge would throw its fringe somewhere across the shape.
constexpr float kSamePoint = 1e-3f;

// Appends one polygon to the shared point list and its point count to pieceSizes. Pieces are found
// again only by adding up those counts, so both lists must change together.
void AddPiece(FillGeometry& g, const std::vector<Vector2>& piece) {
    const size_t first = g.points.size();
    for (const Vector2& p : piece) {
        // The size check keeps a piece's first point from being compared with the last point of
        // the piece before it.
        if (g.points.size() > first && (g.points.back() - p).SqrLength() < kSamePoint * kSamePoint) continue;
        g.points.push_back(p);
    }
    // The polygon closes from its last point to its first, so that pair is merged too. It loops
    // because dropping one point may bring another close one to the end.
    while (g.points.size() - first > 1 &&
           (g.points.back() - g.points[first]).SqrLength() < kSamePoint * kSamePoint) {
        g.points.pop_back();
    }
    if (g.points.size() - first < 3) {
        // Fewer than three points enclose no area. The points already added are taken back, so the
        // next piece starts at the right offset.
        g.points.resize(first);
        return;
    }
    g.pieceSizes.push_back(static_cast<int>(g.points.size() - first));
}

// Both ends are included, giving segments + 1 points, and segments must be at least 1. A `to`
// below `from` runs the arc clockwise.
void Arc(std::vector<Vector2>& out, Vector2 center, float radius, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
}

// The half-plane that keeps `amount` of the rectangle from the fill's origin edge.
void LinearCut(const UIRect& rect, const ShapeParams& params, float amount, Vector2& normal,
               Vector2& origin) {
    // An origin that does not fit the method falls to the else branch: Bottom for vertical, Left
    // otherwise. For a left fill of 0.25 on a rectangle at x = 10, 200 wide, the cut is at x = 60
    // and the normal points left, keeping x <= 60.
    if (params.method == Image::FillMethod::Vertical) {
        if (params.origin == Image::Origin::Top) {
            normal = {0.0f, 1.0f};
            origin = {0.0f, rect.YMax() - amount * rect.height};
        } else {
            normal = {0.0f, -1.0f};
            origin = {0.0f, rect.y + amount * rect.height};
        }
    } else if (params.origin == Image::Origin::Right) {
        normal = {1.0f, 0.0f};
        origin = {rect.XMax() - amount * rect.width, 0.0f};
    } else {
        normal = {-1.0f, 0.0f};
        origin = {rect.x + amount * rect.width, 0.0f};
    }
}

// ---------------------------------------------------------------- [SECTION] Ring
void BuildRing(const UIRect& rect, const ShapeParams& params, float amount, FillGeometry& out) {
    // A ring is not convex, so it is built as one quad per segment between an outer and an inner
    // ellipse.
    const Vector2 c = rect.Center();
    const float rx = rect.width * 0.5f, ry = rect.height * 0.5f;
    // Capped at the smaller radius, so the inner edge cannot pass through the centre. At the cap a
    // circular ring's two inner points coincide and AddPiece turns each quad into a triangle.
    const float thickness = math::Clamp(params.ringThickness, 0.0f, std::min(rx, ry));
    const bool radial = params.method == Image::FillMethod::Radial360;
    const RadialSpan span =
        radial ? RadialFillSpan(params.origin, params.clockwise, amount) : RadialSpan{0.0f, kTwoPi};
    const float step = kTwoPi / static_cast<float>(std::max(params.circleSegments, 4));
    // The small subtraction keeps rounding from adding a segment: a quarter of 64 segments is 16,
    // even if the division gives slightly more. The sweep is then shared evenly, so the last quad
    // ends exactly at the fill's edge.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(span.sweep) / step - 1e-4f)));
    // A radial amount is already in the span's sweep; only a partial linear fill needs clipping.
    // The normal and origin are set only in that case.
    const bool cut = !radial && amount < 1.0f;
    Vector2 normal, origin;
    if (cut) LinearCut(rect, params, amount, normal, origin);
    for (int i = 0; i < segments; ++i) {
        const float a0 = span.start + span.sweep * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = span.start + span.sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        auto& quad = out.scratchA;
        quad.clear();
        quad.push_back({c.x + rx * d0.x, c.y + ry * d0.y});
        quad.push_back({c.x + rx * d1.x, c.y + ry * d1.y});
        quad.push_back({c.x + (rx - thickness) * d1.x, c.y + (ry - thickness) * d1.y});
        quad.push_back({c.x + (rx - thickness) * d0.x, c.y + (ry - thickness) * d0.y});
        if (cut) {
            ClipHalfPlane(quad, normal, origin, out.scratchB);
            AddPiece(out, out.scratchB);
        } else {
            AddPiece(out, quad);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Shapes and fills
int CircleSegments(float radiusPixels, int fewest) {
    // A chord of a segment of angle t lies r (1 - cos(t / 2)) inside the arc at most.
    constexpr float kMaxError = 0.2f;  // pixels
    int segments = kCircleSegments;
    if (radiusPixels > kMaxError) {
        // Solving the chord error for the half angle gives acos(1 - error / radius), and pi
        // divided by it is the count for a full circle. A radius of 100 pixels gives about 49.7,
        // so 50, rounded up below to 52. The radius check above keeps the acos argument between 0
        // and 1.
        const float half = std::acos(1.0f - kMaxError / radiusPixels);
        // For a huge radius the half angle can round to zero; the floor avoids dividing by it.
        segments = static_cast<int>(std::ceil(math::kPi / std::max(half, 1e-3f)));
    } else {
        segments = fewest;
    }
    // A multiple of four puts points on both axes and lets a rounded rectangle give each corner an
    // equal quarter.
    segments = (segments + 3) / 4 * 4;
    // The rounded lower bound must not exceed kCircleSegments, since std::clamp needs its bounds
    // in order.
    return std::clamp(segments, std::max((fewest + 3) / 4 * 4, 4), kCircleSegments);
}

// Copies the image's fill settings but not circleSegments, which depends on the size in pixels and
// keeps its default here.
ShapeParams ShapeParams::Of(const Image& image) {
    ShapeParams s;
    s.shape = image.EffectiveShape();
    s.cornerRadius = image.cornerRadius;
    s.ringThickness = image.ringThickness;
    s.method = image.fillMethod;
    s.origin = image.fillOrigin;
    s.clockwise = image.fillClockwise;
    s.amount = image.fillAmount;
    return s;
}

// Angles are in radians, counter-clockwise from the right, and a clockwise fill has a negative
// sweep. From Bottom, clockwise, a quarter starts at -pi/2 and ends at -pi, on the left.
RadialSpan RadialFillSpan(Image::Origin origin, bool clockwise, float amount) {
    float start = 0.0f;
    switch (origin) {
        case Image::Origin::Right:
            start = 0.0f;
            break;
        case Image::Origin::Top:
            start = kQuarterTurn;
            break;
        case Image::Origin::Left:
            start = math::kPi;
            break;
        case Image::Origin::Bottom:
            start = -kQuarterTurn;
            break;
    }
    const float sweep = math::Clamp01(amount) * kTwoPi;
    return {start, clockwise ? -sweep : sweep};
}

// Points run counter-clockwise with y up, and the first is not repeated on purpose at the end. A
// ring gives only its outer edge, without the hole.
void BuildShapeOutline(const UIRect& rect, const ShapeParams& params, std::vector<Vector2>& out) {
    out.clear();
    switch (params.shape) {
        case Image::Shape::Circle:
        case Image::Shape::Ring: {
            const Vector2 c = rect.Center();
            const int segments = std::max(params.circleSegments, 4);
            for (int i = 0; i < segments; ++i) {
                const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
                out.push_back(
                    {c.x + rect.width * 0.5f * std::cos(a), c.y + rect.height * 0.5f * std::sin(a)});
            }
            return;
        }
        case Image::Shape::RoundedRectangle: {
            // Limited to half of each side so that corners cannot overlap: radius 30 on a 200x40
            // rectangle becomes 20, a pill. A radius of zero or less falls through to the plain
            // rectangle.
            const float r = std::min({params.cornerRadius, rect.width * 0.5f, rect.height * 0.5f});
            if (r > 0.0f) {
                const int segments = std::max(params.circleSegments / 4, 1);
                Arc(out, {rect.XMax() - r, rect.y + r}, r, -kQuarterTurn, 0.0f, segments);
                Arc(out, {rect.XMax() - r, rect.YMax() - r}, r, 0.0f, kQuarterTurn, segments);
                Arc(out, {rect.x + r, rect.YMax() - r}, r, kQuarterTurn, math::kPi, segments);
                Arc(out, {rect.x + r, rect.y + r}, r, math::kPi, math::kPi + kQuarterTurn, segments);
                return;
            }
            [[fallthrough]];
        }
        case Image::Shape::Rectangle:
            out.push_back(rect.Min());
            out.push_back({rect.XMax(), rect.y});
            out.push_back(rect.Max());
            out.push_back({rect.x, rect.YMax()});
            return;
    }
}

void BuildFillGeometry(const UIRect& rect, const ShapeParams& params, FillGeometry& out) {
    out.Clear();
    const float amount = math::Clamp01(params.amount);
    // A fill with no amount or no size leaves the geometry empty, and Contains is then false for
    // every point.
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    if (params.shape == Image::Shape::Ring) {
        BuildRing(rect, params, amount, out);
        return;
    }
    // The outline stays whole in scratchA while cuts go to scratchB and wedges to scratchC,
    // because each wedge is clipped from the full outline again.
    auto& outline = out.scratchA;
    BuildShapeOutline(rect, params, outline);
    // A complete fill is one piece whatever the method, so a full radial fill is not split into
    // wedges.
    if (amount >= 1.0f) {
        AddPiece(out, outline);
        return;
    }
    if (params.method != Image::FillMethod::Radial360) {
        Vector2 normal, origin;
        LinearCut(rect, params, amount, normal, origin);
        ClipHalfPlane(outline, normal, origin, out.scratchB);
        AddPiece(out, out.scratchB);
        return;
    }
    // Radial: one convex wedge cut a quarter turn at most, so every piece stays convex.
    const RadialSpan span = RadialFillSpan(params.origin, params.clockwise, amount);
    const Vector2 c = rect.Center();
    // An amount of 0.6 sweeps 216 degrees, 2.4 quarter turns, so it becomes three wedges of 72
    // degrees.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(span.sweep) / kQuarterTurn - 1e-4f)));
    auto& wedge = out.scratchC;
    for (int i = 0; i < pieces; ++i) {
        const float e0 = span.start + span.sweep * static_cast<float>(i) / static_cast<float>(pieces);
        const float e1 = span.start + span.sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
        // A clockwise sweep runs from the larger angle to the smaller; the two cuts below need
        // them in rising order.
        const float a0 = std::min(e0, e1), a1 = std::max(e0, e1);
        const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        // Two half-planes through the centre meet in just the wedge between the angles only while
        // it spans less than half a turn. For 0 to 90 degrees the first keeps what is above the
        // centre, the second what is right of it.
        ClipHalfPlane(outline, {-d0.y, d0.x}, c, out.scratchB);  // counter-clockwise of a0
        ClipHalfPlane(out.scratchB, {d1.y, -d1.x}, c, wedge);    // clockwise of a1
        AddPiece(out, wedge);
    }
}

// ---------------------------------------------------------------- [SECTION] Containment
bool FillGeometry::Contains(Vector2 p) const {
    // Walks the pieces by running offset and accepts the point as soon as one piece holds it.
    size_t offset = 0;
    for (int size : pieceSizes) {
        const Vector2* piece = points.data() + offset;
        offset += static_cast<size_t>(size);
        float area = 0.0f;
        // Sums to twice the signed area, of which only the sign is used. Clockwise ring fills
        // produce clockwise quads, so the winding cannot be assumed.
        for (int i = 0; i < size; ++i) area += Cross(piece[i], piece[(i + 1) % size]);
        const float orientation = area >= 0.0f ? 1.0f : -1.0f;
        bool inside = true;
        for (int i = 0; i < size && inside; ++i) {
            const Vector2 a = piece[i], b = piece[(i + 1) % size];
            const Vector2 edge = b - a;
            const float length = edge.Length();
            if (length <= 0.0f) continue;
            // Dividing by the edge length turns the cross product into a distance in canvas units,
            // so the tolerance means the same for short and long edges. It also keeps points on
            // the seam between two pieces inside.
            inside = orientation * Cross(edge, p - a) / length >= -kEdgeTolerance;
        }
        if (inside) return true;
    }
    return false;
}

}  // namespace engine::ui
