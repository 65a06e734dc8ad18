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

// ---------------------------------------------------------------- DrawList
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

bool DrawList::Consider(const MeshRenderer& renderer, const RenderView& view, uint32_t order, Color color,
                        bool unlit, Color emission) {
    if (!renderer.IsActiveAndEnabled() || !renderer.mesh || !renderer.material) return false;
    const Mesh& mesh = *renderer.mesh;
    if (mesh.Indices().empty()) return false;
    const int layer = renderer.GetGameObject().Layer();
    if (((view.cullingMask >> layer) & 1u) == 0) return false;

    const Matrix4 model = renderer.GetTransform().LocalToWorldMatrix();
    const Vector3 centre = model.MultiplyPoint((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f);
    const float scale =
        std::max({Column(model, 0).Length(), Column(model, 1).Length(), Column(model, 2).Length()});
    const float radius = ((mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f).Length() * scale;
    if (!frustum.IntersectsSphere(centre, radius)) return false;

    InstanceData data;
    if (!MakeInstance(model, color, emission, unlit, data)) return false;
    Candidate c{&mesh, mesh.Id(), Dot(centre - view.position, view.forward), order,
                static_cast<uint32_t>(pending.size())};
    pending.push_back(data);
    (color.a < 1.0f ? transparentCandidates : opaqueCandidates).push_back(c);
    return true;
}

void DrawList::Emit(std::vector<Candidate>& list, std::vector<DrawBatch>& out, bool merge) {
    for (const Candidate& c : list) {
        if (merge && !out.empty() && out.back().mesh == c.mesh &&
            out.back().firstInstance + out.back().instanceCount == instances.size()) {
            ++out.back().instanceCount;
        } else {
            out.push_back({c.mesh, static_cast<uint32_t>(instances.size()), 1});
        }
        instances.push_back(pending[c.scratch]);
    }
}

void DrawList::Build(const std::vector<MeshRenderer*>& renderers, const RenderView& view, bool instancing) {
    frustum = Frustum::FromMatrix(view.viewProjection);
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
    // Within a batch, nearest first: what a near object covers then fails the depth test before
    // it is shaded, which a software rasteriser feels as much as the shading itself.
    std::sort(opaqueCandidates.begin(), opaqueCandidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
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
