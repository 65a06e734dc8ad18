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
// Shading: a pixel inside a room takes the room's light, one outside the street's, and fog fades
// what is far. Asking that per pixel is the dearest part of the fragment shader on a software
// rasteriser, and most objects never need it: one wholly inside a room (or wholly outside every
// room), nearer than the fog's start, gets the same pixels from the plain program. So each opaque
// object is classed by its world bounds (ShadingRooms), and an object that straddles a room's edge
// is classed again face by face when its mesh has few faces (a wall's room face is inside, its
// street face outside; only its ends straddle). Batches are grouped by class first, plain first.
//
// Nothing here allocates once the vectors have grown to the scene's size.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/occlusion.h"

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

// How the fragments of a batch are shaded (the renderer has a program for each).
enum class Shading : uint8_t {
    Plain,     // the colour as lit per vertex: no room test, no fog reaches it
    Fogged,    // fogged, on one side of every room's edge
    PerPixel,  // each pixel asks whether it stands in a room, and is fogged
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    uint32_t firstIndex = 0;  // the faces drawn: indices [firstIndex, firstIndex + indexCount)
    uint32_t indexCount = 0;  // 0: the whole mesh
    Shading shading = Shading::PerPixel;
    bool inRoom = false;  // Plain and Fogged: the room's light (else the street's)
};

// The rooms and the fog the classes are worked out from. Boxes are world, metres, the skin
// included; boxes that tile a larger box are merged (MergeRoomBoxes), so the pixel test has fewer.
struct ShadingRooms {
    static constexpr int kMaxBoxes = 4;
    int boxCount = 0;
    Vector3 boxMin[kMaxBoxes], boxMax[kMaxBoxes];
    // Linear fog leaves everything nearer than its start untouched; other modes reach every pixel.
    bool fog = false;
    bool linearFog = false;
    float fogStart = 0.0f;  // metres from the eye

    // Merges boxes whose union is itself a box (the same extent on two axes, touching or
    // overlapping on the third) and drops boxes inside another, until none merge: the same points
    // are inside, tested with fewer boxes.
    void MergeRoomBoxes();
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
    // Without `rooms` every opaque batch is PerPixel.
    // With `occlusion` the renderers marked as occluders are drawn into it first and whatever they
    // certainly hide is left out (see occlusion.h: the same pixels either way).
    void Build(const std::vector<MeshRenderer*>& renderers, const RenderView& view, bool instancing = true,
               const ShadingRooms* rooms = nullptr, OcclusionBuffer* occlusion = nullptr);
    // Renderers, and faces of split renderers, the last Build left out as hidden behind occluders.
    int Occluded() const { return occluded; }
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
        uint32_t firstIndex = 0, indexCount = 0;
        uint8_t shadingKey = kPerPixelKey;  // Shading * 2 + inRoom: the sort's first key
    };
    static constexpr uint8_t kPerPixelKey = static_cast<uint8_t>(Shading::PerPixel) * 2;
    // The class of world box [lo, hi] at `distance` metres (its farthest point) from the eye.
    static uint8_t Classify(const ShadingRooms& rooms, Vector3 lo, Vector3 hi, float distance);
    void ClassifyOpaque(const Candidate& whole, const Matrix4& model, const RenderView& view,
                        const ShadingRooms& rooms);
    bool Consider(const MeshRenderer& renderer, const RenderView& view, uint32_t order, Color color,
                  bool unlit, Color emission);
    void Emit(std::vector<Candidate>& list, std::vector<DrawBatch>& out, bool merge);
    void AddBounds(const MeshRenderer& renderer, const RenderView& view);

    void AddOccluders(const std::vector<MeshRenderer*>& renderers, const RenderView& view,
                      OcclusionBuffer& buffer) const;
    // Whether the mesh placed by `model` (its bounds' centre at `centre`) may meet the view volume.
    bool InView(const Mesh& mesh, const Matrix4& model, Vector3 centre) const;

    Frustum frustum;
    const ShadingRooms* shadingRooms = nullptr;  // during Build only
    const OcclusionBuffer* occlusion = nullptr;  // during Build only
    int occluded = 0;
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
