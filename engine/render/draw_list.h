// DrawList: what one frame draws, worked out on the CPU (no GL here, so it is unit-tested alone).
//
// Rationale: the renderer draws each mesh once per frame however many objects use it. Visible
// opaque renderers are grouped by mesh into batches, nearest first inside a batch (so the depth
// test spares the shading of what they hide); every object becomes one instance record
// (model and normal matrices, colour, emission) in a single array, and a batch is a range of it,
// drawn with one instanced call. Colour travels with the instance, so objects of one mesh with
// different materials still share a batch. Transparent renderers are sorted farthest first (by
// depth along the view direction) and only neighbours of the same mesh are merged, which keeps
// the back-to-front order exact. Ties keep the registry order, so frames repeat exactly.
//
// Nothing here allocates once the vectors have grown to the scene's size.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;
class Outline;

// The eye a frame is drawn from.
struct RenderView {
    Matrix4 view;  // world to the renderer's right-handed view space
    Matrix4 projection;
    Matrix4 viewProjection;  // projection * view
    Vector3 position;        // world
    Vector3 forward;         // world, unit
    Vector3 right;           // world, unit: camera-facing quads span right and up
    Vector3 up;
    uint32_t cullingMask = 0xFFFFFFFFu;

    static RenderView FromCamera(const Camera& camera);
};

// The six planes of a view volume, each (a, b, c, d) with a x + b y + c z + d >= 0 inside.
struct Frustum {
    float planes[6][4] = {};
    static Frustum FromMatrix(const Matrix4& viewProjection);
    bool IntersectsSphere(Vector3 centre, float radius) const;
};

// One object's per-instance record, laid out as the shaders read it (std140-free: plain floats).
struct InstanceData {
    float model[16];         // column-major local to world
    float normalMatrix[12];  // three columns of the inverse transpose, each padded to 4 floats
    float color[4];
    float emission[4];  // rgb added after lighting; a = 1 for unlit
};
static_assert(sizeof(InstanceData) == 36 * sizeof(float));

struct DrawBatch {
    const Mesh* mesh = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

// Screen area in normalised device coordinates (-1..1), for scissoring full-screen passes.
struct ScreenBounds {
    float minX = 1.0f, minY = 1.0f, maxX = -1.0f, maxY = -1.0f;
    bool IsEmpty() const { return minX > maxX || minY > maxY; }
};

class DrawList {
  public:
    // Gathers the visible renderers. With `instancing` off every object is its own batch (the
    // benchmark's comparison).
    void Build(const std::vector<MeshRenderer*>& renderers, const RenderView& view, bool instancing = true);
    // Gathers the renderers the enabled outlines cover, each instance coloured by its outline
    // (opaque), grouped by mesh, and the screen area they cover. Frustum-culled like Build.
    void BuildOutlines(const std::vector<Outline*>& outlines, const RenderView& view);

    // All instance records: the opaque batches' first, then the transparent ones'.
    const std::vector<InstanceData>& Instances() const { return instances; }
    const std::vector<DrawBatch>& Opaque() const { return opaque; }
    const std::vector<DrawBatch>& Transparent() const { return transparent; }
    // After BuildOutlines: the screen area of the outlined silhouettes (before widening by the
    // outline). The whole screen when one of them reaches behind the eye.
    const ScreenBounds& Bounds() const { return bounds; }

    // Fills one record; false when the matrix cannot be inverted (a zero scale: nothing to draw).
    static bool MakeInstance(const Matrix4& model, Color color, Color emission, bool unlit,
                             InstanceData& out);

  private:
    struct Candidate {
        const Mesh* mesh;
        uint64_t meshId;
        float depth;       // along the view direction, metres
        uint32_t order;    // registry order: the tie-break
        uint32_t scratch;  // index into `pending`
    };
    bool Consider(const MeshRenderer& renderer, const RenderView& view, uint32_t order, Color color,
                  bool unlit, Color emission);
    void Emit(std::vector<Candidate>& list, std::vector<DrawBatch>& out, bool merge);
    void AddBounds(const MeshRenderer& renderer, const RenderView& view);

    Frustum frustum;
    std::vector<Candidate> opaqueCandidates;
    std::vector<Candidate> transparentCandidates;
    std::vector<InstanceData> pending;
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;
    std::vector<MeshRenderer*> outlineScratch;
    ScreenBounds bounds;
};

}  // namespace engine
