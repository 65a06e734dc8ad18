/*
 * Drives widget fields with a 0..1 value tween whose callback blends from a start value to `end`.
 * The float tweens share FloatTween and differ only in the getter and setter they pass; AnchorMove
 * does the same for a two-part position.
 */
#include "engine/ui/ui_tweens.h"

#include <cmath>

namespace engine::ui {
namespace {

// A 0..1 tween that reads the start value on its first step (after any delay) and lands on `end`.
template <typename T, typename Get, typename Set>
TweenHandle FloatTween(T& target, float end, float duration, Get get, Set set) {
    // The callback looks the widget up through this on each step and does nothing once it is gone.
    Ref<T> ref = &target;
    return tween::Float(Ref<Object>(&target), 0.0f, 1.0f, duration,
                        [ref, end, get, set, start = NAN](float t) mutable {
                            T* object = ref.Get();
                            if (!object) return;
                            // NaN marks a start not read yet, so changes made to the widget before
                            // the first step count. From 0.2 to 1, t = 0.5 sets 0.6; a t below 0
                            // goes past the start, while 1 or more gives exactly `end`.
                            if (std::isnan(start)) start = get(*object);
                            set(*object, t >= 1.0f ? end : math::LerpUnclamped(start, end, t));
                        });
}

}  // namespace

TweenHandle Fade(CanvasGroup& group, float end, float duration) {
    return FloatTween(
        group, end, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; });
}

TweenHandle Fade(Image& image, float end, float duration) {
    // Writes only the alpha channel, leaving the red, green and blue free to change meanwhile.
    return FloatTween(
        image, end, duration, [](Image& i) { return i.color.a; }, [](Image& i, float v) { i.color.a = v; });
}

TweenHandle Fade(Label& label, float end, float duration) {
    return FloatTween(
        label, end, duration, [](Label& l) { return l.color.a; }, [](Label& l, float v) { l.color.a = v; });
}

TweenHandle FillAmount(Image& image, float end, float duration) {
    return FloatTween(
        image, end, duration, [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.fillAmount = v; });
}

TweenHandle AnchorMove(RectTransform& rect, Vector2 end, float duration) {
    Ref<RectTransform> ref = &rect;
    return tween::Float(Ref<Object>(&rect), 0.0f, 1.0f, duration,
                        [ref, end, start = Vector2{NAN, NAN}](float t) mutable {
                            RectTransform* r = ref.Get();
                            if (!r) return;
                            // Testing x is enough, since both parts are read together. From (0, 0)
                            // to (100, 40), t = 0.25 gives (25, 10).
                            if (std::isnan(start.x)) start = r->anchoredPosition;
                            r->anchoredPosition = t >= 1.0f ? end
                                                            : Vector2{math::LerpUnclamped(start.x, end.x, t),
                                                                      math::LerpUnclamped(start.y, end.y, t)};
                        });
}

}  // namespace engine::ui
