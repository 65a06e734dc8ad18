// ScrollView: a horizontal strip whose content slides inside a clipping viewport.
//
// normalizedPosition 0 shows the content's left edge at the viewport's left edge, 1 its right edge
// at the viewport's right edge; content narrower than the viewport stays at 0. A drag moves the
// content with the finger, clamped to those ends (no elastic overshoot). A press on a button inside
// the content that moves further than UIPointerRouter::kDragThreshold becomes this view's drag, so
// lists of buttons scroll under the thumb. The layout pass places the content from the position.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class ScrollView : public UIBehaviour {
  public:
    ScrollView() : UIBehaviour(Kind::Scroll) {}

    Ref<RectTransform> viewport;  // the window onto the content; clips it like a RectMask
    Ref<RectTransform> content;   // a child of the viewport
    Event<float> onValueChanged;  // the new normalised position

    float NormalizedPosition() const { return normalized; }
    // Clamped to 0..1; raises onValueChanged when it changes.
    void SetNormalizedPosition(float value);
    // Stretches the viewport over this view, `left` and `right` canvas units in from its edges.
    void SetViewportOffsets(float left, float right);
    float ViewportLeftOffset() const;
    float ViewportRightOffset() const;
    // How far the content reaches past the viewport, canvas units (>= 0), from the last layout.
    float Overflow() const { return overflow; }
    bool IsDragging() const { return dragPointer >= 0; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

  private:
    friend class UIRegistry;
    // Layout: moves the content (a child of the laid-out viewport `viewportRect`) to the position.
    void PlaceContent(RectTransform& contentRect, const UIRect& viewportRect);
    bool LocalPoint(const PointerEventData& event, float& x) const;

    float normalized = 0.0f;
    float overflow = 0.0f;
    int dragPointer = -1;
    float lastX = 0.0f;  // viewport-local x of the dragging finger
};

}  // namespace engine
