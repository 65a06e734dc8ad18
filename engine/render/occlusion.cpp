#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Above every depth a visible point can have (normalised device z lies in [-1, 1]).
constexpr float kNothing = 2.0f;
// A depth this much nearer than an object's nearest corner counts as in front of it: far below
// the depth one centimetre makes at the far plane, above float noise near 1.
constexpr float kDepthMargin = 1e-6f;
// Faces whose image is thinner than this (cells squared) cover no cell.
constexpr float kMinArea = 1e-4f;
constexpr int kMaxClipped = 8;  // a quad clipped by one plane keeps at most five corners
// A clipped corner this close to the near plane (relative to its w) lies on it.
constexpr float kNearTouch = 1e-5f;

// The corners of each face of a box (bit 0: x, bit 1: y, bit 2: z set to hi), in order round it.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

Vector3 Corner(Vector3 lo, Vector3 hi, int bits) {
    return {bits & 1 ? hi.x : lo.x, bits & 2 ? hi.y : lo.y, bits & 4 ? hi.z : lo.z};
}
}  // namespace

void OcclusionBuffer::Begin(const Matrix4& viewProjection_, Vector3 eye_, Vector3 forward_,
                            bool orthographic_) {
    viewProjection = viewProjection_;
    eye = eye_;
    forward = forward_;
    orthographic = orthographic_;
    occluders = 0;
    any = false;
    depth.fill(kNothing);
}

void OcclusionBuffer::AddBox(const Matrix4& model, Vector3 lo, Vector3 hi) {
    Vector3 world[8];
    for (int i = 0; i < 8; ++i) world[i] = model.MultiplyPoint(Corner(lo, hi, i));
    const Vector3 centre = model.MultiplyPoint((lo + hi) * 0.5f);
    bool added = false;
    for (const auto& face : kFaces) {
        if (!FacesEye(world, face, centre)) continue;  // turned away: culled by the GL, hides nothing
        Clip corners[4];
        for (int k = 0; k < 4; ++k) {
            float c[4];
            viewProjection.MultiplyPoint4(world[face[k]], c);
            corners[k] = {c[0], c[1], c[2], c[3]};
        }
        AddFace(corners);
        added = true;
    }
    if (added) ++occluders;
}

bool OcclusionBuffer::FacesEye(const Vector3 (&world)[8], const int (&face)[4], Vector3 centre) const {
    // The face's own normal, turned outwards: under a sheared transform the way from the box's
    // centre to the face's centre is not it.
    const Vector3 faceCentre = (world[face[0]] + world[face[1]] + world[face[2]] + world[face[3]]) * 0.25f;
    Vector3 normal = Cross(world[face[1]] - world[face[0]], world[face[3]] - world[face[0]]);
    if (Dot(normal, faceCentre - centre) < 0.0f) normal = normal * -1.0f;
    const Vector3 towardsEye = orthographic ? forward * -1.0f : eye - faceCentre;
    return Dot(normal, towardsEye) > 0.0f;
}

void OcclusionBuffer::EdgeFunctions(const float (*p)[3], int count, float* a, float* b, float* c) {
    // e(X, Y) = a X + b Y + c, positive inside whichever way round the polygon runs.
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        area += p[i][0] * p[j][1] - p[j][0] * p[i][1];
    }
    const float side = area > 0.0f ? 1.0f : -1.0f;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        a[i] = -(p[j][1] - p[i][1]) * side;
        b[i] = (p[j][0] - p[i][0]) * side;
        c[i] = -(a[i] * p[i][0] + b[i] * p[i][1]);
    }
}

bool OcclusionBuffer::DepthPlane(const float (*p)[3], int count, float& za, float& zb, float& zc) {
    // Through the widest triangle of the fan from the first corner.
    int best = 1;
    float bestArea = 0.0f;
    for (int k = 1; k + 1 < count; ++k) {
        const float a = std::fabs((p[k][0] - p[0][0]) * (p[k + 1][1] - p[0][1]) -
                                  (p[k + 1][0] - p[0][0]) * (p[k][1] - p[0][1]));
        if (a > bestArea) {
            bestArea = a;
            best = k;
        }
    }
    const float x1 = p[best][0] - p[0][0], y1 = p[best][1] - p[0][1], z1 = p[best][2] - p[0][2];
    const float x2 = p[best + 1][0] - p[0][0], y2 = p[best + 1][1] - p[0][1], z2 = p[best + 1][2] - p[0][2];
    const float det = x1 * y2 - x2 * y1;
    if (std::fabs(det) < kMinArea) return false;
    za = (z1 * y2 - z2 * y1) / det;
    zb = (x1 * z2 - x2 * z1) / det;
    zc = p[0][2] - za * p[0][0] - zb * p[0][1];
    return true;
}

void OcclusionBuffer::Project(const Clip& c, float (&out)[3]) {
    const float inv = 1.0f / c.w;
    out[0] = (c.x * inv + 1.0f) * 0.5f * static_cast<float>(kWidth);
    out[1] = (c.y * inv + 1.0f) * 0.5f * static_cast<float>(kHeight);
    out[2] = c.z * inv;
}

int OcclusionBuffer::ClipByPlane(Clip* polygon, int count, int plane) {
    // Signed distance inside the plane: 0 near (z >= -w), 1 left, 2 right, 3 bottom, 4 top.
    auto inside = [plane](const Clip& c) {
        switch (plane) {
            case 0:
                return c.z + c.w;
            case 1:
                return c.x + c.w;
            case 2:
                return c.w - c.x;
            case 3:
                return c.y + c.w;
            default:
                return c.w - c.y;
        }
    };
    Clip out[kMaxClipped * 2];
    int kept = 0;
    for (int i = 0; i < count && kept + 2 <= kMaxClipped * 2; ++i) {
        const Clip& a = polygon[i];
        const Clip& b = polygon[(i + 1) % count];
        const float da = inside(a), db = inside(b);
        if (da >= 0.0f) out[kept++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            out[kept++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t};
        }
    }
    std::copy(out, out + kept, polygon);
    return kept;
}

void OcclusionBuffer::AddFace(const Clip (&corners)[4]) {
    // Keep the part in front of the near plane (z >= -w), then project to cells.
    Clip kept[kMaxClipped];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Clip& a = corners[i];
        const Clip& b = corners[(i + 1) % 4];
        const float da = a.z + a.w, db = b.z + b.w;
        if (da >= 0.0f) kept[count++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            kept[count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                             a.w + (b.w - a.w) * t};
        }
    }
    if (count < 3) return;
    float points[kMaxClipped][3];
    for (int i = 0; i < count; ++i) {
        if (kept[i].w <= 0.0f) return;  // degenerate: at the eye itself
        Project(kept[i], points[i]);
    }
    FillPolygon(points, count);
}

void OcclusionBuffer::FillPolygon(const float (*p)[3], int count) {
    float area = 0.0f;
    float minX = p[0][0], maxX = p[0][0], minY = p[0][1], maxY = p[0][1], maxZ = p[0][2];
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        area += p[i][0] * p[j][1] - p[j][0] * p[i][1];
        minX = std::min(minX, p[i][0]);
        maxX = std::max(maxX, p[i][0]);
        minY = std::min(minY, p[i][1]);
        maxY = std::max(maxY, p[i][1]);
        maxZ = std::max(maxZ, p[i][2]);
    }
    if (std::fabs(area) < kMinArea) return;
    float ea[kMaxClipped], eb[kMaxClipped], ec[kMaxClipped];
    EdgeFunctions(p, count, ea, eb, ec);
    float za = 0.0f, zb = 0.0f, zc = 0.0f;
    if (!DepthPlane(p, count, za, zb, zc)) return;

    const int i0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int i1 = std::min(kWidth - 1, static_cast<int>(std::ceil(maxX)) - 1);
    const int j0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int j1 = std::min(kHeight - 1, static_cast<int>(std::ceil(maxY)) - 1);
    for (int j = j0; j <= j1; ++j) {
        const auto y = static_cast<float>(j);
        for (int i = i0; i <= i1; ++i) {
            const auto x = static_cast<float>(i);
            bool inside = true;
            for (int e = 0; e < count && inside; ++e) {
                // The cell corner where the edge function is least.
                const float cx = x + (ea[e] < 0.0f ? 1.0f : 0.0f);
                const float cy = y + (eb[e] < 0.0f ? 1.0f : 0.0f);
                inside = ea[e] * cx + eb[e] * cy + ec[e] >= 0.0f;
            }
            if (!inside) continue;
            // The farthest the face lies inside the cell: its plane at the cell's far corner, never
            // beyond its farthest corner.
            const float fx = x + (za > 0.0f ? 1.0f : 0.0f);
            const float fy = y + (zb > 0.0f ? 1.0f : 0.0f);
            const float farthest = std::min(za * fx + zb * fy + zc, maxZ);
            float& cell = depth[static_cast<size_t>(j * kWidth + i)];
            cell = std::min(cell, farthest);
            any = true;
        }
    }
}

bool OcclusionBuffer::FaceShows(const float (*p)[3], int count) const {
    float minX = p[0][0], maxX = p[0][0], minY = p[0][1], maxY = p[0][1], minZ = p[0][2];
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, p[i][0]);
        maxX = std::max(maxX, p[i][0]);
        minY = std::min(minY, p[i][1]);
        maxY = std::max(maxY, p[i][1]);
        minZ = std::min(minZ, p[i][2]);
    }
    float za = 0.0f, zb = 0.0f, zc = 0.0f;
    if (!DepthPlane(p, count, za, zb, zc)) return false;  // edge on: its neighbours show the box
    float ea[kMaxClipped * 2], eb[kMaxClipped * 2], ec[kMaxClipped * 2];
    EdgeFunctions(p, count, ea, eb, ec);
    const int i0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int i1 = std::min(kWidth - 1, static_cast<int>(std::floor(maxX)));
    const int j0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int j1 = std::min(kHeight - 1, static_cast<int>(std::floor(maxY)));
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            // Cells the face cannot reach: wholly outside one of its edges.
            bool reached = true;
            for (int e = 0; e < count && reached; ++e) {
                const float cx = static_cast<float>(i) + (ea[e] > 0.0f ? 1.0f : 0.0f);
                const float cy = static_cast<float>(j) + (eb[e] > 0.0f ? 1.0f : 0.0f);
                reached = ea[e] * cx + eb[e] * cy + ec[e] >= 0.0f;
            }
            if (!reached) continue;
            // The nearest the face can be in the cell: its plane at the cell's near corner, never
            // nearer than its nearest corner.
            const float nx = static_cast<float>(i) + (za < 0.0f ? 1.0f : 0.0f);
            const float ny = static_cast<float>(j) + (zb < 0.0f ? 1.0f : 0.0f);
            const float nearest = std::max(za * nx + zb * ny + zc, minZ);
            if (depth[static_cast<size_t>(j * kWidth + i)] >= nearest - kDepthMargin) return true;
        }
    }
    return false;
}

bool OcclusionBuffer::CrossingBoxShows(const Vector3 (&world)[8], Vector3 centre,
                                       const Clip (&corners)[8]) const {
    // A box reaching behind the eye (a street, a roof, a long wall beside the camera): only its
    // part inside the view volume counts. Where that part touches the near plane nothing can stand
    // in front of it. Otherwise whatever shows of the box shows through a face turned towards the
    // eye, inside the view: the box is hidden when each such face is, cell by cell (one nearest
    // corner for the whole box would lie by the near plane and hide nothing).
    bool anyFront = false;
    for (const auto& face : kFaces) {
        Clip polygon[kMaxClipped * 2];
        int count = 4;
        for (int k = 0; k < 4; ++k) polygon[k] = corners[face[k]];
        for (int plane = 0; plane < 5 && count > 0; ++plane) count = ClipByPlane(polygon, count, plane);
        for (int k = 0; k < count; ++k) {
            if (polygon[k].z + polygon[k].w <= kNearTouch * std::fabs(polygon[k].w)) return true;
        }
        if (!FacesEye(world, face, centre)) continue;
        anyFront = true;
        if (count < 3) continue;
        float points[kMaxClipped * 2][3];
        for (int k = 0; k < count; ++k) {
            Project(polygon[k], points[k]);
        }
        if (FaceShows(points, count)) return true;
    }
    return !anyFront;  // no face towards the eye: it stands inside the box
}

bool OcclusionBuffer::IsVisible(const Matrix4& model, Vector3 lo, Vector3 hi) const {
    if (!any) return true;
    Vector3 world[8];
    Clip corners[8];
    bool crossesNear = false;
    for (int k = 0; k < 8; ++k) {
        world[k] = model.MultiplyPoint(Corner(lo, hi, k));
        float c[4];
        viewProjection.MultiplyPoint4(world[k], c);
        corners[k] = {c[0], c[1], c[2], c[3]};
        crossesNear = crossesNear || c[2] < -c[3];
    }
    if (crossesNear) return CrossingBoxShows(world, model.MultiplyPoint((lo + hi) * 0.5f), corners);
    float p[3];
    Project(corners[0], p);
    float minX = p[0], maxX = p[0], minY = p[1], maxY = p[1], minZ = p[2];
    for (int k = 1; k < 8; ++k) {
        Project(corners[k], p);
        minX = std::min(minX, p[0]);
        maxX = std::max(maxX, p[0]);
        minY = std::min(minY, p[1]);
        maxY = std::max(maxY, p[1]);
        minZ = std::min(minZ, p[2]);
    }
    const int i0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int i1 = std::min(kWidth - 1, static_cast<int>(std::floor(maxX)));
    const int j0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int j1 = std::min(kHeight - 1, static_cast<int>(std::floor(maxY)));
    if (i0 > i1 || j0 > j1) return true;  // off the screen: the frustum's business, not ours
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            if (depth[static_cast<size_t>(j * kWidth + i)] >= minZ - kDepthMargin) return true;
        }
    }
    return false;
}

int OcclusionBuffer::OpenRects(float (*rects)[4], int capacity) const {
    // Runs of open cells along each row; a run that repeats the one below it exactly grows that
    // rectangle upwards instead of starting a new one.
    struct Run {
        int i0, i1, j0;  // cells [i0, i1) from row j0 up
    };
    constexpr int kMaxRuns = kWidth / 2 + 1;
    Run open[kMaxRuns], next[kMaxRuns];
    int openCount = 0;
    int count = 0;
    auto emit = [&](const Run& r, int j1) {
        if (count >= capacity) {
            count = -1;
            return;
        }
        constexpr float kMargin = 0.01f;  // cells: no pixel centre falls between two rectangles
        const float sx = 2.0f / static_cast<float>(kWidth), sy = 2.0f / static_cast<float>(kHeight);
        rects[count][0] = (static_cast<float>(r.i0) - kMargin) * sx - 1.0f;
        rects[count][1] = (static_cast<float>(r.j0) - kMargin) * sy - 1.0f;
        rects[count][2] = (static_cast<float>(r.i1) + kMargin) * sx - 1.0f;
        rects[count][3] = (static_cast<float>(j1) + kMargin) * sy - 1.0f;
        ++count;
    };
    for (int j = 0; j <= kHeight && count >= 0; ++j) {
        int nextCount = 0;
        for (int i = 0; i < kWidth && j < kHeight;) {
            // Open: nothing covers the cell nearer than the far plane (depth 1).
            auto isOpen = [&](int x) { return depth[static_cast<size_t>(j * kWidth + x)] >= 1.0f; };
            if (!isOpen(i)) {
                ++i;
                continue;
            }
            const int i0 = i;
            while (i < kWidth && isOpen(i)) ++i;
            next[nextCount++] = {i0, i, j};
        }
        // Carry on the rectangles whose run repeats; close the others.
        for (int k = 0; k < nextCount; ++k) {
            for (int o = 0; o < openCount; ++o) {
                if (open[o].i0 == next[k].i0 && open[o].i1 == next[k].i1) {
                    next[k].j0 = open[o].j0;
                    open[o].i0 = -1;  // taken
                    break;
                }
            }
        }
        for (int o = 0; o < openCount && count >= 0; ++o)
            if (open[o].i0 >= 0) emit(open[o], j);
        std::copy(next, next + nextCount, open);
        openCount = nextCount;
    }
    return count;
}

int OcclusionBuffer::CoveredCells() const {
    return static_cast<int>(std::count_if(depth.begin(), depth.end(), [](float d) { return d < kNothing; }));
}

}  // namespace engine
