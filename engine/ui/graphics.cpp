/*
 * Decides whether a canvas point lands on an image, and measures a label's text.
 */
#include "engine/ui/graphics.h"

#include "engine/ui/rect_transform.h"

namespace engine {

bool Image::HitTest(Vector2 canvasPoint, const UIRect& rect) const {
    if (!rect.Contains(canvasPoint)) return false;
    const Shape s = EffectiveShape();
    if (s != Shape::Circle && s != Shape::Ring) return true;
    // The ellipse inside the rectangle (a ring's hole still counts: it is one button).
    const Vector2 c = rect.Center();
    const float rx = rect.width * 0.5f, ry = rect.height * 0.5f;
    if (rx <= 0.0f || ry <= 0.0f) return false;
    const float dx = (canvasPoint.x - c.x) / rx, dy = (canvasPoint.y - c.y) / ry;
    // Offsets count in half axes: in a 200 by 100 rectangle, 50 right and 25 up gives 0.5, inside;
    // a corner gives 2, outside.
    return dx * dx + dy * dy <= 1.0f;
}

Vector2 Label::MeasuredSize() const {
    float wrapWidth = 0.0f;
    if (wrap) {
        // Without a RectTransform the width stays 0, which means no wrapping.
        if (const RectTransform* rect = GetComponent<RectTransform>()) wrapWidth = rect->Rect().width;
    }
    return ui::MeasureText(text, fontSize, bold, wrapWidth);
}

}  // namespace engine
