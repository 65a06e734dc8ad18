/*
 * Turns queued pointer and key events into the state the game reads during one frame. In the input
 * phase OnPhase takes over both queues, then derives key edges, held keys and the list of fingers
 * from them in event order. Whatever is pushed after that waits for the next frame. The static
 * Input calls read the same state from the current world.
 */
#include "engine/input/input.h"

#include <cstring>

namespace engine {

namespace {
const char* const kKeyNames[] = {
    "Unknown", "W",  "A",    "S",    "D",     "Q",     "E",     "R",      "F",   "G",         "T",     "P",
    "M",       "Up", "Down", "Left", "Right", "Space", "Enter", "Escape", "Tab", "Backspace", "Shift", "F1",
    "F2",      "F3", "F4",   "F5",   "F6",    "F7",    "F8",    "F9",     "F10", "F11",       "F12",   "0",
    "1",       "2",  "3",    "4",    "5",     "6",     "7",     "8",      "9",   "C"};
// Checks the number of names only: their order has to follow the enum by hand, since the value is
// the index.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));
}  // namespace

const char* KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? kKeyNames[i] : "Unknown";
}

Key KeyFromName(const char* name) {
    if (!name) return Key::Unknown;
    // Starts at 1 because entry 0 is "Unknown", which the final return covers anyway.
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i) {
        if (strcasecmp(kKeyNames[i], name) == 0) return static_cast<Key>(i);
    }
    if (strcasecmp(name, "Return") == 0) return Key::Enter;
    if (strcasecmp(name, "Esc") == 0) return Key::Escape;
    return Key::Unknown;
}

InputSystem& InputSystem::Of(World& world) {
    return world.GetOrAddSystem<InputSystem>();
}

void InputSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Clearing before the swap hands the queue an empty vector that keeps its capacity, so steady
    // input needs no new allocations.
    framePointers.clear();
    framePointers.swap(queuedPointers);
    frameKeys.clear();
    frameKeys.swap(queuedKeys);
    // Presses and releases last one frame; held carries over.
    std::memset(pressed, 0, sizeof(pressed));
    std::memset(released, 0, sizeof(released));
    for (const KeyInput& k : frameKeys) {
        const auto i = static_cast<size_t>(k.key);
        if (k.down) {
            // A repeated down while the key is held is no new press. Down and up within one frame
            // set both pressed and released and leave held false, so a quick tap is seen by
            // GetKeyDown though GetKey misses it.
            if (!held[i]) pressed[i] = true;
            held[i] = true;
        } else {
            if (held[i]) released[i] = true;
            held[i] = false;
        }
    }
    for (const PointerInput& p : framePointers) {
        auto it = fingers.begin();
        while (it != fingers.end() && it->id != p.id) ++it;
        if (p.phase == PointerPhase::Up) {
            // An Up for an id that is not listed is ignored.
            if (it != fingers.end()) fingers.erase(it);
        } else if (it == fingers.end()) {
            fingers.push_back({p.id, p.pixels});
        } else {
            it->pixels = p.pixels;
        }
    }
}

bool InputSystem::IsPointerDown(int id) const {
    for (const Finger& f : fingers) {
        if (f.id == id) return true;
    }
    return false;
}

Vector2 InputSystem::PointerPosition(int id) const {
    for (const Finger& f : fingers) {
        if (f.id == id) return f.pixels;
    }
    // Same result as a finger at the default position; IsPointerDown tells them apart.
    return {};
}

bool Input::GetKey(Key key) {
    return InputSystem::Of(World::Current()).GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return InputSystem::Of(World::Current()).GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return InputSystem::Of(World::Current()).GetKeyUp(key);
}

}  // namespace engine
