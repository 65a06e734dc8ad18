// Input: fingers, the mouse (finger 0) and keys, queued by the window or by scripted play and
// handed to the game in the input phase of the next frame.
//
// Positions are window pixels with the origin at the top left. The UI routes pointer events to
// widgets and colliders; game code reads keys here.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

enum class PointerPhase : uint8_t { Down, Move, Up };

struct PointerInput {
    int id = 0;  // 0 = the mouse or the first finger
    PointerPhase phase = PointerPhase::Down;
    Vector2 pixels;  // window pixels, origin top left
};

enum class Key : uint8_t {
    Unknown,
    W,
    A,
    S,
    D,
    Q,
    E,
    R,
    F,
    G,
    T,
    P,
    M,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Shift,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    C,
    Count
};

const char* KeyName(Key key);
// "W", "Up", "F11", "Escape", ...; Key::Unknown for a name it does not know.
Key KeyFromName(const char* name);

struct KeyInput {
    Key key = Key::Unknown;
    bool down = true;
};

// Stepped first in the input phase: moves what was queued since the last frame into this frame.
class InputSystem : public System {
  public:
    static constexpr int kOrder = -100;
    int Order() const override { return kOrder; }
    void OnPhase(FramePhase phase) override;

    static InputSystem& Of(World& world);

    void PushPointer(const PointerInput& e) { queuedPointers.push_back(e); }
    void PushKey(Key key, bool down) { queuedKeys.push_back({key, down}); }

    // This frame's pointer events, in the order they happened.
    const std::vector<PointerInput>& Pointers() const { return framePointers; }
    const std::vector<KeyInput>& Keys() const { return frameKeys; }
    bool GetKey(Key key) const { return held[static_cast<size_t>(key)]; }
    bool GetKeyDown(Key key) const { return pressed[static_cast<size_t>(key)]; }
    bool GetKeyUp(Key key) const { return released[static_cast<size_t>(key)]; }
    // Fingers now down, with their last position.
    bool IsPointerDown(int id) const;
    Vector2 PointerPosition(int id) const;

  private:
    std::vector<PointerInput> queuedPointers;
    std::vector<PointerInput> framePointers;
    std::vector<KeyInput> queuedKeys;
    std::vector<KeyInput> frameKeys;
    bool held[static_cast<size_t>(Key::Count)] = {};
    bool pressed[static_cast<size_t>(Key::Count)] = {};
    bool released[static_cast<size_t>(Key::Count)] = {};
    struct Finger {
        int id;
        Vector2 pixels;
    };
    std::vector<Finger> fingers;
};

// Shortcuts on the current world.
class Input {
  public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
};

}  // namespace engine
