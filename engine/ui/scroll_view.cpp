/*
 * Turns a finger's sideways travel into a position from 0 to 1, and that position into a shift of
 * the content. One pointer owns the drag from its press to its release. OnDrag divides by the
 * overflow PlaceContent last measured, and the content itself moves only when PlaceContent runs
 * again.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine {

void ScrollView::SetNormalizedPosition(float value) {
    const float next = math::Clamp01(value);
    if (next == normalized) return;
    normalized = next;
    onValueChanged.Raise(next);
}

void ScrollView::SetViewportOffsets(float left, float right) {
    RectTransform* v = viewport.Get();
    if (!v) return;
    v->anchorMin.x = 0.0f;
    v->anchorMax.x = 1.0f;
    v->SetOffsetMin({left, v->OffsetMin().y});
    v->SetOffsetMax({-right, v->OffsetMax().y});
}

float ScrollView::ViewportLeftOffset() const {
    const RectTransform* v = viewport.Get();
    return v ? v->OffsetMin().x : 0.0f;
}

float ScrollView::ViewportRightOffset() const {
    const RectTransform* v = viewport.Get();
    return v ? -v->OffsetMax().x : 0.0f;
}

void ScrollView::PlaceContent(RectTransform& contentRect, const UIRect& viewportRect) {
    overflow = std::max(0.0f, contentRect.rect_.width - viewportRect.width);
    const float shown = overflow > 0.0f ? normalized : 0.0f;
    // A viewport 300 wide at x 0 and content 500 wide overflow by 200, so position 0.5 puts the
    // content's left edge at -100.
    const float shift = (viewportRect.x - shown * overflow) - contentRect.rect_.x;
    contentRect.anchoredPosition.x += shift;
    // rect_ moves together with anchoredPosition so that the current pass already sees the shifted
    // rectangle.
    contentRect.rect_.x += shift;
}

bool ScrollView::LocalPoint(const PointerEventData& event, float& x) const {
    const RectTransform* v = viewport.Get();
    if (!v) v = GetComponent<RectTransform>();
    Vector2 local;
    if (!v || !v->ScreenPointToLocal(event.screenPixels, local)) return false;
    x = local.x;
    return true;
}

void ScrollView::OnPointerDown(const PointerEventData& event) {
    float x = 0.0f;
    // A second finger is ignored while the first one holds the drag.
    if (dragPointer >= 0 || !LocalPoint(event, x)) return;
    dragPointer = event.pointerId;
    lastX = x;
}

void ScrollView::OnDrag(const PointerEventData& event) {
    float x = 0.0f;
    if (event.pointerId != dragPointer || !LocalPoint(event, x)) return;
    const float moved = x - lastX;
    // Updated even without overflow, so the content does not jump if it outgrows the viewport
    // during the drag.
    lastX = x;
    if (overflow <= 0.0f) return;
    // The content follows the finger: moving it left by the whole overflow shows its right end.
    SetNormalizedPosition(normalized - moved / overflow);
}

void ScrollView::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId == dragPointer) dragPointer = -1;
}

}  // namespace engine
