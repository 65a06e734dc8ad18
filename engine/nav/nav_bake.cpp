// The bake: floors and obstacles -> Recast heightfield -> polygons -> Detour mesh, query and crowd.
//
// [SECTION] Tuning   [SECTION] Recast   [SECTION] Detour
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/nav/nav_internal.h"

namespace engine {

// Detour widens the type to 64 bits when built with DT_POLYREF64; this stops a build whose setting
// differs from what the code expects.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "the game's Detour uses 32-bit polygon references");

// ---------------------------------------------------------------- [SECTION] Tuning
namespace {
constexpr float kMaxEdgeLength = 12.0f;          // metres; longer polygon edges are split
constexpr float kMaxSimplificationError = 1.3f;  // cells of deviation allowed when outlines are simplified
constexpr float kMergeRegionArea = 4.0f;         // m^2: smaller regions merge into neighbours
// Detour's own limit per polygon; dtCreateNavMeshData refuses more.
constexpr int kVertsPerPolygon = 6;
constexpr float kDetailSampleCells = 6.0f;    // detail mesh sample spacing, in cells
constexpr float kDetailMaxErrorCells = 1.0f;  // detail mesh height error, in cell heights
// Applies to the separate query object only, as the crowd searches with its own. A search that
// runs out of nodes ends with a partial path.
constexpr int kMaxQueryNodes = 2048;          // path search budget per query
// Once all slots are taken, the crowd turns further agents away with index -1.
constexpr int kMaxAgents = 128;               // the crowd's capacity: a full restaurant is a few dozen
constexpr float kMaxAgentRadius = 1.0f;       // metres
constexpr unsigned char kAvoidanceDirections = 5;
constexpr unsigned char kAvoidanceRings = 2;
constexpr unsigned char kAvoidanceRefinements = 2;
// Polygon flags and areas: every polygon needs a non-zero flag or no query filter lets it through.
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned char kGroundArea = 0;

// Recast objects come from its own allocator and must return through the matching free function.
// These deleters let every early return in the bake release what was built so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
}  // namespace

namespace detail {
void NavMeshFree::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavQueryFree::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}
void CrowdFree::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}
// The filter is made with plain new, unlike the Detour objects above, hence plain delete.
void FilterFree::operator()(dtQueryFilter* filter) const {
    delete filter;
}
}  // namespace detail

NavigationSystem::Impl::Impl() {
    // A reservation matching the crowd's capacity, not a limit on the list.
    agents.reserve(kMaxAgents);
}
NavigationSystem::Impl::~Impl() = default;

namespace detail {
// Builds everything into a separate result and leaves the running system alone; Apply puts it in
// place. There are three outcomes: ok with all objects set, not ok with an error text, or not ok
// without one when there is no floor or no polygon came out of it.
BakedMesh BakeMesh(const NavGeometry& g, const NavBakeSettings& s) {
    const auto started = std::chrono::steady_clock::now();
    BakedMesh out;
    const int vertexCount = static_cast<int>(g.vertices.size() / 3);
    const int triangleCount = static_cast<int>(g.triangles.size() / 3);
    if (g.floorTriangles == 0) return out;

    // ------------------------------------------------------------ [SECTION] Recast
    rcContext context(false);
    rcConfig cfg{};
    // Recast counts in cells, so metres are converted here, each rounded to the cautious side:
    // height and radius up, climb down. With cells of 0.25 m both ways, a height of 1.8 gives 7.2,
    // so 8 cells; a radius of 0.3 gives 1.2, so 2; a climb of 0.6 gives 2.4, so 2.
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // Areas are divided by the area of a cell: 4 m^2 at 0.25 m cells is 4 / 0.0625 = 64 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.detailSampleDist = kDetailSampleCells * cfg.cs;
    cfg.detailSampleMaxError = kDetailMaxErrorCells * cfg.ch;
    rcCalcBounds(g.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agents' headroom test.
    cfg.bmax[1] += s.agentHeight;
    // Has to follow the change to bmax above and precede the heightfield, which takes its size
    // from the result.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "could not create the heightfield";
        return out;
    }
    // Floors walk where level enough; obstacles nowhere (their tops would otherwise become islands).
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    // Only the first floorTriangles entries are examined, so floors must come before obstacles in
    // the triangle list. The rest keep RC_NULL_AREA but are still rasterized below, which is how
    // they block the floor.
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, g.vertices.data(), vertexCount,
                            g.triangles.data(), static_cast<int>(g.floorTriangles), areas.data());
    if (!rcRasterizeTriangles(&context, g.vertices.data(), vertexCount, g.triangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb)) {
        out.error = "rasterizing failed";
        return out;
    }
    // Order matters: this first filter makes a low obstacle walkable when its top is within
    // climbing height of the walkable span beneath it. The next two then take away ledges and
    // places without headroom, including any just granted.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    // Each step needs the one before it, and the chain stops at the first failure. Eroding by the
    // agent's radius keeps paths that far from walls, so later searches can treat the agent as a
    // point; regions then grow from the distance field of what is left. The 0 is the border size,
    // as the mesh is a single tile.
    if (!chf || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&context, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&context, *chf) ||
        !rcBuildRegions(&context, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "building regions failed";
        return out;
    }
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, PolyMeshFree> poly(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detailMesh(rcAllocPolyMeshDetail());
    if (!contours || !poly || !detailMesh ||
        !rcBuildContours(&context, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *poly) ||
        !rcBuildPolyMeshDetail(&context, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detailMesh)) {
        out.error = "building polygons failed";
        return out;
    }
    // No polygon is not an error: ok stays false and the error text empty.
    if (poly->npolys == 0) return out;
    for (int i = 0; i < poly->npolys; ++i) {
        // The area has to be read before it is overwritten two lines down. A polygon that is not
        // walkable gets flag 0, which no filter lets through.
        const bool walkable = poly->areas[i] == RC_WALKABLE_AREA;
        poly->flags[i] = walkable ? kWalkFlag : 0;
        poly->areas[i] = kGroundArea;
    }

    // ------------------------------------------------------------ [SECTION] Detour
    dtNavMeshCreateParams params{};
    // These pointers are only borrowed: dtCreateNavMeshData copies the arrays into its own buffer,
    // so the Recast meshes may go when this function returns.
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detailMesh->meshes;
    params.detailVerts = detailMesh->verts;
    params.detailVertsCount = detailMesh->nverts;
    params.detailTris = detailMesh->tris;
    params.detailTriCount = detailMesh->ntris;
    // In metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    std::memcpy(params.bmin, poly->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, poly->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree speeds up finding the polygons near a point.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        out.error = "the mesh has too many vertices for one tile";
        return out;
    }
    std::unique_ptr<dtNavMesh, detail::NavMeshFree> built(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. Until then it is still
    // ours, so the failure branch frees it.
    if (!built || dtStatusFailed(built->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        out.error = "Detour refused the mesh";
        return out;
    }
    // Query and crowd keep pointers to the mesh. Declared after it, they are destroyed before it
    // on an early return.
    std::unique_ptr<dtNavMeshQuery, detail::NavQueryFree> q(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, detail::CrowdFree> c(dtAllocCrowd());
    if (!q || dtStatusFailed(q->init(built.get(), kMaxQueryNodes)) || !c ||
        !c->init(kMaxAgents, kMaxAgentRadius, built.get())) {
        out.error = "could not start the path search";
        return out;
    }
    // Avoidance: adaptive sampling of candidate velocities, 5 directions x 2 rings refined twice
    // (22 samples an agent a step). It dominates a step with a dining room full of customers: 7
    // directions refined 3 times (45 samples) cost twice as much and kept crossing agents no
    // further apart at walking speed; a third ring costs 40 % more again.
    dtObstacleAvoidanceParams avoidance;
    // Starts from Detour's own values and changes only the four fields below.
    std::memcpy(&avoidance, c->getObstacleAvoidanceParams(0), sizeof(avoidance));
    avoidance.velBias = 0.5f;
    // Each refinement tries the centre plus every direction on every ring: 1 + 5 * 2 = 11
    // velocities, and two refinements make 22.
    avoidance.adaptiveDivs = kAvoidanceDirections;
    avoidance.adaptiveRings = kAvoidanceRings;
    avoidance.adaptiveDepth = kAvoidanceRefinements;
    c->setObstacleAvoidanceParams(0, &avoidance);
    // The crowd's filter and the separate one below take the same flag, so agents and direct path
    // queries agree on where one can walk.
    c->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    out.filter.reset(new dtQueryFilter());
    out.filter->setIncludeFlags(kWalkFlag);

    // Moving the owners leaves the objects where they are in memory, so the mesh pointers inside
    // query and crowd remain valid.
    out.mesh = std::move(built);
    out.query = std::move(q);
    out.crowd = std::move(c);
    out.polygons = poly->npolys;
    out.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    out.ok = true;
    return out;
}
}  // namespace detail

// Replaces the current navigation data even when the bake failed, so an outdated mesh does not
// linger. The new crowd starts empty: slots agents held in the old one mean nothing in it, and
// they have to be placed again.
bool NavigationSystem::Impl::Apply(detail::BakedMesh baked) {
    // Users of the mesh go before the mesh itself.
    crowd.reset();
    query.reset();
    mesh.reset();
    filter.reset();
    polygons = 0;
    if (!baked.error.empty()) Log::Error("Navigation bake: " + baked.error);
    // Reached without a logged error when there was simply nothing to walk on.
    if (!baked.ok) return false;
    mesh = std::move(baked.mesh);
    query = std::move(baked.query);
    crowd = std::move(baked.crowd);
    filter = std::move(baked.filter);
    polygons = baked.polygons;
    bakeMilliseconds = baked.milliseconds;
    return true;
}

}  // namespace engine
