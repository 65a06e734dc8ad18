// OcclusionBuffer: a coarse depth picture of the big boxes that hide things (walls, floors,
// ceilings), drawn on the CPU each frame before the draw list is built, so that an object wholly
// behind them never reaches the GL. A software rasteriser pays for every hidden pixel it tests and
// for every vertex and triangle it sets up: from the dining room the kitchen, the street and the
// rooms behind cost as much to reject as the room costs to draw.
//
// Conservative both ways, so culling never changes a pixel:
// - a cell is 8 x 8 pixels of the screen; an occluder marks it where one of its faces covers every
//   pixel centre in it, or where faces together do (the seam between two walls, a wall's top
//   edge under the ceiling), with the farthest depth any of those faces has inside the cell;
// - a pixel centre counts as covered only well inside a face (kEdgeMargin), so the GL, which
//   rounds its own way, covers it too;
// - an object is hidden only if every cell its screen box touches holds an occluder strictly
//   nearer than the object's nearest corner, both taken over its part inside the view volume
//   (a box that touches the near plane inside the view is always shown).
// Only faces turned towards the eye occlude (the GL culls the others: from inside a box the world
// outside it shows). Depth is normalised device z, which is affine across a flat face's image for
// perspective and orthographic views alike.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class OcclusionBuffer {
  public:
    // Pixels a cell spans each way: its pixel centres fit one 64-bit mask.
    static constexpr int kCellPixels = 8;
    // The largest screen side culled for (4096 pixels, 512 cells); a larger one draws everything.
    static constexpr int kMaxCells = 512;

    OcclusionBuffer() { SetViewport(1024, 576); }
    // The screen in pixels, which the cells tile from its lower left corner. Resizes the picture
    // only when the size changes.
    void SetViewport(int pixelsWide, int pixelsHigh);
    int Width() const { return width; }    // cells across
    int Height() const { return height; }  // cells down

    // A new frame: no occluder yet. `eye` is the camera's position (perspective) and `forward` its
    // unit view direction; an orthographic view looks along `forward` from everywhere.
    void Begin(const Matrix4& viewProjection, Vector3 eye, Vector3 forward, bool orthographic);

    // The box [lo, hi] in the object's space, placed by `model`: those of its `faces` (kBox* bits of
    // mesh.h) turned towards the eye occlude.
    void AddBox(const Matrix4& model, Vector3 lo, Vector3 hi, uint8_t faces = kBoxAllFaces);

    // False only when the box [lo, hi] placed by `model` is certainly hidden by what was added.
    bool IsVisible(const Matrix4& model, Vector3 lo, Vector3 hi) const;

    // The screen where the sky may show: rectangles (x0, y0, x1, y1 in normalised device
    // coordinates, a hair wider than their cells) over every cell that no occluder inside the far
    // plane covers; each covered cell's pixels all hold a nearer surface. Returns how many, or -1
    // when more than `capacity` would be needed (draw the whole screen then).
    int OpenRects(float (*rects)[4], int capacity) const;

    int Occluders() const { return occluders; }
    // Cells some occluder covers (for tests and the bench).
    int CoveredCells() const;

  private:
    struct Clip {
        float x, y, z, w;
    };
    void AddFace(const Clip (&corners)[4]);
    // Keeps the part of a convex polygon inside one plane of the view volume (0 near, 1 left,
    // 2 right, 3 bottom, 4 top); `polygon` has room for twice the clipped maximum. Returns the count.
    static int ClipByPlane(Clip* polygon, int count, int plane);
    bool FacesEye(const Vector3 (&world)[8], const int (&face)[4], Vector3 centre) const;
    // Edge functions of a projected convex polygon, positive inside.
    static void EdgeFunctions(const float (*points)[3], int count, float* a, float* b, float* c);
    // The plane z = a x + b y + c through a projected polygon (cells, device z); false edge on.
    static bool DepthPlane(const float (*points)[3], int count, float& a, float& b, float& c);
    // Whether any cell the projected face may cover holds no occluder nearer than the face there.
    bool FaceShows(const float (*points)[3], int count) const;
    // A box whose corners (`world`, and in clip space `corners`) reach behind the near plane.
    bool CrossingBoxShows(const Vector3 (&world)[8], Vector3 centre, const Clip (&corners)[8]) const;
    // A point in front of the eye to cells across and down and normalised device depth.
    void Project(const Clip& c, float (&out)[3]) const;
    void FillPolygon(const float (*points)[3], int count);
    // The pixel centres of cell (i, j) at least kEdgeMargin inside every edge (`m` the margin in
    // each edge function's units).
    static uint64_t CoveredPixels(int i, int j, int count, const float* a, const float* b, const float* c,
                                  const float* m);

    Matrix4 viewProjection = Matrix4::Identity();
    Vector3 eye{};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    bool enabled = true;  // false for a screen too large to cull for
    int occluders = 0;
    bool any = false;  // some cell is covered: otherwise every test passes at once
    int pixelsWide = 0, pixelsHigh = 0;
    int width = 0, height = 0;  // cells
    // Per cell: the nearest occluder depth (normalised device z); above 1 where nothing covers it.
    std::vector<float> depth;
    // Per cell, for faces that each cover only part of it: the pixel centres they cover (bit
    // row * 8 + column, from the cell's lower left; pixels off the screen start covered) and the
    // farthest of their depths there.
    std::vector<uint64_t> partial;
    std::vector<float> partialFar;
    // The pixels of the last column's and the last row's cells beyond the screen's edge.
    uint64_t lastColumnOff = 0, lastRowOff = 0;
};

}  // namespace engine
