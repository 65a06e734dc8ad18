// The restaurant's geometry has no seams that flicker: no two faces of different pieces lie in one
// plane, facing the same way, over a shared area. Two such faces fight for the same depth and show
// as a flickering or dotted stripe (a sill level with the wall top under it, a wainscot running
// into a wall's face).
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "scene_fixture.h"

namespace {

using engine::Vector3;
using scene_test::GameSceneTest;

// Planes closer than this count as one: the depth buffer cannot tell them apart across the room.
constexpr float kSamePlane = 0.001f;  // metres
// Faces that overlap by less than this (a shared edge, a corner) do not fight.
constexpr float kOverlap = 0.002f;  // metres

struct Face {
    Vector3 corner[3];
    Vector3 normal;
    const engine::GameObject* owner;
    engine::Color color;  // the material's, emission added
};

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.Name();
    for (const engine::Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

bool SameColor(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) < 1e-4f;
}

// Overlap of two coplanar triangles: true when no edge direction separates them by more than
// kOverlap, so they share an area (not just an edge).
bool ShareArea(const Face& a, const Face& b) {
    // Work in the plane: two axes perpendicular to the normal.
    const Vector3 n = a.normal;
    const Vector3 helper = std::fabs(n.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    const Vector3 u = Cross(n, helper).Normalized();
    const Vector3 v = Cross(n, u);
    auto flat = [&](const Face& f, int i) {
        return std::pair<float, float>{Dot(f.corner[i], u), Dot(f.corner[i], v)};
    };
    const Face* faces[2] = {&a, &b};
    for (const Face* f : faces) {
        for (int e = 0; e < 3; ++e) {
            const auto [x0, y0] = flat(*f, e);
            const auto [x1, y1] = flat(*f, (e + 1) % 3);
            const float ex = y1 - y0, ey = x0 - x1;  // the edge's normal
            const float len = std::sqrt(ex * ex + ey * ey);
            if (len < 1e-6f) continue;
            float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
            for (int k = 0; k < 2; ++k) {
                for (int i = 0; i < 3; ++i) {
                    const auto [px, py] = flat(*faces[k], i);
                    const float d = (px * ex + py * ey) / len;
                    lo[k] = std::min(lo[k], d);
                    hi[k] = std::max(hi[k], d);
                }
            }
            if (std::min(hi[0], hi[1]) - std::max(lo[0], lo[1]) < kOverlap) return false;
        }
    }
    return true;
}

struct Box {
    Vector3 min, max;
    bool Contains(Vector3 p) const {
        return p.x > min.x && p.y > min.y && p.z > min.z && p.x < max.x && p.y < max.y && p.z < max.z;
    }
};

// The world box of an opaque box piece whose transform keeps it axis-aligned. A box left open on a
// side (where it meets another piece: the two skins of a wall) still fills its volume.
bool SolidBox(const engine::MeshRenderer& r, const engine::Matrix4& model, Box& out) {
    const size_t triangles = r.mesh->TriangleCount();
    const bool box = r.occluderFaces != engine::kBoxAllFaces ? triangles <= 12 : triangles == 12;
    if (!box || r.material->color.a < 1.0f) return false;
    const Vector3 lo = r.mesh->BoundsMin(), hi = r.mesh->BoundsMax();
    out = {{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (int c = 0; c < 8; ++c) {
        const Vector3 p =
            model.MultiplyPoint({c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z});
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
    }
    // Axis-aligned when the box's volume is the volume of its bounds.
    const Vector3 a = model.MultiplyVector({hi.x - lo.x, 0, 0}),
                  b = model.MultiplyVector({0, hi.y - lo.y, 0}),
                  c = model.MultiplyVector({0, 0, hi.z - lo.z});
    const Vector3 extent = out.max - out.min;
    return std::fabs(std::fabs(Dot(a, Cross(b, c))) - extent.x * extent.y * extent.z) < 1e-4f;
}

// A face pressed against a solid piece (a wall top under the roof slab, a plinth's back against the
// wall) can never be seen, whatever shares its plane.
constexpr float kBuriedProbe = 0.01f;  // metres in front of the face
bool Buried(const Face& f, const std::vector<std::pair<Box, const engine::GameObject*>>& solids) {
    // Every corner, drawn a little towards the middle and lifted off the face, inside one solid:
    // the solid covers the whole face (boxes are convex).
    const Vector3 centre = (f.corner[0] + f.corner[1] + f.corner[2]) * (1.0f / 3.0f);
    for (const auto& [box, owner] : solids) {
        if (owner == f.owner) continue;
        bool covered = true;
        for (const Vector3& c : f.corner)
            covered = covered && box.Contains(c + (centre - c) * 0.01f + f.normal * kBuriedProbe);
        if (covered) return true;
    }
    return false;
}

TEST_F(GameSceneTest, NoTwoOverlappingFacesOfTheSceneShareAPlane) {
    std::vector<std::pair<Box, const engine::GameObject*>> solids;
    // Every triangle of every drawn piece, in world space, filed under its plane.
    using Key = std::tuple<long, long, long, long>;
    std::map<Key, std::vector<Face>> planes;
    size_t count = 0;
    for (engine::MeshRenderer* r : world->FindComponents<engine::MeshRenderer>()) {
        if (!r->IsActiveAndEnabled() || !r->mesh || !r->material) continue;
        const engine::Matrix4 model = r->GetTransform().LocalToWorldMatrix();
        if (Box box; SolidBox(*r, model, box)) solids.push_back({box, &r->GetGameObject()});
        const auto& p = r->mesh->Positions();
        const auto& idx = r->mesh->Indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Face f{{model.MultiplyPoint(p[idx[i]]), model.MultiplyPoint(p[idx[i + 1]]),
                    model.MultiplyPoint(p[idx[i + 2]])},
                   {},
                   &r->GetGameObject(),
                   r->material->color + r->material->emission};
            Vector3 n = Cross(f.corner[1] - f.corner[0], f.corner[2] - f.corner[0]);
            // By hand: Normalized() answers zero for the tiny caps of cords and chains.
            const float area2 = n.Length();
            if (area2 < 1e-10f) continue;
            n = n * (1.0f / area2);
            // Facing: the mesh's own normal decides, whatever the winding.
            if (Dot(n, model.MultiplyVector(r->mesh->Normals()[idx[i]])) < 0.0f) n = -n;
            f.normal = n;
            const float d = Dot(n, f.corner[0]);
            const Key key{std::lround(n.x * 1000.0f), std::lround(n.y * 1000.0f), std::lround(n.z * 1000.0f),
                          std::lround(d / kSamePlane)};
            planes[key].push_back(f);
            ++count;
        }
    }
    ASSERT_GT(count, 1000u) << "the restaurant's pieces were gathered";
    // The tiled floors' slabs are not drawn (their tiles are the top anyone sees), but they are
    // there: a face pressed onto one, like a counter's underside, is buried as well.
    for (engine::NavMeshSurface* surface : world->FindComponents<engine::NavMeshSurface>()) {
        const engine::GameObject& object = surface->GetGameObject();
        if (object.GetComponent<engine::MeshRenderer>() != nullptr) continue;  // drawn: gathered above
        const engine::Matrix4 model = object.GetTransform().LocalToWorldMatrix();
        Box box{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
        for (int c = 0; c < 8; ++c) {
            const Vector3 p =
                model.MultiplyPoint({c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f});
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
        }
        solids.push_back({box, &object});
    }

    std::vector<std::string> fights;
    for (const auto& [key, faces] : planes) {
        // A plane a hair further on lands in the next bucket: compare with it too.
        std::vector<const Face*> near;
        for (const Face& f : faces) near.push_back(&f);
        auto next = planes.find({std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key) + 1});
        if (next != planes.end())
            for (const Face& f : next->second) near.push_back(&f);
        for (size_t i = 0; i < faces.size(); ++i) {
            for (size_t j = i + 1; j < near.size(); ++j) {
                const Face& a = faces[i];
                const Face& b = *near[j];
                // Faces of one colour lit alike draw the same pixels whichever wins: no seam shows.
                if (a.owner == b.owner || SameColor(a.color, b.color) || !ShareArea(a, b) ||
                    Buried(a, solids) || Buried(b, solids))
                    continue;
                const std::string pair = PathOf(*a.owner) + " and " + PathOf(*b.owner);
                if (std::find(fights.begin(), fights.end(), pair) == fights.end()) fights.push_back(pair);
            }
        }
    }
    std::string list;
    for (size_t i = 0; i < fights.size() && i < 2000; ++i) list += "  " + fights[i] + "\n";
    EXPECT_TRUE(fights.empty()) << fights.size() << " pairs of pieces share a face's plane:\n" << list;
}

}  // namespace
