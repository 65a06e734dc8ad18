// Renderer: draws the world through the main camera with OpenGL (3.3 core, inside the ES 3.0
// subset), then the UI. It exists only where a GL context does; headless runs have none and
// everything else (particles included) runs the same without it.
//
// [SECTION] One frame, in order (FramePhase::Render, order 1000)
//   1. target      the window's framebuffer when it has a depth buffer (the window asks for one);
//                  otherwise an offscreen colour + depth target of the screen's size
//                  (Screen::Width/Height)
//   2. clear       to the camera's background colour
//   3. opaque      instanced by mesh, lit by the sun and ambient light, fogged; then the procedural
//                  sky (RenderSettings::skybox) on the pixels they left uncovered. Batches are
//                  grouped by how their pixels are shaded (draw_list.h): the room test and the
//                  fog run only where they can change a pixel
//   4. transparent farthest first, blended, not writing depth
//   5. outlines    a mask of the outlined silhouettes, widened into a ring drawn over the scene
//   6. particles   camera-facing discs, blended
//   7. UI          the ImGui frame the UI module built (order 900), if any
//   8. present     from the offscreen target, copied to the window's framebuffer; drawn into the
//                  window, nothing to do. The frame is then handed to the GL and left to rasterise
//                  (a fence marks its end); with a presenter set (the window's swap), the next
//                  render phase waits for that fence and presents the frame before drawing anew
// Rationale for the frame in flight: a software GL rasterises on its own threads only once a frame
// is handed over, and a swap waits for it; presenting at once would leave the game thread idle for
// the whole raster and the rasteriser idle for the game's whole logic. Presenting at the start of
// the next render phase lets the next frame's logic and UI layout run while this one rasterises,
// with never more than one frame queued (a GPU's driver queues frames in the same way).
// Rationale: under a software GL every full-screen pass costs the rasteriser a pass over a million
// pixels, and the copy was one of the dearest of a frame; so the window takes the frame directly
// and only a capture draws the same frame again into the offscreen target, where it can be read.
// The frame is drawn from game state only (no clock of its own), so the same state gives the same
// pixels run after run. A second system at order 800 prepares the UI's GL backend before the UI
// module begins its ImGui frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Renderer : public System {
  public:
    static constexpr int kOrder = 1000;
    static constexpr int kUiPrepareOrder = 800;

    struct Options {
        bool instancing = true;  // off: one draw call per object (the benchmark's comparison)
        // Off: every opaque pixel asks whether it stands in a room and is fogged, however far it
        // is from a room's edge or from the fog (the comparison of tests and the benchmark).
        bool shadingClasses = true;
        // Off: every renderer in the view volume is drawn, whatever walls stand in front of it
        // (the comparison of tests and the benchmark; the pixels are the same).
        bool occlusion = true;
    };
    // What the last frame cost (benchmarks and tests).
    struct FrameStats {
        int drawCalls = 0;
        long long triangles = 0;
        int instances = 0;  // objects drawn (opaque and transparent)
        int batches = 0;    // mesh draw calls among drawCalls
        int occluders = 0;  // boxes drawn into the occlusion buffer
        int occluded = 0;   // renderers (or faces of them) left out as hidden behind them
        int skyRects = -1;  // rectangles the sky was drawn over; -1 the whole screen
        // With SetCountFragments: the opaque pass's fragments the rasteriser produced (each one
        // interpolated and depth-tested) and those that passed the depth test; -1 not counted (or,
        // for the first, a GL that cannot count them).
        long long opaqueFragments = -1;
        long long opaqueFragmentsPassed = -1;
        long long uiFragments = -1;  // the overlay's, every one blended
        // Milliseconds the frame's render phase waited for the previous frame to finish
        // rasterising before presenting it (0 without a presenter).
        double presentWaitMs = 0.0;
        // Flushes that handed a chunk of the frame to the rasteriser before the frame's end (0
        // while the rasteriser keeps up, and without a presenter).
        int handOvers = 0;
    };

    // Adds the renderer to `world` when a GL 3.3 context is current on this thread and returns it
    // (the one already there, if any). Null, with an error logged, without a usable context.
    static Renderer* Install(World& world, Options options);
    static Renderer* Install(World& world) { return Install(world, Options()); }
    // The world's renderer, or null (headless).
    static Renderer* Of(World& world) { return world.GetSystem<Renderer>(); }

    ~Renderer() override;
    int Order() const override { return kOrder; }
    void OnPhase(FramePhase phase) override;

    // Draws one frame now (the render phase calls this).
    void RenderFrame();
    // The last frame drawn, as RGBA bytes, rows from the top. False before the first frame. A
    // frame drawn into the window is drawn again offscreen for this (the same state, the same
    // pixels), so call it between frames, not from inside one.
    bool CaptureFrame(int& width, int& height, std::vector<uint8_t>& pixels);
    const FrameStats& LastFrame() const;
    void SetInstancing(bool enabled);
    void SetShadingClasses(bool enabled);
    void SetOcclusion(bool enabled);
    // Off: the overlay's flat shapes are drawn through the font atlas like its glyphs (the
    // comparison of tests and the benchmark; the pixels are the same).
    void SetUntexturedUiShapes(bool enabled);
    // Counts the opaque pass's fragments (FrameStats): the fill cost a frame pays, the same on any
    // machine. Each frame then waits for the GL to finish that pass: for benchmarks and tests.
    void SetCountFragments(bool enabled);
    // Blocks until the GL has finished the frame (benchmarks time the real work with it).
    void WaitForGpu();
    // Shows a finished frame (the window's swap). With one set, each frame is presented at the
    // start of the next render phase, once the GL has finished it; without, the caller presents.
    void SetPresenter(std::function<void()> present);
    // Presents the frame still in flight now, if any (the last one before the window goes).
    void PresentPending();

    struct Impl;

  private:
    explicit Renderer(World& world, Options options);
    friend class RendererUiPrepare;
    std::unique_ptr<Impl> impl;
};

// PNG files of frames. EncodePng gives the bytes (deterministic: the same pixels always give the
// same bytes); WritePng writes them atomically (engine/storage/files.h). RGBA, rows from the top.
bool EncodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string& out);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
