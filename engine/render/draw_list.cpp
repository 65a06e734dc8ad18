#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"

namespace engine {
namespace {
// Below this determinant the model matrix has collapsed (a zero scale) and draws nothing.
constexpr float kMinDeterminant = 1e-12f;
// Corners this close to the eye plane (w, in metres) or behind it make a projected rectangle
// meaningless: the bounds then cover the whole screen.
constexpr float kMinClipW = 1e-4f;
// A straddling object is classed face by face only when its mesh has at most this many faces
// (a box): a round mesh's many faces would multiply the batches for little.
constexpr size_t kMaxSplitParts = 6;

// The world box of local box [lo, hi] under `model`.
void WorldBox(const Matrix4& model, Vector3 lo, Vector3 hi, Vector3& outLo, Vector3& outHi) {
    const Vector3 centre = model.MultiplyPoint((lo + hi) * 0.5f);
    const Vector3 h = (hi - lo) * 0.5f;
    Vector3 e;
    for (int c = 0; c < 3; ++c) {
        const float hc = c == 0 ? h.x : (c == 1 ? h.y : h.z);
        e.x += std::fabs(model.m[c][0]) * hc;
        e.y += std::fabs(model.m[c][1]) * hc;
        e.z += std::fabs(model.m[c][2]) * hc;
    }
    outLo = centre - e;
    outHi = centre + e;
}

bool Contains(Vector3 boxLo, Vector3 boxHi, Vector3 lo, Vector3 hi) {
    return boxLo.x <= lo.x && boxLo.y <= lo.y && boxLo.z <= lo.z && hi.x <= boxHi.x && hi.y <= boxHi.y &&
           hi.z <= boxHi.z;
}

bool Overlaps(Vector3 aLo, Vector3 aHi, Vector3 bLo, Vector3 bHi) {
    return aLo.x <= bHi.x && bLo.x <= aHi.x && aLo.y <= bHi.y && bLo.y <= aHi.y && aLo.z <= bHi.z &&
           bLo.z <= aHi.z;
}

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector3 Column(const Matrix4& m, int c) {
    return {m.m[c][0], m.m[c][1], m.m[c][2]};
}

void Store(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = 0.0f;
}
}  // namespace

RenderView RenderView::FromCamera(const Camera& camera) {
    RenderView v;
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = camera.GetTransform().Position();
    v.forward = camera.GetTransform().Forward();
    v.right = camera.GetTransform().Right();
    v.up = camera.GetTransform().Up();
    v.cullingMask = camera.cullingMask;
    return v;
}

// ---------------------------------------------------------------- Frustum
Frustum Frustum::FromMatrix(const Matrix4& vp) {
    // Each plane is the last row of the matrix plus or minus one of the others (clip space keeps
    // -w <= x, y, z <= w inside).
    Frustum f;
    const int rows[6] = {0, 0, 1, 1, 2, 2};
    const float signs[6] = {1, -1, 1, -1, 1, -1};
    for (int p = 0; p < 6; ++p) {
        float len2 = 0.0f;
        for (int c = 0; c < 4; ++c) {
            f.planes[p][c] = vp.m[c][3] + signs[p] * vp.m[c][rows[p]];
            if (c < 3) len2 += f.planes[p][c] * f.planes[p][c];
        }
        const float inv = len2 > 0.0f ? 1.0f / std::sqrt(len2) : 0.0f;
        for (float& v : f.planes[p]) v *= inv;
    }
    return f;
}

bool Frustum::IntersectsSphere(Vector3 centre, float radius) const {
    for (const auto& p : planes) {
        if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
    }
    return true;
}

// ---------------------------------------------------------------- ShadingRooms
void ShadingRooms::MergeRoomBoxes() {
    bool merged = true;
    while (merged) {
        merged = false;
        for (int i = 0; i < boxCount && !merged; ++i) {
            for (int j = 0; j < boxCount && !merged; ++j) {
                if (i == j) continue;
                bool joins = Contains(boxMin[i], boxMax[i], boxMin[j], boxMax[j]);
                if (!joins) {
                    // The union is a box when the two agree on two axes and meet on the third.
                    int same = 0;
                    bool meet = true;
                    for (int a = 0; a < 3; ++a) {
                        const float lo0 = Axis(boxMin[i], a), hi0 = Axis(boxMax[i], a);
                        const float lo1 = Axis(boxMin[j], a), hi1 = Axis(boxMax[j], a);
                        if (lo0 == lo1 && hi0 == hi1) ++same;
                        meet = meet && lo0 <= hi1 && lo1 <= hi0;
                    }
                    joins = same >= 2 && meet;
                }
                if (!joins) continue;
                boxMin[i] = {std::min(boxMin[i].x, boxMin[j].x), std::min(boxMin[i].y, boxMin[j].y),
                             std::min(boxMin[i].z, boxMin[j].z)};
                boxMax[i] = {std::max(boxMax[i].x, boxMax[j].x), std::max(boxMax[i].y, boxMax[j].y),
                             std::max(boxMax[i].z, boxMax[j].z)};
                for (int k = j; k + 1 < boxCount; ++k) {
                    boxMin[k] = boxMin[k + 1];
                    boxMax[k] = boxMax[k + 1];
                }
                --boxCount;
                merged = true;
            }
        }
    }
}

// ---------------------------------------------------------------- DrawList
uint8_t DrawList::Classify(const ShadingRooms& rooms, Vector3 lo, Vector3 hi, float distance) {
    bool inside = false, touches = false;
    for (int i = 0; i < rooms.boxCount; ++i) {
        inside = inside || Contains(rooms.boxMin[i], rooms.boxMax[i], lo, hi);
        touches = touches || Overlaps(rooms.boxMin[i], rooms.boxMax[i], lo, hi);
    }
    if (touches && !inside) return kPerPixelKey;
    // Linear fog is exactly nothing up to its start: the plain program gives the same pixels.
    const bool fogged = rooms.fog && !(rooms.linearFog && distance <= rooms.fogStart);
    const Shading shading = fogged ? Shading::Fogged : Shading::Plain;
    return static_cast<uint8_t>(static_cast<uint8_t>(shading) * 2 + (inside ? 1 : 0));
}

void DrawList::ClassifyOpaque(const Candidate& whole, const Matrix4& model, const RenderView& view,
                              const ShadingRooms& rooms) {
    const Mesh& mesh = *whole.mesh;
    Vector3 lo, hi;
    WorldBox(model, mesh.BoundsMin(), mesh.BoundsMax(), lo, hi);
    auto farthest = [&view](Vector3 a, Vector3 b) {
        return ((a + b) * 0.5f - view.position).Length() + ((b - a) * 0.5f).Length();
    };
    Candidate c = whole;
    c.shadingKey = Classify(rooms, lo, hi, farthest(lo, hi));
    const auto& parts = mesh.Parts();
    if (c.shadingKey != kPerPixelKey || parts.size() < 2 || parts.size() > kMaxSplitParts) {
        opaqueCandidates.push_back(c);
        return;
    }
    for (const Mesh::Part& part : parts) {
        // A face of a room's shell hidden behind another wall: from the entrance the whole kitchen
        // side of the divider is, though the divider itself shows.
        if (occlusion != nullptr && !occlusion->IsVisible(model, part.boundsMin, part.boundsMax)) {
            ++occluded;
            continue;
        }
        WorldBox(model, part.boundsMin, part.boundsMax, lo, hi);
        Candidate p = whole;
        p.firstIndex = part.firstIndex;
        p.indexCount = part.indexCount;
        p.depth = Dot((lo + hi) * 0.5f - view.position, view.forward);
        p.shadingKey = Classify(rooms, lo, hi, farthest(lo, hi));
        opaqueCandidates.push_back(p);
    }
}

bool DrawList::MakeInstance(const Matrix4& model, Color color, Color emission, bool unlit,
                            InstanceData& out) {
    const Vector3 a0 = Column(model, 0), a1 = Column(model, 1), a2 = Column(model, 2);
    // The inverse transpose of the 3x3 part has the columns a1 x a2, a2 x a0, a0 x a1 over the
    // determinant: normals stay perpendicular to their faces under non-uniform scale.
    const Vector3 c0 = Cross(a1, a2), c1 = Cross(a2, a0), c2 = Cross(a0, a1);
    const float det = Dot(a0, c0);
    if (std::fabs(det) < kMinDeterminant) return false;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) out.model[c * 4 + r] = model.m[c][r];
    }
    Store(out.normalMatrix + 0, c0 / det);
    Store(out.normalMatrix + 4, c1 / det);
    Store(out.normalMatrix + 8, c2 / det);
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
    out.emission[0] = emission.r;
    out.emission[1] = emission.g;
    out.emission[2] = emission.b;
    out.emission[3] = unlit ? 1.0f : 0.0f;
    return true;
}

bool DrawList::InView(const Mesh& mesh, const Matrix4& model, Vector3 centre) const {
    // The mesh's bounding sphere under the largest scale of its three axes.
    const float scale =
        std::max({Column(model, 0).Length(), Column(model, 1).Length(), Column(model, 2).Length()});
    const float radius = ((mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f).Length() * scale;
    return frustum.IntersectsSphere(centre, radius);
}

bool DrawList::Consider(const MeshRenderer& renderer, const RenderView& view, uint32_t order, Color color,
                        bool unlit, Color emission) {
    if (!renderer.IsActiveAndEnabled() || !renderer.mesh || !renderer.material) return false;
    const Mesh& mesh = *renderer.mesh;
    if (mesh.Indices().empty()) return false;
    const int layer = renderer.GetGameObject().Layer();
    if (((view.cullingMask >> layer) & 1u) == 0) return false;

    const Matrix4 model = renderer.GetTransform().LocalToWorldMatrix();
    const Vector3 centre = model.MultiplyPoint((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f);
    if (!InView(mesh, model, centre)) return false;
    if (occlusion != nullptr && !occlusion->IsVisible(model, mesh.BoundsMin(), mesh.BoundsMax())) {
        ++occluded;
        return false;
    }

    InstanceData data;
    if (!MakeInstance(model, color, emission, unlit, data)) return false;
    Candidate c{&mesh, mesh.Id(), Dot(centre - view.position, view.forward), order,
                static_cast<uint32_t>(pending.size())};
    pending.push_back(data);
    if (color.a < 1.0f) {
        transparentCandidates.push_back(c);
    } else if (shadingRooms != nullptr) {
        ClassifyOpaque(c, model, view, *shadingRooms);
    } else {
        opaqueCandidates.push_back(c);
    }
    return true;
}

void DrawList::Emit(std::vector<Candidate>& list, std::vector<DrawBatch>& out, bool merge) {
    for (const Candidate& c : list) {
        const auto shading = static_cast<Shading>(c.shadingKey / 2);
        const bool inRoom = (c.shadingKey & 1) != 0;
        if (merge && !out.empty() && out.back().mesh == c.mesh && out.back().firstIndex == c.firstIndex &&
            out.back().indexCount == c.indexCount && out.back().shading == shading &&
            out.back().inRoom == inRoom &&
            out.back().firstInstance + out.back().instanceCount == instances.size()) {
            ++out.back().instanceCount;
        } else {
            out.push_back({c.mesh, static_cast<uint32_t>(instances.size()), 1, c.firstIndex, c.indexCount,
                           shading, inRoom});
        }
        instances.push_back(pending[c.scratch]);
    }
}

void DrawList::AddOccluders(const std::vector<MeshRenderer*>& renderers, const RenderView& view,
                            OcclusionBuffer& buffer) const {
    // A perspective projection's last row is (0, 0, -1, 0); an orthographic one's (0, 0, 0, 1).
    const bool orthographic = view.projection.m[3][3] != 0.0f;
    buffer.Begin(view.viewProjection, view.position, view.forward, orthographic);
    for (const MeshRenderer* r : renderers) {
        if (!r->occluder || !r->material || !r->mesh || r->material->color.a < 1.0f) continue;
        if (!r->IsActiveAndEnabled() || ((view.cullingMask >> r->GetGameObject().Layer()) & 1u) == 0)
            continue;
        const Mesh& mesh = *r->mesh;
        const Matrix4 model = r->GetTransform().LocalToWorldMatrix();
        if (!InView(mesh, model, model.MultiplyPoint((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f))) continue;
        buffer.AddBox(model, mesh.BoundsMin(), mesh.BoundsMax(), r->occluderFaces);
    }
}

void DrawList::Build(const std::vector<MeshRenderer*>& renderers, const RenderView& view, bool instancing,
                     const ShadingRooms* rooms, OcclusionBuffer* occlusionBuffer) {
    frustum = Frustum::FromMatrix(view.viewProjection);
    shadingRooms = rooms;
    occluded = 0;
    if (occlusionBuffer != nullptr) AddOccluders(renderers, view, *occlusionBuffer);
    occlusion = occlusionBuffer;
    opaqueCandidates.clear();
    transparentCandidates.clear();
    pending.clear();
    instances.clear();
    opaque.clear();
    transparent.clear();
    for (size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer& r = *renderers[i];
        if (!r.material) continue;
        const Material& m = *r.material;
        Consider(r, view, static_cast<uint32_t>(i), m.color, m.unlit, m.emission);
    }
    shadingRooms = nullptr;
    occlusion = nullptr;
    // By class (plain first), then whole objects before faces, then mesh and faces; within a
    // batch nearest first: what a near
    // object covers then fails the depth test before it is shaded, which a software rasteriser
    // feels as much as the shading itself.
    std::sort(opaqueCandidates.begin(), opaqueCandidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.shadingKey != b.shadingKey) return a.shadingKey < b.shadingKey;
        // Faces of objects that straddle a room's edge (walls, floors, ceilings: the room's shell)
        // after whole objects, which mostly stand in front of them.
        if ((a.indexCount != 0) != (b.indexCount != 0)) return a.indexCount == 0;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    std::sort(transparentCandidates.begin(), transparentCandidates.end(),
              [](const Candidate& a, const Candidate& b) {
                  return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
              });
    Emit(opaqueCandidates, opaque, instancing);
    Emit(transparentCandidates, transparent, instancing);
}

void DrawList::AddBounds(const MeshRenderer& renderer, const RenderView& view) {
    const Matrix4 mvp = view.viewProjection * renderer.GetTransform().LocalToWorldMatrix();
    const Vector3 lo = renderer.mesh->BoundsMin(), hi = renderer.mesh->BoundsMax();
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        float clip[4];
        mvp.MultiplyPoint4(p, clip);
        if (clip[3] < kMinClipW) {
            bounds = {-1.0f, -1.0f, 1.0f, 1.0f};
            return;
        }
        const float x = math::Clamp(clip[0] / clip[3], -1.0f, 1.0f);
        const float y = math::Clamp(clip[1] / clip[3], -1.0f, 1.0f);
        bounds.minX = std::min(bounds.minX, x);
        bounds.maxX = std::max(bounds.maxX, x);
        bounds.minY = std::min(bounds.minY, y);
        bounds.maxY = std::max(bounds.maxY, y);
    }
}

void DrawList::BuildOutlines(const std::vector<Outline*>& outlines, const RenderView& view) {
    frustum = Frustum::FromMatrix(view.viewProjection);
    opaqueCandidates.clear();
    transparentCandidates.clear();
    pending.clear();
    instances.clear();
    opaque.clear();
    transparent.clear();
    bounds = ScreenBounds{};
    uint32_t order = 0;
    for (const Outline* outline : outlines) {
        if (!outline->IsActiveAndEnabled()) continue;
        outlineScratch.clear();
        outline->GetGameObject().GetComponentsInChildren<MeshRenderer>(outlineScratch);
        const Color color = outline->color.WithAlpha(1.0f);
        for (const MeshRenderer* r : outlineScratch) {
            if (Consider(*r, view, order++, color, true, Color::Black())) AddBounds(*r, view);
        }
    }
    std::sort(opaqueCandidates.begin(), opaqueCandidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.meshId != b.meshId ? a.meshId < b.meshId : a.order < b.order;
    });
    Emit(opaqueCandidates, opaque, true);
}

}  // namespace engine
