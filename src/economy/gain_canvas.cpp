/*
 * Pops an amount up at a random offset, then fades and raises it with two separate tweens, one on
 * the opacity group and one on the rectangle. The end of the move calls Close, which stops both
 * and restores the position saved by OnCreate. OnCreate must therefore run before the first Open.
 * Subclasses choose only how the amount is written.
 */
#include "economy/gain_canvas.h"

#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/storage/format.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void GainCanvas::OnCreate() {
    if (engine::RectTransform* rect = ui.Get())
        startPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f};
}

void GainCanvas::Open(float count) {
    engine::RectTransform* rect = ui.Get();
    // Close also puts the element back at its start, so the jitter below is not added to a
    // half-risen position.
    if (floating) Close();

    if (rect) {
        const float dx = static_cast<float>(engine::Random::Range(-kJitter, kJitter));
        const float dy = static_cast<float>(engine::Random::Range(-kJitter, kJitter));
        rect->anchoredPosition = {rect->anchoredPosition.x + dx, rect->anchoredPosition.y + dy};
    }
    SetText(count);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group) group->alpha = 1.0f;

    floating = true;
    if (group) engine::ui::Fade(*group, 0.0f, kFadeSeconds);
    if (rect) {
        // The rise starts from the jittered spot: start y 100 with jitter 30 gives 130, and the
        // label ends at 430.
        const engine::Vector2 top{rect->anchoredPosition.x, rect->anchoredPosition.y + kRiseHeight};
        // The callback runs seconds later, so it holds a Ref and does nothing if the component is
        // gone by then.
        engine::Ref<GainCanvas> self(this);
        engine::ui::AnchorMove(*rect, top, kRiseSeconds).OnComplete([self] {
            if (self) self->Close();
        });
    }
}

void GainCanvas::Close() {
    floating = false;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::tween::KillAll(*group);
        group->alpha = 0.0f;
    }
    if (engine::RectTransform* rect = ui.Get()) {
        engine::tween::KillAll(*rect);
        rect->anchoredPosition = {startPosition.x, startPosition.y};
    }
}

void GainCanvas::SetText(float count) {
    if (engine::Label* label = countText.Get()) label->text = engine::FormatGeneral(count);
}

void GainMoneyCanvas::SetText(float count) {
    if (engine::Label* label = countText.Get()) label->text = "$" + engine::FormatGeneral(count);
}

void GainExpCanvas::SetText(float count) {
    GainCanvas::SetText(count);
}

}  // namespace game
