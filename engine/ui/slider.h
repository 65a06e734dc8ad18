// Slider: a value between minValue and maxValue set by dragging along the slider.
//
// The drag runs along the fill area: the parent of fillRect when there is one, else the slider's
// own rectangle. A press jumps the value to the finger, the drag follows it, and the value is
// clamped to [minValue, maxValue] (rounded when wholeNumbers). The slider drives the visuals: the
// fill rectangle's right anchor and the handle's anchors sit at the normalised value.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    // anchors x: 0 .. normalised value
    Ref<RectTransform> handleRect;  // anchors x at the normalised value
    Event<float> onValueChanged;    // the new value, after clamping

    float Value() const { return Clamped(value); }
    // Clamps (and rounds when wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 between minValue and maxValue (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // What a drag to the value `v` does: nothing unless interactable; otherwise as SetValue.
    // Returns whether the slider took it.
    bool SetValueFromDrag(float v);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

  protected:
    bool TakesDrag() const override { return true; }
    void OnLayoutPass() override { UpdateVisuals(); }

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void DragTo(const PointerEventData& event);
    void UpdateVisuals();
    float value = 0.0f;
};

}  // namespace engine
