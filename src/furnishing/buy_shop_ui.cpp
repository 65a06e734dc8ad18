/*
 * Shows the sale panel and reports the purchase when its button is clicked; the panel's own active
 * flag is the only record of being open, and both handlers check it first.
 */
#include "furnishing/buy_shop_ui.h"

#include "frame/player_mode.h"

namespace game {

namespace {

BuyRestaurantStep* Step(const engine::Ref<engine::Component>& step) {
    return dynamic_cast<BuyRestaurantStep*>(step.Get());
}

}  // namespace

void BuyShopUI::OnCreate() {
    if (engine::Button* b = button.Get()) clicked = b->onClick.Subscribe([this] { OnClickButton(); });
}

void BuyShopUI::OpenUI() {
    if (IsOpen()) return;
    PlayerMode::TakeControl();
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(true);
}

void BuyShopUI::OnClickButton() {
    // A click arriving after the panel has hidden must not call Bought() again.
    if (!IsOpen()) return;
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(false);
    if (BuyRestaurantStep* step = Step(onboarding)) step->Bought();
    PlayerMode::GiveControlBack();
}

bool BuyShopUI::IsOpen() const {
    const engine::GameObject* panel = ui.Get();
    return panel && panel->ActiveSelf();
}

}  // namespace game
