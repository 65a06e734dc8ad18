/*
 * Turns pointer presses, drags and direct calls into a stored number and moves the fill and handle
 * anchors to match. Pointer input passes through DragTo and SetValueFromDrag, which joins the path
 * of the public setters at Set. Reads clamp again, so changed bounds take effect without a new
 * set, and the layout pass then moves the anchors.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float v) const {
    // Bounds may be reversed: with minValue 10 and maxValue 0 the clamp range is still 0 to 10.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = math::Clamp(std::isnan(v) ? lo : v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    return math::InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float t) {
    SetValue(math::Lerp(minValue, maxValue, t));
}

bool Slider::SetValueFromDrag(float v) {
    if (!IsInteractable()) return false;
    SetValue(v);
    return true;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    const bool changed = next != value;
    // Stored first because UpdateVisuals reads it back through Value(); listeners run last and see
    // the new state.
    value = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(next);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::DragTo(const PointerEventData& event) {
    // The fill area (the fill's parent) is the track; without a fill, the slider itself.
    const RectTransform* area = nullptr;
    if (const RectTransform* fill = fillRect.Get()) {
        if (const Transform* parent = fill->GetTransform().Parent()) {
            area = parent->GetGameObject().GetComponent<RectTransform>();
        }
    }
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(event.screenPixels, local)) return;
    const UIRect track = area->LocalRect();
    if (track.width <= 0.0f) return;
    // With track.x -50, width 200 and local.x 100, the fraction is 0.75.
    SetValueFromDrag(math::Lerp(minValue, maxValue, (local.x - track.x) / track.width));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    if (!IsInteractable() || !BeginPress(event.pointerId)) return;
    DragTo(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    // SetValueFromDrag checks IsInteractable again, so disabling the slider mid-press stops
    // further changes.
    if (IsPressedBy(event.pointerId)) DragTo(event);
}

void Slider::OnPointerUp(const PointerEventData& event) {
    EndPress(event.pointerId);
}

}  // namespace engine
