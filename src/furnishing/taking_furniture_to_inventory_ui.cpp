/*
 * Runs the timed hold for one piece at a time. The holder reference is the state that counts:
 * while it is live the ring is open, and pieces compare themselves with it before closing the
 * ring. Opening starts a fill whose completion closes the ring and then calls the piece; closing
 * earlier kills the fill, so that call never comes.
 */
#include "furnishing/taking_furniture_to_inventory_ui.h"

#include <string>

#include "engine/ui/ui_tweens.h"
#include "furnishing/take_inventory_furnitures.h"

namespace game {

bool TakingFurnitureToInventoryUI::IsOpen() const {
    return holder.IsLive();
}

TakeInventoryFurnitures* TakingFurnitureToInventoryUI::Holder() const {
    return holder.Get();
}

void TakingFurnitureToInventoryUI::OpenUI(float seconds, TakeInventoryFurnitures& taker,
                                          int plusStarWhenPlaced) {
    // An earlier fill must not run on: started 1.5 s ago, it would complete the new hold after
    // only 0.5 s.
    fillTween.Kill();
    holder = &taker;
    if (engine::Label* label = minusStar.Get()) label->text = "-" + std::to_string(plusStarWhenPlaced);
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(true);

    engine::Ref<TakingFurnitureToInventoryUI> self = this;
    auto full = [self] {
        TakingFurnitureToInventoryUI* ring = self.Get();
        if (!ring) return;
        // Copied first, because CloseUI() resets the holder.
        engine::Ref<TakeInventoryFurnitures> piece = ring->holder;
        ring->CloseUI();
        if (TakeInventoryFurnitures* taking = piece.Get()) taking->TakeInventory();
    };
    if (engine::Image* ring = fillingImage.Get()) {
        ring->fillAmount = 0.0f;
        fillTween =
            engine::ui::FillAmount(*ring, 1.0f, seconds).SetEase(engine::Ease::Linear).OnComplete(full);
    } else {
        // No ring in the scene: the hold still completes on the same clock.
        fillTween = engine::tween::Float(engine::Ref<engine::Object>(this), 0.0f, 1.0f, seconds, [](float) {})
                        .SetEase(engine::Ease::Linear)
                        .OnComplete(full);
    }
}

void TakingFurnitureToInventoryUI::CloseUI() {
    fillTween.Kill();
    holder.Reset();
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(false);
}

}  // namespace game
