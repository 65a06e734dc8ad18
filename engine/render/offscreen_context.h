// OffscreenContext: an OpenGL 3.3 core context without a visible window, for screenshot tests,
// benchmarks and tools. The game's window lives in engine/platform.
//
// With no display (no DISPLAY or WAYLAND_DISPLAY) and no video driver chosen, it picks SDL's
// "offscreen" driver (EGL), which needs no X server and draws the same pixels run after run.
#pragma once

#include <memory>
#include <string>

namespace engine {

class OffscreenContext {
  public:
    // Makes the context current and sets Screen to width x height pixels. Null, with `error` filled
    // when given, when there is no video driver or no GL 3.3.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // Makes this context current on the calling thread again.
    void MakeCurrent();

  private:
    OffscreenContext() = default;
    void* window = nullptr;   // SDL_Window
    void* context = nullptr;  // SDL_GLContext
    int width = 0;
    int height = 0;
};

}  // namespace engine
