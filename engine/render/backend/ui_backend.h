// The UI's GL side: draws the ImGui frame that the UI module builds. Private to the render backend.
//
// The UI module owns the ImGui context and builds its frame in the render phase (order 900); the
// renderer prepares the GL side before that (order 800, so the font texture exists when the draw
// lists are built) and draws the result after the 3D scene (order 1000).
//
// Rationale for drawing the lists here instead of with a stock backend: under a software rasteriser
// every pixel pays for what its shader asks, and most of the overlay's pixels are flat shapes whose
// vertices all sample the font atlas's white texel. The triangles of a command are split into runs
// in their own order (the overlap of blended shapes is kept exactly): a run of shape triangles is
// drawn by a program that reads no texture, a run of glyphs by the textured one. The white texel
// is 1.0 in every channel, so both give the same pixels.
//
// Rationale for the shutdown hook: the font texture's id lives in the ImGui context, so the tie
// must be undone before that context is destroyed, whichever of the two modules goes first. The
// backend registers a hook on the context's shutdown; if the renderer goes first it undoes the tie
// itself and removes the hook.
#pragma once

#include <cstddef>

#include "engine/render/backend/gl_program.h"

namespace engine::render_backend {

class UiBackend {
  public:
    UiBackend() = default;
    UiBackend(const UiBackend&) = delete;
    UiBackend& operator=(const UiBackend&) = delete;
    ~UiBackend() { Shutdown(); }

    // Order 800: ties the backend to the current ImGui context if needed (programs, buffers, the
    // font texture). Nothing without a context.
    void BeginFrame();
    // Order 1000: draws the context's last rendered frame, if valid. Adds its draw calls and
    // triangles to the counters.
    void Render(int& drawCalls, long long& triangles);
    void Shutdown();
    // The context is being destroyed: forget it (its atlas and the texture id in it go with it).
    void ContextGone();

    // Off: every triangle is drawn by the textured program (the comparison of tests).
    bool untexturedShapes = true;

  private:
    bool Ready();
    bool CreateObjects();
    void DestroyObjects();
    void SetupState(int framebufferWidth, int framebufferHeight, const float* projection) const;

    void* context = nullptr;  // the ImGuiContext the backend was tied to
    unsigned int hookId = 0;
    GlProgram programs[2];  // [0] shapes, no texture read; [1] textured
    int projectionUniform[2] = {-1, -1};
    int textureUniform = -1;
    bool built = false;
    bool failed = false;  // the programs did not build: the UI is not drawn
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    size_t vertexCapacity = 0;  // bytes
    size_t indexCapacity = 0;
    unsigned int fontTexture = 0;
    float whiteU = -1.0f, whiteV = -1.0f;  // the atlas's white texel, as the lists' vertices carry it
};

}  // namespace engine::render_backend
