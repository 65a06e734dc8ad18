/*
 * Runs one panel as a loop around CheckAd. A press turns the button off and asks for an advert;
 * success hands over the pack and checks again at once, while failure waits before checking. The
 * check either gives the button back or schedules itself once more, so a press is followed by a
 * working button only after CheckAd has found an advert.
 */
#include "supplies/shop_packs.h"

#include "economy/simulation_money_manager.h"
#include "frame/registries.h"

namespace game {

void MoneyShopPack::Bought() {
    SimulationMoneyManager* wallet = FromGame(&GameRegistry::moneyManager);
    if (!wallet) return;
    // The gain floats up from the top bar and counts in the day's income.
    wallet->IncreaseMoneyAndWrite(money, GetTransform().Position(), true, true);
}

void ShopPacks::OnCreate() {
    if (engine::Button* b = button.Get()) clicked = b->onClick.Subscribe([this] { OnClickButton(); });
}

// Each time the packs menu shows: the button responds when an advert can be shown now.
void ShopPacks::OnEnable() {
    // With a request still out, CheckAd could make the button respond and let a second press
    // through; with a check already scheduled, that check will settle the button.
    if (ad.IsPending() || IsScheduled(kCheckAdCall)) return;
    CheckAd();
}

void ShopPacks::OnClickButton() {
    engine::Button* b = button.Get();
    if (b && !b->interactable) return;
    if (b) b->interactable = false;
    ad.Request(
        *this, [this] { RewardSuccess(); }, [this] { RewardFailed(); });
}

void ShopPacks::RewardSuccess() {
    if (IShopPack* pack = Pack()) pack->Bought();
    CheckAd();
}

void ShopPacks::RewardFailed() {
    CheckAdAfterSeconds(kAdRetrySeconds);
}

void ShopPacks::CheckAdAfterSeconds(float seconds) {
    if (engine::Button* b = button.Get()) b->interactable = false;
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(true);
    Schedule(kCheckAdCall, seconds, [this] { CheckAd(); });
}

void ShopPacks::CheckAd() {
    if (!RewardedAdRequest::IsAvailable()) {
        CheckAdAfterSeconds(kAdRetrySeconds);
        return;
    }
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(false);
    if (engine::Button* b = button.Get()) b->interactable = true;
}

IShopPack* ShopPacks::Pack() const {
    for (const auto& component : GetGameObject().Components()) {
        // The first match in component order is the one sold.
        if (auto* pack = dynamic_cast<IShopPack*>(component.get())) return pack;
    }
    return nullptr;
}

}  // namespace game
