// WindowEvents: turns the window's events into the game's input and app notices.
//
// The window hands it events already stripped of SDL types (see Window::PumpEvents); the rules
// live here so they can be tested without a window:
//   - the mouse is pointer 0, its left button only; moves count while the button is held (a move
//     of a finger that is not down would read as a press); mouse events SDL makes up from touches
//     are dropped, the touches themselves arrive as fingers;
//   - each finger is pointer 1, 2, ... for as long as it is down: the lowest free id when it lands;
//   - positions are window pixels of the drawable (HiDPI-correct), origin top left;
//   - focus lost or minimised pauses the app, focus back and restored resumes it, each change
//     sent once; a close asks the app loop to quit;
//   - resizes set Screen to the drawable size; F11 toggles fullscreen and is not passed on.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class World;

class WindowEvents {
  public:
    struct Event {
        enum class Kind : uint8_t {
            Quit,
            FocusLost,
            FocusGained,
            Minimized,
            Restored,
            Resized,
            MouseDown,
            MouseMove,
            MouseUp,
            FingerDown,
            FingerMove,
            FingerUp,
            KeyDown,
            KeyUp,
        };
        Kind kind = Kind::Quit;
        Vector2 pixels;          // mouse and fingers: drawable pixels, origin top left
        int64_t finger = 0;      // the platform's id of a finger
        bool fromTouch = false;  // a mouse event made up from a touch
        bool leftButton = true;  // mouse buttons: whether it is the left one
        Key key = Key::Unknown;
        bool repeat = false;        // a key held down repeating
        int width = 0, height = 0;  // Resized: the drawable size in pixels
    };

    // What the event asks of the window itself.
    enum class Action : uint8_t { None, ToggleFullscreen };

    Action Handle(const Event& event, World& world);

    bool QuitRequested() const { return quitRequested; }
    bool Paused() const { return paused; }
    int FingersDown() const { return static_cast<int>(fingers.size()); }

  private:
    void UpdatePause(World& world);
    int PointerOf(int64_t finger) const;

    bool quitRequested = false;
    bool focused = true;
    bool minimized = false;
    bool paused = false;
    bool mouseDown = false;
    std::vector<std::pair<int64_t, int>> fingers;  // platform finger id -> pointer id
};

}  // namespace engine
