// Floor pieces and obstacles: their boxes in world space, and the triangles the bake is given.
#include "engine/nav/nav_mesh.h"

#include "engine/core/world.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {
bool HasSize(Vector3 s) {
    return s.x > 0.0f || s.y > 0.0f || s.z > 0.0f;
}

bool BoxOf(const Component& source, Vector3 center, Vector3 size, NavBox& box) {
    if (!HasSize(size)) {
        const auto* collider = source.GetComponent<BoxCollider>();
        if (!collider) return false;
        center = collider->center;
        size = collider->size;
    }
    const Transform& t = source.GetTransform();
    const Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                            center.z + ((i & 4) ? half.z : -half.z)};
        box.corners[i] = t.TransformPoint(local);
    }
    return true;
}

// The six faces of a box as corner indices, each listed around the face.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
}  // namespace

bool NavMeshSurface::WorldBox(NavBox& box) const {
    return BoxOf(*this, center, size, box);
}
bool NavMeshObstacle::WorldBox(NavBox& box) const {
    return BoxOf(*this, center, size, box);
}

void NavMeshSurface::OnEnable() {
    NavigationSystem::Get(GetGameObject().GetWorld()).SourcesChanged();
}
void NavMeshObstacle::OnEnable() {
    NavigationSystem::Get(GetGameObject().GetWorld()).SourcesChanged();
}

namespace detail {

void NavGeometry::AddBox(const NavBox& box) {
    const int base = static_cast<int>(vertices.size() / 3);
    Vector3 middle;
    for (const Vector3& c : box.corners) {
        vertices.insert(vertices.end(), {c.x, c.y, c.z});
        middle += c * 0.125f;
    }
    // The bake reads a triangle's normal as (b - a) x (c - a) and walks on those that point up, so
    // every face is wound to point away from the box's middle, whatever the box's rotation or a
    // negative scale did to the corner order.
    auto add = [&](int a, int b, int c) {
        const Vector3 pa = box.corners[a], pb = box.corners[b], pc = box.corners[c];
        const Vector3 normal = Cross(pb - pa, pc - pa);
        const Vector3 outward = (pa + pb + pc) * (1.0f / 3.0f) - middle;
        if (Dot(normal, outward) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {base + a, base + b, base + c});
    };
    for (const auto& f : kFaces) {
        add(f[0], f[1], f[2]);
        add(f[0], f[2], f[3]);
    }
}

namespace {
// A piece taken back this frame is destroyed only at the frame's end, after the bake that its
// removal asked for: it must not stand in that bake.
bool BeingDestroyed(const Component& component) {
    for (const Transform* t = &component.GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject().IsDestroyRequested()) return true;
    }
    return false;
}
}  // namespace

NavGeometry GatherGeometry(const World& world) {
    NavGeometry floors, obstacles;
    std::vector<NavMeshSurface*> surfaces;
    std::vector<NavMeshObstacle*> blocks;
    world.ForEachObject(
        [&](GameObject& object) {
            object.GetComponents<NavMeshSurface>(surfaces);
            object.GetComponents<NavMeshObstacle>(blocks);
        },
        false);
    NavBox box;
    for (const NavMeshSurface* s : surfaces) {
        if (s->Enabled() && !BeingDestroyed(*s) && s->WorldBox(box)) {
            floors.AddBox(box);
            ++floors.floors;
        }
    }
    for (const NavMeshObstacle* o : blocks) {
        if (o->Enabled() && !BeingDestroyed(*o) && o->WorldBox(box)) {
            obstacles.AddBox(box);
            ++floors.obstacles;
        }
    }
    // One list: floors first, then obstacles with their vertex indices moved past the floors'.
    floors.floorTriangles = floors.triangles.size() / 3;
    const int offset = static_cast<int>(floors.vertices.size() / 3);
    floors.vertices.insert(floors.vertices.end(), obstacles.vertices.begin(), obstacles.vertices.end());
    for (int index : obstacles.triangles) floors.triangles.push_back(index + offset);
    return floors;
}

}  // namespace detail
}  // namespace engine
