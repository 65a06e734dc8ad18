// UI tweens, built on the value tweens of engine/core/tween.h. Each belongs to the widget it
// drives (it dies with it), reads its start value when it begins (after any delay set on the
// handle) and lands exactly on `end`. Durations in seconds of scaled time (SetUnscaled on the
// handle for menus over a paused game).
#pragma once

#include "engine/core/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Alpha of a canvas group, or of an image's or a label's colour, to `end` (0..1).
TweenHandle Fade(CanvasGroup& group, float end, float duration);
TweenHandle Fade(Image& image, float end, float duration);
TweenHandle Fade(Label& label, float end, float duration);
// An image's fill amount to `end` (0..1).
TweenHandle FillAmount(Image& image, float end, float duration);
// A RectTransform's anchoredPosition to `end` (canvas units).
TweenHandle AnchorMove(RectTransform& rect, Vector2 end, float duration);

}  // namespace engine::ui
