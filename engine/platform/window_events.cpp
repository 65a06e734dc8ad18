/*
 * Applies the input and pause rules to one event at a time, with the state between events held in
 * a few flags and the list of fingers that are down. Handle forwards pointer and key changes to
 * the world's InputSystem, sizes to Screen, and focus and minimise changes through UpdatePause to
 * the world. A quit is only remembered for the app loop to poll, and a fullscreen toggle is
 * returned to the caller.
 */
#include "engine/platform/window_events.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/core/world.h"

namespace engine {

// -1 cannot be mistaken for a pointer, as finger ids start at 1 and the mouse is 0.
int WindowEvents::PointerOf(int64_t finger) const {
    for (const auto& f : fingers) {
        if (f.first == finger) return f.second;
    }
    return -1;
}

// Sends a notice only when the combined state flips. Focus lost and then minimised pauses once;
// restoring alone keeps the pause, and the focus coming back ends it.
void WindowEvents::UpdatePause(World& world) {
    const bool nowPaused = !focused || minimized;
    if (nowPaused == paused) return;
    paused = nowPaused;
    world.SendAppPause(paused);
}

WindowEvents::Action WindowEvents::Handle(const Event& e, World& world) {
    using Kind = Event::Kind;
    InputSystem& input = InputSystem::Of(world);
    switch (e.kind) {
        case Kind::Quit:
            quitRequested = true;
            break;
        case Kind::FocusLost:
            focused = false;
            UpdatePause(world);
            break;
        case Kind::FocusGained:
            focused = true;
            UpdatePause(world);
            break;
        case Kind::Minimized:
            minimized = true;
            UpdatePause(world);
            break;
        case Kind::Restored:
            minimized = false;
            UpdatePause(world);
            break;
        case Kind::Resized:
            Screen::SetSize(e.width, e.height);
            break;
        case Kind::MouseDown:
            // While the button is held a second press is dropped, so downs and ups reach the input
            // system in pairs.
            if (e.fromTouch || !e.leftButton || mouseDown) break;
            mouseDown = true;
            input.PushPointer({0, PointerPhase::Down, e.pixels});
            break;
        case Kind::MouseMove:
            if (e.fromTouch || !mouseDown) break;
            input.PushPointer({0, PointerPhase::Move, e.pixels});
            break;
        case Kind::MouseUp:
            if (e.fromTouch || !e.leftButton || !mouseDown) break;
            mouseDown = false;
            input.PushPointer({0, PointerPhase::Up, e.pixels});
            break;
        case Kind::FingerDown: {
            int id = PointerOf(e.finger);
            // A finger that is already tracked keeps its id if it reports down again.
            if (id < 0) {
                id = 1;
                // With ids 1, 2 and 3 down and 2 lifted, the next finger tries 1, finds it taken
                // and gets 2.
                while (std::any_of(fingers.begin(), fingers.end(),
                                   [id](const auto& f) { return f.second == id; }))
                    ++id;
                fingers.emplace_back(e.finger, id);
            }
            input.PushPointer({id, PointerPhase::Down, e.pixels});
            break;
        }
        case Kind::FingerMove:
            if (const int id = PointerOf(e.finger); id >= 0)
                input.PushPointer({id, PointerPhase::Move, e.pixels});
            break;
        case Kind::FingerUp:
            if (const int id = PointerOf(e.finger); id >= 0) {
                input.PushPointer({id, PointerPhase::Up, e.pixels});
                // Frees the id for the next finger, after the up event has gone out under it.
                std::erase_if(fingers, [&](const auto& f) { return f.first == e.finger; });
            }
            break;
        case Kind::KeyDown:
            // Repeats are swallowed, or holding F11 would keep flipping the mode.
            if (e.key == Key::F11) return e.repeat ? Action::None : Action::ToggleFullscreen;
            if (e.key != Key::Unknown && !e.repeat) input.PushKey(e.key, true);
            break;
        case Kind::KeyUp:
            if (e.key != Key::Unknown && e.key != Key::F11) input.PushKey(e.key, false);
            break;
    }
    return Action::None;
}

}  // namespace engine
