/*
 * Turns separate faces into flat-shaded indexed triangles and holds them with their bounds.
 * MeshBuilder gathers corners, normals and indices face by face, Build hands the three lists to
 * Mesh::SetData, and SetData checks them, takes them over and derives the bounds and parts.
 * Nothing else here computes those, so they match the triangles of the last accepted call.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<uint64_t> gNextMeshId{1};
}  // namespace

Mesh::Mesh() : id(gNextMeshId.fetch_add(1)) {}

bool Mesh::SetData(std::vector<Vector3> positions_, std::vector<Vector3> normals_,
                   std::vector<uint32_t> indices_) {
    if (normals_.size() != positions_.size()) {
        Log::Error(Format("Mesh: {0} normals for {1} positions; the data was refused.",
                          {std::to_string(normals_.size()), std::to_string(positions_.size())}));
        return false;
    }
    if (indices_.size() % 3 != 0) {
        Log::Error(Format("Mesh: {0} indices are not whole triangles; the data was refused.",
                          {std::to_string(indices_.size())}));
        return false;
    }
    for (uint32_t index : indices_) {
        if (index >= positions_.size()) {
            Log::Error(Format("Mesh: index {0} names no position (there are {1}); the data was refused.",
                              {std::to_string(index), std::to_string(positions_.size())}));
            return false;
        }
    }
    // The checks are all done by now, so a refused call has changed nothing, and FindParts can
    // follow the indices without range checks of its own.
    positions = std::move(positions_);
    normals = std::move(normals_);
    indices = std::move(indices_);
    boundsMin = boundsMax = Vector3::Zero();
    if (!positions.empty()) {
        // Starting from a real corner keeps the origin out of the bounds: x values from 2 to 5
        // give 2..5, not 0..5.
        boundsMin = boundsMax = positions.front();
        for (const Vector3& p : positions) {
            boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
            boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
        }
    }
    FindParts();
    ++version;
    return true;
}

// Compares each triangle, by the normal of its first corner, with the last part only, so a normal
// that returns after a different one opens a new part. Two quads facing different ways, 6 indices
// each, give parts with firstIndex 0 and 6, both with indexCount 6.
void Mesh::FindParts() {
    parts.clear();
    for (uint32_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vector3 normal = normals[indices[t]];
        if (parts.empty() || !(normals[indices[parts.back().firstIndex]] == normal)) {
            const Vector3 p = positions[indices[t]];
            parts.push_back({t, 0, p, p});
        }
        Part& part = parts.back();
        part.indexCount += 3;
        for (uint32_t k = t; k < t + 3; ++k) {
            const Vector3 p = positions[indices[k]];
            part.boundsMin = {std::min(part.boundsMin.x, p.x), std::min(part.boundsMin.y, p.y),
                              std::min(part.boundsMin.z, p.z)};
            part.boundsMax = {std::max(part.boundsMax.x, p.x), std::max(part.boundsMax.y, p.y),
                              std::max(part.boundsMax.z, p.z)};
        }
    }
}

// ---------------------------------------------------------------- MeshBuilder
void MeshBuilder::Face(const Vector3* corners, size_t count) {
    // The normal of a fan is the sum of its triangles' cross products: robust for any convex
    // polygon, even one whose first triangle is a sliver.
    Vector3 sum;
    for (size_t i = 1; i + 1 < count; ++i) sum += Cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    const Vector3 normal = sum.Normalized();
    // Taken before the corners go in, so it is the index of this face's first vertex. With 8
    // vertices already stored, a quad gets base 8 and the triangles 8-9-10 and 8-10-11.
    const auto base = static_cast<uint32_t>(positions.size());
    for (size_t i = 0; i < count; ++i) {
        positions.push_back(corners[i]);
        normals.push_back(normal);
    }
    for (uint32_t i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 corners[] = {a, b, c};
    Face(corners, 3);
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const Vector3 corners[] = {a, b, c, d};
    Face(corners, 4);
}

void MeshBuilder::Polygon(const std::vector<Vector3>& corners) {
    if (corners.size() >= 3) Face(corners.data(), corners.size());
}

std::shared_ptr<Mesh> MeshBuilder::Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetData(std::move(positions), std::move(normals), std::move(indices));
    // A moved-from vector has no promised content, and Face numbers vertices from
    // positions.size(), so the lists are emptied to let a reused builder start at 0.
    positions.clear();
    normals.clear();
    indices.clear();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::FromTriangles(const std::vector<Vector3>& corners) {
    // An empty list passes, since 0 % 3 is 0, and yields an empty mesh, not null.
    if (corners.size() % 3 != 0) {
        Log::Error(Format("Mesh::FromTriangles: {0} corners are not whole triangles.",
                          {std::to_string(corners.size())}));
        return nullptr;
    }
    MeshBuilder builder;
    for (size_t i = 0; i < corners.size(); i += 3)
        builder.Triangle(corners[i], corners[i + 1], corners[i + 2]);
    return builder.Build();
}

}  // namespace engine
