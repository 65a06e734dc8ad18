/*
 * Plays touches by queuing pointer events and stepping the world, so an event takes effect within
 * the call that sent it. Canvas-point calls convert to window pixels and forward to the pixel
 * calls, which go through Push and then Step. Push also keeps the list of fingers that are down,
 * which later drags and releases use as their starting place. The button helpers find a centre
 * with CenterPixels first and send nothing when it fails.
 */
#include "engine/ui/ui_test_driver.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_registry.h"

namespace engine {

UITestDriver::UITestDriver(World& world_) : world(world_) {
    InputSystem::Of(world);
}

void UITestDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// Zero or negative time steps no frames; 0.02 s is 1.2 frames and so steps 2.
void UITestDriver::Advance(float seconds) {
    // A small tolerance so 0.5 s is 30 frames, not 31.
    constexpr float kTolerance = 1e-4f;
    Step(std::max(0, static_cast<int>(std::ceil(seconds / kFrame - kTolerance))));
}

UITestDriver::Finger* UITestDriver::FindFinger(int pointerId) {
    for (Finger& f : fingers) {
        if (f.id == pointerId) return &f;
    }
    return nullptr;
}

void UITestDriver::Push(int pointerId, PointerPhase phase, Vector2 pixels) {
    InputSystem::Of(world).PushPointer({pointerId, phase, pixels});
    Finger* finger = FindFinger(pointerId);
    // The record follows the event: Up forgets the finger, while Down or Move for an unknown id
    // starts one.
    if (phase == PointerPhase::Up) {
        std::erase_if(fingers, [&](const Finger& f) { return f.id == pointerId; });
    } else if (finger) {
        finger->pixels = pixels;
    } else {
        fingers.push_back({pointerId, pixels});
    }
}

void UITestDriver::PressAt(Vector2 canvasPoint, int pointerId) {
    PressAtPixels(Canvas::ReferenceToPixels(canvasPoint), pointerId);
}

void UITestDriver::DragTo(Vector2 canvasPoint, int pointerId, int frames) {
    DragToPixels(Canvas::ReferenceToPixels(canvasPoint), pointerId, frames);
}

void UITestDriver::ReleaseAt(Vector2 canvasPoint, int pointerId) {
    ReleaseAtPixels(Canvas::ReferenceToPixels(canvasPoint), pointerId);
}

void UITestDriver::PressAtPixels(Vector2 pixels, int pointerId) {
    Push(pointerId, PointerPhase::Down, pixels);
    Step();
}

void UITestDriver::DragToPixels(Vector2 pixels, int pointerId, int frames) {
    const Finger* finger = FindFinger(pointerId);
    // Copied before the loop, because each Push overwrites the finger's recorded position. An
    // unknown finger starts at the target, so it doesn't travel.
    const Vector2 from = finger ? finger->pixels : pixels;
    frames = std::max(1, frames);
    // Counting from 1 makes the last fraction exactly 1: from x 0 to 90 in 3 frames gives 30, 60,
    // 90.
    for (int i = 1; i <= frames; ++i) {
        Push(pointerId, PointerPhase::Move,
             Lerp(from, pixels, static_cast<float>(i) / static_cast<float>(frames)));
        Step();
    }
}

void UITestDriver::ReleaseAtPixels(Vector2 pixels, int pointerId) {
    Push(pointerId, PointerPhase::Up, pixels);
    Step();
}

void UITestDriver::Release(int pointerId) {
    // Without a recorded finger nothing is queued and no frame passes.
    if (const Finger* finger = FindFinger(pointerId)) ReleaseAtPixels(finger->pixels, pointerId);
}

bool UITestDriver::CenterPixels(const RectTransform& rect, Vector2& pixels) const {
    // Refresh rather than EnsureFresh, which would skip the pass if one already ran this frame and
    // miss changes made since.
    UIRegistry::Of(world).Refresh();
    if (!rect.IsLaidOut() || !rect.ScreenCenter(pixels)) return false;
    return pixels.x >= 0.0f && pixels.y >= 0.0f && pixels.x <= static_cast<float>(Screen::Width()) &&
           pixels.y <= static_cast<float>(Screen::Height());
}

bool UITestDriver::Click(Button& button, int pointerId) {
    const RectTransform* rect = button.GetComponent<RectTransform>();
    Vector2 pixels;
    if (!rect || !CenterPixels(*rect, pixels)) return false;
    int clicks = 0;
    // Subscribed before the press, so a click on either of the two frames counts.
    Subscription counting = button.onClick.Subscribe([&clicks] { ++clicks; });
    PressAtPixels(pixels, pointerId);
    ReleaseAtPixels(pixels, pointerId);
    return clicks > 0;
}

bool UITestDriver::ClickAt(const RectTransform& rect, int pointerId) {
    Vector2 pixels;
    if (!CenterPixels(rect, pixels)) return false;
    PressAtPixels(pixels, pointerId);
    ReleaseAtPixels(pixels, pointerId);
    return true;
}

bool UITestDriver::Hold(Button& button, int pointerId) {
    const RectTransform* rect = button.GetComponent<RectTransform>();
    Vector2 pixels;
    if (!rect || !CenterPixels(*rect, pixels)) return false;
    // When this returns false after the press, the finger is still down and needs a Release.
    bool pressed = false;
    Subscription watching = button.onPress.Subscribe([&pressed] { pressed = true; });
    PressAtPixels(pixels, pointerId);
    return pressed;
}

bool UITestDriver::SetSlider(Slider& slider, float value) {
    // Sets the slider directly, without pointer routing, so a covering widget doesn't stop it. The
    // frame is stepped even when the value is refused.
    const bool took = slider.SetValueFromDrag(value);
    Step();
    return took;
}

}  // namespace engine
