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
// How far inside a face (pixels) a pixel centre must lie to count as covered: far beyond the GL's
// own rounding of where an edge falls (1/256 pixel), so no pixel the GL leaves open is counted.
constexpr float kEdgeMargin = 1.0f / 16.0f;
constexpr float kCell = static_cast<float>(OcclusionBuffer::kCellPixels);
// The first and last pixel centre of a cell, in cells from its lower left corner.
constexpr float kFirstCentre = 0.5f / kCell;
constexpr float kLastCentre = (kCell - 0.5f) / kCell;
constexpr uint64_t kAllPixels = ~uint64_t{0};
// A box whose screen box spans this many cells is tested face by face when the quick test finds
// an open cell.
constexpr int kFacesTestedFrom = 16;

// The corners of each face of a box (bit 0: x, bit 1: y, bit 2: z set to hi), in order round it:
// the low and high x faces, then y, then z, as the kBox* face bits of mesh.h run.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

Vector3 Corner(Vector3 lo, Vector3 hi, int bits) {
    return {bits & 1 ? hi.x : lo.x, bits & 2 ? hi.y : lo.y, bits & 4 ? hi.z : lo.z};
}
}  // namespace

void OcclusionBuffer::SetViewport(int pixelsWide_, int pixelsHigh_) {
    if (pixelsWide_ == pixelsWide && pixelsHigh_ == pixelsHigh) return;
    pixelsWide = pixelsWide_;
    pixelsHigh = pixelsHigh_;
    const int across = (std::max(pixelsWide, 1) + kCellPixels - 1) / kCellPixels;
    const int down = (std::max(pixelsHigh, 1) + kCellPixels - 1) / kCellPixels;
    enabled = pixelsWide > 0 && pixelsHigh > 0 && across <= kMaxCells && down <= kMaxCells;
    width = enabled ? across : 1;
    height = enabled ? down : 1;
    const auto cells = static_cast<size_t>(width * height);
    depth.assign(cells, kNothing);
    partial.assign(cells, 0);
    partialFar.assign(cells, -kNothing);
    // The last column and row of cells may reach past the screen: those pixels never need cover.
    auto pastEdge = [](int cell, int pixels) {
        uint64_t bits = 0;  // pixel k of the cell's row (or column) lies past `pixels`
        for (int k = 0; k < kCellPixels; ++k)
            if (cell * kCellPixels + k >= pixels) bits |= uint64_t{1} << k;
        return bits;
    };
    lastColumnOff = pastEdge(width - 1, pixelsWide) * 0x0101010101010101ull;  // the same in every row
    lastRowOff = 0;
    const uint64_t rows = pastEdge(height - 1, pixelsHigh);
    for (int r = 0; r < kCellPixels; ++r)
        if ((rows >> r) & 1u) lastRowOff |= uint64_t{0xFF} << (r * kCellPixels);
}

void OcclusionBuffer::Begin(const Matrix4& viewProjection_, Vector3 eye_, Vector3 forward_,
                            bool orthographic_) {
    viewProjection = viewProjection_;
    eye = eye_;
    forward = forward_;
    orthographic = orthographic_;
    occluders = 0;
    any = false;
    std::fill(depth.begin(), depth.end(), kNothing);
    std::fill(partial.begin(), partial.end(), uint64_t{0});
    for (int j = 0; j < height; ++j) partial[static_cast<size_t>(j * width + width - 1)] |= lastColumnOff;
    for (int i = 0; i < width; ++i) partial[static_cast<size_t>((height - 1) * width + i)] |= lastRowOff;
    std::fill(partialFar.begin(), partialFar.end(), -kNothing);
}

void OcclusionBuffer::AddBox(const Matrix4& model, Vector3 lo, Vector3 hi, uint8_t faces) {
    if (!enabled) return;
    Vector3 world[8];
    for (int i = 0; i < 8; ++i) world[i] = model.MultiplyPoint(Corner(lo, hi, i));
    const Vector3 centre = model.MultiplyPoint((lo + hi) * 0.5f);
    bool added = false;
    for (int f = 0; f < 6; ++f) {
        const auto& face = kFaces[f];
        if ((faces & (1u << f)) == 0) continue;        // not drawn: hides nothing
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

void OcclusionBuffer::Project(const Clip& c, float (&out)[3]) const {
    // To pixels, then to cells: the cells tile the screen's pixels exactly.
    const float inv = 1.0f / c.w;
    out[0] = (c.x * inv + 1.0f) * 0.5f * static_cast<float>(pixelsWide) / kCell;
    out[1] = (c.y * inv + 1.0f) * 0.5f * static_cast<float>(pixelsHigh) / kCell;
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

    // Each edge's margin in its own units (the functions are not normalised).
    float em[kMaxClipped];
    for (int e = 0; e < count; ++e) em[e] = kEdgeMargin / kCell * std::sqrt(ea[e] * ea[e] + eb[e] * eb[e]);

    const int i0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int i1 = std::min(width - 1, static_cast<int>(std::ceil(maxX)) - 1);
    const int j0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int j1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)) - 1);
    for (int j = j0; j <= j1; ++j) {
        const auto y = static_cast<float>(j);
        for (int i = i0; i <= i1; ++i) {
            const auto x = static_cast<float>(i);
            // The farthest the face lies inside the cell: its plane at the cell's far corner, never
            // beyond its farthest corner.
            const float fx = x + (za > 0.0f ? 1.0f : 0.0f);
            const float fy = y + (zb > 0.0f ? 1.0f : 0.0f);
            const float farthest = std::min(za * fx + zb * fy + zc, maxZ);
            const auto at = static_cast<size_t>(j * width + i);
            float& cell = depth[at];
            if (cell <= farthest) continue;  // covered already, and nearer than this face
            bool whole = true;
            for (int e = 0; e < count && whole; ++e) {
                // The cell's pixel centre where the edge function is least.
                const float cx = x + (ea[e] < 0.0f ? kLastCentre : kFirstCentre);
                const float cy = y + (eb[e] < 0.0f ? kLastCentre : kFirstCentre);
                whole = ea[e] * cx + eb[e] * cy + ec[e] >= em[e];
            }
            if (whole) {
                cell = farthest;
                any = true;
                continue;
            }
            // Part of the cell: pooled with the other faces that cover parts of it, it is covered
            // once every pixel centre is, as far back as the farthest of them.
            const uint64_t pixels = CoveredPixels(i, j, count, ea, eb, ec, em);
            if (pixels == 0) continue;
            partial[at] |= pixels;
            partialFar[at] = std::max(partialFar[at], farthest);
            if (partial[at] == kAllPixels && partialFar[at] < cell) {
                cell = partialFar[at];
                any = true;
            }
        }
    }
}

uint64_t OcclusionBuffer::CoveredPixels(int i, int j, int count, const float* a, const float* b,
                                        const float* c, const float* m) {
    // Only the edges that cross the cell need work: one whose least pixel centre is inside passes
    // them all, one whose greatest is outside passes none. Along a row an edge function changes by
    // a / 8 a pixel, so a crossing edge keeps a run of pixels from one end of each row, found by one
    // division.
    const float x0 = static_cast<float>(i) + kFirstCentre, y0 = static_cast<float>(j) + kFirstCentre;
    uint8_t rows[kCellPixels];
    std::fill(rows, rows + kCellPixels, uint8_t{0xFF});
    for (int e = 0; e < count; ++e) {
        const float first = a[e] * x0 + b[e] * y0 + c[e] - m[e];  // at the lower left pixel centre
        const float span = (kLastCentre - kFirstCentre);
        const float least = first + std::min(a[e], 0.0f) * span + std::min(b[e], 0.0f) * span;
        const float most = first + std::max(a[e], 0.0f) * span + std::max(b[e], 0.0f) * span;
        if (least >= 0.0f) continue;
        if (most < 0.0f) return 0;
        const float step = a[e] / kCell, rise = b[e] / kCell;
        for (int r = 0; r < kCellPixels; ++r) {
            const float base = first + rise * static_cast<float>(r);  // the row's first centre
            unsigned keep;
            if (std::fabs(step) < 1e-12f) {
                keep = base >= 0.0f ? 0xFFu : 0u;
            } else {
                // Pixels k with base + step k >= 0.
                const float edge = std::clamp(-base / step, -1.0f, static_cast<float>(kCellPixels + 1));
                if (step > 0.0f) {
                    const int from = static_cast<int>(std::ceil(edge));
                    keep = from <= 0 ? 0xFFu : from >= kCellPixels ? 0u : (0xFFu << from) & 0xFFu;
                } else {
                    const int last = static_cast<int>(std::floor(edge));
                    keep = last < 0                  ? 0u
                           : last >= kCellPixels - 1 ? 0xFFu
                                                     : 0xFFu >> (kCellPixels - 1 - last);
                }
            }
            rows[r] = static_cast<uint8_t>(rows[r] & keep);
        }
    }
    uint64_t mask = 0;
    for (int r = 0; r < kCellPixels; ++r) mask |= static_cast<uint64_t>(rows[r]) << (r * kCellPixels);
    return mask;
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
    const int i1 = std::min(width - 1, static_cast<int>(std::floor(maxX)));
    const int j0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int j1 = std::min(height - 1, static_cast<int>(std::floor(maxY)));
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
            if (depth[static_cast<size_t>(j * width + i)] >= nearest - kDepthMargin) return true;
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
    if (!enabled || !any) return true;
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
    const int i1 = std::min(width - 1, static_cast<int>(std::floor(maxX)));
    const int j0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int j1 = std::min(height - 1, static_cast<int>(std::floor(maxY)));
    if (i0 > i1 || j0 > j1) return true;  // off the screen: the frustum's business, not ours
    bool open = false;
    for (int j = j0; j <= j1 && !open; ++j) {
        for (int i = i0; i <= i1 && !open; ++i)
            open = depth[static_cast<size_t>(j * width + i)] >= minZ - kDepthMargin;
    }
    if (!open) return false;
    // A big box's nearest corner and screen box say little about most of it (a wall seen end on
    // spans the screen and every depth): its faces towards the eye, each at its own depth and
    // over its own cells, say whether any of it shows.
    if ((i1 - i0 + 1) * (j1 - j0 + 1) < kFacesTestedFrom) return true;
    const Vector3 centre = model.MultiplyPoint((lo + hi) * 0.5f);
    bool anyFront = false;
    for (const auto& face : kFaces) {
        if (!FacesEye(world, face, centre)) continue;
        anyFront = true;
        float points[4][3];
        for (int k = 0; k < 4; ++k) Project(corners[face[k]], points[k]);
        if (FaceShows(points, 4)) return true;
    }
    return !anyFront;  // no face towards the eye: a box flat as a sheet, shown
}

int OcclusionBuffer::OpenRects(float (*rects)[4], int capacity) const {
    // Runs of open cells along each row; a run that repeats the one below it exactly grows that
    // rectangle upwards instead of starting a new one.
    struct Run {
        int i0, i1, j0;  // cells [i0, i1) from row j0 up
    };
    if (!enabled) return -1;
    constexpr int kMaxRuns = kMaxCells / 2 + 1;
    Run open[kMaxRuns], next[kMaxRuns];
    int openCount = 0;
    int count = 0;
    auto emit = [&](const Run& r, int j1) {
        if (count >= capacity) {
            count = -1;
            return;
        }
        constexpr float kMargin = 0.01f;  // cells: no pixel centre falls between two rectangles
        const float sx = 2.0f * kCell / static_cast<float>(pixelsWide);
        const float sy = 2.0f * kCell / static_cast<float>(pixelsHigh);
        rects[count][0] = (static_cast<float>(r.i0) - kMargin) * sx - 1.0f;
        rects[count][1] = (static_cast<float>(r.j0) - kMargin) * sy - 1.0f;
        rects[count][2] = (static_cast<float>(r.i1) + kMargin) * sx - 1.0f;
        rects[count][3] = (static_cast<float>(j1) + kMargin) * sy - 1.0f;
        ++count;
    };
    for (int j = 0; j <= height && count >= 0; ++j) {
        int nextCount = 0;
        for (int i = 0; i < width && j < height;) {
            // Open: nothing covers the cell nearer than the far plane (depth 1).
            auto isOpen = [&](int x) { return depth[static_cast<size_t>(j * width + x)] >= 1.0f; };
            if (!isOpen(i)) {
                ++i;
                continue;
            }
            const int i0 = i;
            while (i < width && isOpen(i)) ++i;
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
