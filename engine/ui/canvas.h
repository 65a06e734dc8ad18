// Canvas, CanvasGroup and RectMask: the roots UI is drawn from and the switches of whole subtrees.
//
// A screen canvas covers the window and is scaled from the 1920x1080 reference by the geometric
// mean of the two ratios, scale = exp(lerp(ln(w / 1920), ln(h / 1080), 0.5)); its size in canvas
// units is the window size divided by that scale (1920x1080 on every 16:9 window).
// A world canvas sits in the scene: its RectTransform's size, centred on its pivot, is placed by
// its object's Transform (scale 0.01: 100 canvas units = 1 metre), seen through Camera::Main(), and
// hidden while its pivot is behind the camera.
// Order on screen: world canvases first (by sortOrder, then farther first), then screen canvases by
// sortOrder; ties keep the order the canvases were enabled in; inside a canvas later siblings are on
// top. A canvas under another is part of it unless overrideSorting gives it its own sortOrder.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas : public UIBehaviour {
  public:
    enum class RenderMode : uint8_t { ScreenSpace, WorldSpace };

    Canvas() : UIBehaviour(Kind::Canvas) {}

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortOrder = 0;
    // Nested canvases only: sort by this canvas's own sortOrder (drop-down lists, pop-ups).
    bool overrideSorting = false;
    // Root screen canvases only: a full-screen touch surface (the move and look panels). A press
    // on it goes first to a world canvas's widget that takes the pointer under the same point (a
    // button over a plate), unless the scene hides that widget; a world graphic without a handler
    // (a label, a pop-up) never takes the press from it, so a look swipe may start anywhere.
    bool yieldsToWorldWidgets = false;

    // Adds the world's UI systems (layout, pointer routing, drawing) on first use.
    void OnEnable() override;
    void OnDisable() override;

    bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // The outermost enabled canvas above this one (itself when none).
    Canvas* RootCanvas() const;

    // Pixels per canvas unit on the current window (0.667 at 1280x720).
    static float ScreenScaleFactor();
    // The screen canvas's size in canvas units.
    static Vector2 ScreenCanvasSize();
    // The centre of a box `halfSize` wide either way moved in until the box lies on the screen
    // canvas (canvas units, bottom left origin); a box larger than the screen keeps its low edge on.
    static Vector2 KeepOnScreen(Vector2 centre, Vector2 halfSize);
    // Window pixels (top left origin) <-> the screen canvas's units (bottom left origin).
    static Vector2 PixelsToReference(Vector2 pixels);
    static Vector2 ReferenceToPixels(Vector2 reference);

    // A point of this (root) canvas's plane in window pixels, and its distance in front of the
    // camera (metres for world canvases, 1 for screen canvases). False when it has no camera or the
    // point is behind the near plane.
    bool PlaneToScreen(Vector2 planePoint, Vector2& pixels, float* depth = nullptr) const;
    // Where a window pixel's view ray meets this canvas's plane; `distance` along the ray (world
    // canvases). False when the ray runs along the plane or meets it behind the camera.
    bool ScreenToPlane(Vector2 pixels, Vector2& planePoint, float* distance = nullptr) const;

    uint64_t EnableSequence() const { return enableSequence_; }

  private:
    uint64_t enableSequence_ = 0;
};

// Switches for everything under it: alpha multiplies down the tree; interactable false stops
// every selectable below from reacting (they still block the pointer); blocksRaycasts false lets
// the pointer through to whatever is below, the 3D world included.
class CanvasGroup : public UIBehaviour {
  public:
    CanvasGroup() : UIBehaviour(Kind::Group) {}

    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts fresh instead of multiplying with the groups above.
    bool ignoreParentGroups = false;
};

// Clips its children to its rectangle, for drawing and for the pointer (a scroll view's viewport).
class RectMask : public UIBehaviour {
  public:
    RectMask() : UIBehaviour(Kind::Mask) {}
};

}  // namespace engine
