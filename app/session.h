// Session: one run of the game on one data directory, from boot to quit. Scripted play's
// "relaunch" ends a session and starts a new one on the same data. In a window the session steps
// the window too: events before the frame, the picture after it.
//
// The fingers scripted play puts on the screen and the on-screen buttons it holds belong to the
// running game, not to one command: a `touch` stays down until an `untouch` however many commands
// later. They go with the world, so a relaunch starts with no finger down and no button held.
#pragma once

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_test_driver.h"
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
    // Writes the last drawn frame as a PNG; an empty string on success, else the reason (naming
    // the file).
    std::string Screenshot(const std::string& path);

    // What scripted play holds down, each on a finger of Fingers().
    struct Held {
        bool interact = false;  // the interact button, until `release interact`
        bool touch = false;     // a finger on a scene object, until `untouch`
    };
    // Valid while Running().
    engine::UITestDriver& Fingers() { return *fingers; }
    Held& HeldDown() { return held; }

  private:
    Options options;
    engine::Window* window = nullptr;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::UITestDriver> fingers;  // made with the world, gone before it
    Held held;
};

// "could not write 'PATH': " and the error the writer logged while `writer` listened.
std::string WriteRefusal(const std::string& path, const engine::LogCapture& writer);

}  // namespace app
