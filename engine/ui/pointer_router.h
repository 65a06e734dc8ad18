// UIPointerRouter: hands each pointer event of the frame to a widget or to a collider.
//
// For a finger going down (input phase, after InputSystem):
//   1. the topmost graphic under it that blocks the pointer takes it (screen canvases above world
//      canvases; see canvas.h for the order): the event goes to the nearest object up from that
//      graphic whose components take pointer events, and every such component there gets
//      OnPointerDown. A blocking graphic with no handler above it swallows the finger.
//   2. otherwise Camera::Main()'s ray through the point (Physics::Raycast with the camera's
//      cullingMask, triggers included) picks a collider, and its object's pointer components get
//      OnPointerDown. A world canvas's graphic farther along the ray than that collider loses.
// The finger is then captured: its drags (OnDrag) and its release (OnPointerUp) go to the same
// object, wherever the finger goes. Each pointer id is routed and captured on its own. A press on
// a widget that leaves drags to others (a button) becomes the drag of the ScrollView around it
// once the finger moves kDragThreshold reference pixels. Keys are not routed.
// A layout pass runs before the frame's events are routed, and again before a finger that goes
// down after another event of the same frame (whose handler may have opened or hidden a panel).
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

class UIPointerRouter : public System {
  public:
    static constexpr int kOrder = InputSystem::kOrder + 10;
    // Reference pixels a finger moves before a press on a button becomes a scroll view's drag.
    static constexpr float kDragThreshold = 12.0f;

    static UIPointerRouter& Of(World& world);

    int Order() const override { return kOrder; }
    void OnPhase(FramePhase phase) override;

    // The object a press at this window pixel would reach through the UI (null: none, or a
    // blocking graphic without a handler). Uses this frame's layout pass.
    GameObject* HandlerAt(Vector2 pixels) const;
    // Whether a blocking graphic lies under the pixel.
    bool IsOverUI(Vector2 pixels) const;
    // Whether the finger is down and was caught by the UI (the game's look swipe ignores those).
    bool IsPointerOnUI(int pointerId) const;
    bool IsPointerDown(int pointerId) const { return FindCapture(pointerId) != nullptr; }
    // The object the finger's events go to, or null.
    GameObject* CapturedObject(int pointerId) const;

  private:
    struct Capture {
        int pointerId = 0;
        Ref<GameObject> target;
        bool onUI = false;
        bool handedOver = false;  // already passed to a scroll view
        Vector2 pressPosition;    // reference pixels
        Vector2 pressPixels;
        Vector2 lastPosition;
    };
    void Down(const PointerInput& input);
    void Move(const PointerInput& input);
    void Up(const PointerInput& input);
    void MaybeHandOver(Capture& capture, const PointerEventData& event);
    GameObject* RaycastScene(Vector2 pixels, float& distance) const;
    const Capture* FindCapture(int pointerId) const;
    Capture* FindCapture(int pointerId);
    World& GetWorld() const { return world ? *world : World::Current(); }

    World* world = nullptr;
    std::vector<Capture> captures;
};

}  // namespace engine
