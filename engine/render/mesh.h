// Mesh: triangles for the renderer, and the procedural low-poly shapes the game is built from.
//
// Flat shading: every triangle carries its own face normal, so vertices are never shared between
// faces that point different ways (a box has 24 vertices, 4 per face). Winding: the front of a
// triangle (a, b, c) is the side Cross(b - a, c - a) points to, in the game's left-handed world;
// seen from the front its corners run clockwise. Back faces are culled.
//
// Sizes: every shape fits the unit cube centred on the origin (-0.5..0.5 on each axis) unless its
// builder takes sizes; scale it with the object's transform. Meshes are shared by std::shared_ptr;
// the renderer uploads one the first time it draws it, and again after SetData.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The faces of a box, as bits: Mesh::Box builds the ones asked for, and an occluder hides only with
// the faces it has.
constexpr uint8_t kBoxMinX = 1u << 0;
constexpr uint8_t kBoxMaxX = 1u << 1;
constexpr uint8_t kBoxMinY = 1u << 2;
constexpr uint8_t kBoxMaxY = 1u << 3;
constexpr uint8_t kBoxMinZ = 1u << 4;
constexpr uint8_t kBoxMaxZ = 1u << 5;
constexpr uint8_t kBoxAllFaces = 0x3Fu;

class Mesh : public std::enable_shared_from_this<Mesh> {
  public:
    // Builds an empty mesh; see SetData.
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the triangles. Refused (false, an error logged, the old data kept) unless there is
    // one normal per position, the index count is a multiple of 3 and every index names a position.
    bool SetData(std::vector<Vector3> positions_, std::vector<Vector3> normals_,
                 std::vector<uint32_t> indices_);

    const std::vector<Vector3>& Positions() const { return positions; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Local axis-aligned bounds; both zero for an empty mesh.
    Vector3 BoundsMin() const { return boundsMin; }
    Vector3 BoundsMax() const { return boundsMax; }

    // Runs of consecutive triangles that share one face normal (a box has six, one a face), with
    // their local bounds: the renderer may shade the faces of a large object apart.
    struct Part {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        Vector3 boundsMin, boundsMax;
    };
    const std::vector<Part>& Parts() const { return parts; }

    // Unique for the life of the process (the renderer's upload cache key); Version grows on SetData.
    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }

    // Procedural shapes (see the sizes above).
    // `faces` (kBox* bits): a face two boxes share, or one a slab lies on, need not be drawn.
    static std::shared_ptr<Mesh> Box(uint8_t faces = kBoxAllFaces);
    // Upright (axis Y), radius 0.5, height 1; `segments` >= 3 side faces.
    static std::shared_ptr<Mesh> Cylinder(int segments = 12);
    // Radius 0.5; `rings` >= 2 bands from pole to pole, `segments` >= 3 around.
    static std::shared_ptr<Mesh> Sphere(int rings = 6, int segments = 10);
    // Upright, total height `height` (caps included, at least 2 * radius), centred on the origin.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int capRings = 3,
                                         int segments = 10);
    // 1 x 1 on the XZ plane at y = 0, facing up.
    static std::shared_ptr<Mesh> Plane();
    // Base disc at y = -0.5 (radius 0.5), apex at y = 0.5.
    static std::shared_ptr<Mesh> Cone(int segments = 12);
    // Custom low-poly shapes: every three positions are one triangle (winding as above); face
    // normals are computed. Null (an error logged) when the count is not a multiple of 3.
    static std::shared_ptr<Mesh> FromTriangles(const std::vector<Vector3>& corners);

  private:
    void FindParts();
    uint64_t id;
    uint64_t version = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

// Collects flat-shaded faces for the shape builders: each face gets its own vertices and the
// normal of its plane.
class MeshBuilder {
  public:
    // A triangle, corners clockwise seen from the front.
    void Triangle(Vector3 a, Vector3 b, Vector3 c);
    // A planar quad, corners clockwise seen from the front (two triangles a-b-c, a-c-d).
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    // A convex planar polygon, corners clockwise seen from the front (a fan from the first corner).
    void Polygon(const std::vector<Vector3>& corners);
    std::shared_ptr<Mesh> Build();

  private:
    void Face(const Vector3* corners, size_t count);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint32_t> indices;
};

}  // namespace engine
