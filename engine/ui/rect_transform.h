// RectTransform: where a UI object sits inside its parent's rectangle.
//
// The parent's rectangle, anchors and pivot give the rectangle in canvas units (origin bottom left,
// y up: "move up by 300" is +300 on y):
//   anchor points   parent.min + anchorMin * parent.size, parent.min + anchorMax * parent.size
//   size            (anchor max point - anchor min point) + sizeDelta
//   pivot position  lerp(anchor min point, anchor max point, pivot) + anchoredPosition
//   rect            pivot position - size * pivot, of that size
// offsetMin / offsetMax are the distances of the rectangle's corners from the anchor points.
//
// The layout pass computes the rectangles of every canvas each frame, before pointer routing and
// before drawing (headless too); Rect() and friends read the last pass. The object's Transform adds
// its local scale (x, y) and its turn about z around the pivot, for drawing and for hit tests (a
// punched button grows where it stands); Rect() leaves them out. A world-space canvas's own
// rectangle is centred on its pivot at its object's origin and placed in the scene by its Transform.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class ScrollView;

class RectTransform : public UIBehaviour {
  public:
    RectTransform() : UIBehaviour(Kind::Rect) {}

    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle, 0..1
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};          // fraction of this rectangle
    Vector2 anchoredPosition;           // canvas units from the anchor reference point to the pivot
    Vector2 sizeDelta{100.0f, 100.0f};  // canvas units added to the anchors' span
    // The size a layout group that controls child sizes starts from; negative: the size the object
    // had when a group first drove it.
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // Layout groups leave this child where it is.
    bool ignoreLayout = false;

    Vector2 OffsetMin() const {
        return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
    }
    Vector2 OffsetMax() const {
        return anchoredPosition + Vector2{sizeDelta.x * (1.0f - pivot.x), sizeDelta.y * (1.0f - pivot.y)};
    }
    // Moves one corner and keeps the other.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, `inset` canvas units in from each edge.
    void Stretch(float inset = 0.0f);
    // Anchors and pivot at one point of the parent (0..1 each), at `position` from it, of `size`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    // ---- computed by the last layout pass
    // Canvas units, origin bottom left of the canvas, y up.
    UIRect Rect() const { return rect_; }
    // The same rectangle relative to the pivot (its pivot point is (0, 0)).
    UIRect LocalRect() const;
    Vector2 PivotPosition() const;
    // The anchoredPosition that puts this object's pivot on `point` of its canvas plane (canvas
    // units, as Rect()), from its parent's last layout.
    Vector2 AnchoredPositionFor(Vector2 point) const;
    // Whether the last layout pass reached this object (it is active under an enabled canvas).
    bool IsLaidOut() const;
    // The root canvas the last pass found above this object (null when none).
    Canvas* GetCanvas() const { return canvas_.Get(); }
    // The map from this object's canvas coordinates (Rect()) to its canvas's plane, with the scale
    // and turn of this object's and its ancestors' transforms.
    const Affine2& ToCanvasPlane() const { return toCanvas_; }

    // A window pixel (top left origin) in this rectangle's local space (relative to its pivot, in
    // canvas units before the transform's scale). False when the point does not reach the canvas
    // (a world canvas seen edge on, or behind the camera) or the object was not laid out.
    bool ScreenPointToLocal(Vector2 pixels, Vector2& local) const;
    // Whether a window pixel lies on the rectangle (scale, turn and clipping masks included).
    bool ContainsScreenPoint(Vector2 pixels) const;
    // Corners bottom left, top left, top right, bottom right. World canvases: scene positions;
    // screen canvases: the canvas plane in canvas units, z = 0.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The same corners in window pixels; false when the canvas is behind the camera.
    bool GetScreenCorners(Vector2 corners[4]) const;
    // The centre of the rectangle in window pixels (scripts and the test driver press here).
    bool ScreenCenter(Vector2& pixels) const;

    // Runs the layout pass of the current world now (after building UI in code, before reading rects).
    static void ForceLayout();

  private:
    friend class UIRegistry;
    friend class LayoutGroup;
    friend class HorizontalLayoutGroup;
    friend class GridLayoutGroup;
    friend class ScrollView;

    Vector2 LayoutSize();

    UIRect rect_;
    Affine2 toCanvas_;
    Ref<Canvas> canvas_;
    UIRect clip_;  // canvas plane; valid when clipped_
    bool clipped_ = false;
    uint64_t layoutPass_ = 0;
    Vector2 layoutBase_;  // the size a controlling layout group first found
    bool layoutBaseSet_ = false;
};

namespace ui {
// A new UI object with a RectTransform, as a child of `parent` (null: a root, e.g. a canvas).
RectTransform* CreateUIObject(std::string name, RectTransform* parent = nullptr);
// The object's RectTransform, added when missing.
RectTransform& RectOf(GameObject& object);
}  // namespace ui

}  // namespace engine
