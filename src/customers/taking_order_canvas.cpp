/*
 * Turns a held button into taken orders: one main tween serves as the clock, and the seat rings
 * fill beside it only for show. OpenUI clears any earlier hold, stores the rings and starts the
 * fills. Each update of the main tween checks that the station is still framed, and its completion
 * closes the canvas and then takes the orders. `fillingEntry` marks an open hold, and CloseUI is
 * the common way out for finished and interrupted ones.
 */
#include "customers/taking_order_canvas.h"

#include "customers/table_entry.h"
#include "engine/ui/ui_tweens.h"

namespace game {

bool TakingOrderCanvas::IsOpen() const {
    return static_cast<bool>(fillingEntry);
}

TableEntry* TakingOrderCanvas::FillingEntry() const {
    return fillingEntry.Get();
}

float TakingOrderCanvas::Fill() const {
    if (!IsOpen()) return 0.0f;
    const engine::Image* image = fillingImage.Get();
    return image ? image->fillAmount : 0.0f;
}

void TakingOrderCanvas::OpenUI(float seconds, TableEntry* tableEntry,
                               const std::vector<engine::Ref<engine::Image>>& images) {
    if (!tableEntry) return;
    // Must run before the rings are replaced: it resets those in `seatFillingImages`, and the old
    // ones would otherwise stay partly filled.
    CloseUI();
    seatFillingImages.assign(images.begin(), images.end());
    StartFilling(seconds, tableEntry);
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(true);
}

void TakingOrderCanvas::StartFilling(float seconds, TableEntry* tableEntry) {
    fillingEntry = tableEntry;
    seatTweens.clear();
    for (const engine::Ref<engine::Image>& ring : seatFillingImages) {
        if (engine::Image* image = ring.Get())
            seatTweens.push_back(engine::ui::FillAmount(*image, 1.0f, seconds).SetEase(engine::Ease::Linear));
    }
    engine::Ref<TakingOrderCanvas> self = this;
    engine::Ref<TableEntry> entry = tableEntry;
    // Looking away from the table ends the hold on the next step of the fill.
    auto step = [self, entry] {
        TakingOrderCanvas* canvas = self.Get();
        const TableEntry* station = entry.Get();
        // A station that no longer exists ends the hold just like one that lost its frame.
        if (canvas && (!station || !station->IsFramed())) canvas->CloseUI();
    };
    auto done = [self, entry] {
        // Closing first clears `fillingEntry`, so the station is reached through the captured
        // reference.
        if (TakingOrderCanvas* canvas = self.Get()) canvas->CloseUI();
        if (TableEntry* station = entry.Get()) station->TakeOrders();
    };
    if (engine::Image* image = fillingImage.Get()) {
        image->fillAmount = 0.0f;
        fillTween = engine::ui::FillAmount(*image, 1.0f, seconds)
                        .SetEase(engine::Ease::Linear)
                        .OnUpdate(step)
                        .OnComplete(done);
    } else {
        // No indicator in the scene: the hold still takes the orders on the same clock.
        fillTween = engine::tween::Float(engine::Ref<engine::Object>(this), 0.0f, 1.0f, seconds, [](float) {})
                        .SetEase(engine::Ease::Linear)
                        .OnUpdate(step)
                        .OnComplete(done);
    }
}

void TakingOrderCanvas::CloseUI() {
    for (engine::TweenHandle& tween : seatTweens) tween.Kill();
    seatTweens.clear();
    for (const engine::Ref<engine::Image>& ring : seatFillingImages) {
        if (engine::Image* image = ring.Get()) image->fillAmount = 0.0f;
    }
    // Killed before the handle is replaced, as an interrupted fill must not reach its completion
    // and take the orders.
    fillTween.Kill();
    fillTween = engine::TweenHandle();
    fillingEntry.Reset();
    if (engine::Image* image = fillingImage.Get()) image->fillAmount = 0.0f;
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(false);
}

}  // namespace game
