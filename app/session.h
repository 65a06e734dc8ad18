// Session: one run of the game on one data directory, from boot to quit. Scripted play's
// "relaunch" ends a session and starts a new one on the same data. In a window the session steps
// the window too: events before the frame, the picture after it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "options.h"

namespace engine {
class Window;
}

namespace app {

class Session {
  public:
    static constexpr float kFixedFrame = 1.0f / 60.0f;  // seconds: every scripted or headless frame

    // `window` is null headless; it outlives the session.
    Session(Options options_, engine::Window* window_) : options(std::move(options_)), window(window_) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens the data directory and the preference store, builds the world (with the renderer and
    // the sound device in a window) and loads the boot scene. False with `error` filled when the
    // data directory cannot be used.
    bool Start(std::string* error);
    // One frame of `seconds`: window events, the world's frame, the picture.
    void Step(float seconds = kFixedFrame);
    // App quit: every component hears it, the preference store is flushed, the world goes.
    void Quit();
    bool Running() const { return world != nullptr; }
    // The window asked to close.
    bool CloseRequested() const;

    engine::World& GetWorld() { return *world; }
    engine::Window* GetWindow() { return window; }
    // Writes the last drawn frame as a PNG; an empty string on success, else the reason.
    std::string Screenshot(const std::string& path);

  private:
    Options options;
    engine::Window* window = nullptr;
    std::unique_ptr<engine::World> world;
};

}  // namespace app
