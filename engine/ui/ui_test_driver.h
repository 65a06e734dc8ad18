// UITestDriver: fingers for tests and scripted play, with no window.
//
// Every action queues pointer input as the window would and steps the world one frame at 1/60 s,
// so the event goes through layout and pointer routing like a real touch: a click aimed at a
// button that something covers lands on the cover. Positions are either screen-canvas points
// (reference pixels, origin bottom left, y up) or window pixels (origin top left).
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {

class UITestDriver {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kDefaultPointer = 0;

    explicit UITestDriver(World& world_);

    // Time.
    void Step(int frames = 1);
    // Whole frames covering `seconds` (rounded up).
    void Advance(float seconds);

    // Fingers by screen-canvas point.
    void PressAt(Vector2 canvasPoint, int pointerId = kDefaultPointer);
    void DragTo(Vector2 canvasPoint, int pointerId = kDefaultPointer, int frames = 1);
    void ReleaseAt(Vector2 canvasPoint, int pointerId = kDefaultPointer);
    // Fingers by window pixel.
    void PressAtPixels(Vector2 pixels, int pointerId = kDefaultPointer);
    // Moves in `frames` even steps from where the finger is, one frame each.
    void DragToPixels(Vector2 pixels, int pointerId = kDefaultPointer, int frames = 1);
    void ReleaseAtPixels(Vector2 pixels, int pointerId = kDefaultPointer);
    // Releases the finger where it is.
    void Release(int pointerId = kDefaultPointer);

    // Press and release at the button's centre through the routing; whether that button clicked.
    // False as well when the button is not laid out (hidden) or its centre is off screen.
    bool Click(Button& button, int pointerId = kDefaultPointer);
    // Clicks whatever is at the centre of `rect` (a toggle, a dropdown, a panel's backdrop).
    bool ClickAt(const RectTransform& rect, int pointerId = kDefaultPointer);
    // Press at the button's centre and keep the finger down; whether the button felt the press.
    bool Hold(Button& button, int pointerId = kDefaultPointer);
    // As a drag to `value` would: false when the slider is not interactable.
    bool SetSlider(Slider& slider, float value);

    // The centre of a laid-out rectangle in window pixels (after a fresh layout pass).
    bool CenterPixels(const RectTransform& rect, Vector2& pixels) const;

  private:
    struct Finger {
        int id;
        Vector2 pixels;
    };
    void Push(int pointerId, PointerPhase phase, Vector2 pixels);
    Finger* FindFinger(int pointerId);
    World& world;
    std::vector<Finger> fingers;
};

}  // namespace engine
