// The procedural shapes. Every one of them is convex and contains the origin, so each face is
// wound by one rule: its normal must point away from the origin (see OutwardFace). That keeps the
// builders free of hand-worked corner orders.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {
namespace {
constexpr float kHalf = 0.5f;  // metres: half the unit cube every default shape fits
constexpr int kMinSegments = 3;
constexpr int kMinRings = 2;

// Adds a convex planar face of a shape that contains the origin, turned to face outwards.
void OutwardFace(MeshBuilder& builder, std::vector<Vector3> corners) {
    Vector3 sum, centroid;
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        sum += Cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    for (const Vector3& c : corners) centroid += c;
    centroid /= static_cast<float>(corners.size());
    if (Dot(sum, centroid) < 0.0f) std::reverse(corners.begin() + 1, corners.end());
    builder.Polygon(corners);
}

// A point on a ring around the Y axis: angle in radians, 0 on +Z, growing towards +X.
Vector3 RingPoint(float radius, float y, float angle) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

float SegmentAngle(int i, int segments) {
    return 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
}

// Bands of a sphere of `radius` around `centre`, from polar angle phi0 to phi1 (0 = top) in `rings`
// steps. A band that touches a pole is made of triangles.
void SphereBands(MeshBuilder& builder, Vector3 centre, float radius, float phi0, float phi1, int rings,
                 int segments) {
    for (int r = 0; r < rings; ++r) {
        const float a = phi0 + (phi1 - phi0) * static_cast<float>(r) / static_cast<float>(rings);
        const float b = phi0 + (phi1 - phi0) * static_cast<float>(r + 1) / static_cast<float>(rings);
        const float ra = radius * std::sin(a), rb = radius * std::sin(b);
        const float ya = radius * std::cos(a), yb = radius * std::cos(b);
        for (int s = 0; s < segments; ++s) {
            const float t0 = SegmentAngle(s, segments), t1 = SegmentAngle(s + 1, segments);
            std::vector<Vector3> face;
            face.push_back(centre + RingPoint(ra, ya, t0));
            if (ra > math::kEpsilon) face.push_back(centre + RingPoint(ra, ya, t1));
            face.push_back(centre + RingPoint(rb, yb, t1));
            if (rb > math::kEpsilon) face.push_back(centre + RingPoint(rb, yb, t0));
            OutwardFace(builder, std::move(face));
        }
    }
}

void Disc(MeshBuilder& builder, float radius, float y, int segments) {
    std::vector<Vector3> corners;
    for (int s = 0; s < segments; ++s) corners.push_back(RingPoint(radius, y, SegmentAngle(s, segments)));
    OutwardFace(builder, std::move(corners));
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Box(uint8_t faces) {
    MeshBuilder builder;
    const Vector3 axes[] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 n = axes[axis], u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        for (float side : {1.0f, -1.0f}) {
            // Bit 2 * axis is the face on the axis's low side, the next bit its high side.
            if ((faces & (1u << (axis * 2 + (side > 0.0f ? 1 : 0)))) == 0) continue;
            const Vector3 c = n * (kHalf * side);
            OutwardFace(builder, {c - u * kHalf - v * kHalf, c + u * kHalf - v * kHalf,
                                  c + u * kHalf + v * kHalf, c - u * kHalf + v * kHalf});
        }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    segments = std::max(segments, kMinSegments);
    MeshBuilder builder;
    for (int s = 0; s < segments; ++s) {
        const float t0 = SegmentAngle(s, segments), t1 = SegmentAngle(s + 1, segments);
        OutwardFace(builder, {RingPoint(kHalf, -kHalf, t0), RingPoint(kHalf, -kHalf, t1),
                              RingPoint(kHalf, kHalf, t1), RingPoint(kHalf, kHalf, t0)});
    }
    Disc(builder, kHalf, kHalf, segments);
    Disc(builder, kHalf, -kHalf, segments);
    return builder.Build();
}

std::shared_ptr<Mesh> Mesh::Sphere(int rings, int segments) {
    MeshBuilder builder;
    SphereBands(builder, Vector3::Zero(), kHalf, 0.0f, math::kPi, std::max(rings, kMinRings),
                std::max(segments, kMinSegments));
    return builder.Build();
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int capRings, int segments) {
    radius = std::max(radius, math::kEpsilon);
    height = std::max(height, 2.0f * radius);
    capRings = std::max(capRings, 1);
    segments = std::max(segments, kMinSegments);
    const float halfStraight = height * 0.5f - radius;  // the cylinder between the two caps
    MeshBuilder builder;
    SphereBands(builder, {0.0f, halfStraight, 0.0f}, radius, 0.0f, math::kPi * 0.5f, capRings, segments);
    SphereBands(builder, {0.0f, -halfStraight, 0.0f}, radius, math::kPi * 0.5f, math::kPi, capRings,
                segments);
    if (halfStraight > math::kEpsilon) {
        for (int s = 0; s < segments; ++s) {
            const float t0 = SegmentAngle(s, segments), t1 = SegmentAngle(s + 1, segments);
            OutwardFace(builder, {RingPoint(radius, -halfStraight, t0), RingPoint(radius, -halfStraight, t1),
                                  RingPoint(radius, halfStraight, t1), RingPoint(radius, halfStraight, t0)});
        }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> Mesh::Plane() {
    MeshBuilder builder;
    // Cross(b - a, c - a) of this corner order is +Y.
    builder.Quad({-kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf});
    return builder.Build();
}

std::shared_ptr<Mesh> Mesh::Cone(int segments) {
    segments = std::max(segments, kMinSegments);
    MeshBuilder builder;
    const Vector3 apex{0.0f, kHalf, 0.0f};
    for (int s = 0; s < segments; ++s) {
        OutwardFace(builder, {RingPoint(kHalf, -kHalf, SegmentAngle(s, segments)),
                              RingPoint(kHalf, -kHalf, SegmentAngle(s + 1, segments)), apex});
    }
    Disc(builder, kHalf, -kHalf, segments);
    return builder.Build();
}

}  // namespace engine
