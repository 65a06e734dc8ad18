// Window: the desktop window with its OpenGL 3.3 core context, and its events.
//
// Resizable, vsync on, titled "Trattoria"; F11 toggles borderless fullscreen. Each frame the app
// loop calls PumpEvents (input, pause, resize, quit: see window_events.h), steps the world (the
// renderer draws in the render phase) and calls Present. With SDL_VIDEODRIVER=offscreen (EGL, no
// X server) it runs the same and draws the same pixels, which is how screenshots are made on a
// machine without a display.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/window_events.h"

namespace engine {

class World;

class Window {
  public:
    struct Options {
        int width = 1280;  // window size in screen points at open
        int height = 720;
        bool vsync = true;
        bool fullscreen = false;
        std::string title = "Trattoria";
    };

    // Opens the window, makes its context current and sets Screen to the drawable size. Null,
    // with `error` filled when given, without a video driver or OpenGL 3.3.
    static std::unique_ptr<Window> Open(const Options& options, std::string* error = nullptr);
    static std::unique_ptr<Window> Open() { return Open(Options()); }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every event that arrived since the last call.
    void PumpEvents(World& world);
    // Shows the frame the renderer drew.
    void Present();
    // The frame as it stands in the window before Present, as RGB bytes, rows from the top (what
    // the player is about to see; tests hold it against the renderer's capture).
    bool ReadBackBuffer(int& width, int& height, std::vector<uint8_t>& rgb) const;

    bool QuitRequested() const { return events.QuitRequested(); }
    bool IsPaused() const { return events.Paused(); }
    void ToggleFullscreen();
    bool IsFullscreen() const;
    int DrawableWidth() const;
    int DrawableHeight() const;

    // The game's key for an SDL scancode (USB usage numbers); Key::Unknown for keys the game
    // does not use.
    static Key KeyFromScancode(int scancode);

  private:
    Window() = default;
    void UpdateScreenSize();

    void* window = nullptr;   // SDL_Window
    void* context = nullptr;  // SDL_GLContext
    WindowEvents events;
};

}  // namespace engine
