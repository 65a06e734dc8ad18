// The UI's GL side: draws the ImGui frame that the UI module builds. Private to the render backend.
//
// The UI module owns the ImGui context and builds its frame in the render phase (order 900); the
// renderer prepares the GL backend before that (order 800, so the font texture exists when the
// draw lists are built) and draws the result after the 3D scene (order 1000).
//
// Rationale for the shutdown hook: the GL backend keeps its state inside the ImGui context, so it
// must be shut down before that context is destroyed, whichever of the two modules goes first. The
// backend registers a hook on the context's shutdown; if the renderer goes first it shuts the
// backend down itself and removes the hook.
#pragma once

namespace engine::render_backend {

class UiBackend {
  public:
    UiBackend() = default;
    UiBackend(const UiBackend&) = delete;
    UiBackend& operator=(const UiBackend&) = delete;
    ~UiBackend() { Shutdown(); }

    // Order 800: initialises the GL backend for the current ImGui context if needed and starts its
    // frame. Nothing without a context.
    void BeginFrame();
    // Order 1000: draws the context's last rendered frame, if valid. Adds its draw commands and
    // triangles to the counters.
    void Render(int& drawCalls, long long& triangles);
    void Shutdown();

  private:
    bool Ready();
    void* context = nullptr;  // the ImGuiContext the backend was initialised on
    unsigned int hookId = 0;
};

}  // namespace engine::render_backend
