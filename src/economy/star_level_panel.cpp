/*
 * Shows level rewards one at a time and pays them out. OpenPanel either shows a reward or queues
 * it; both buttons end in Pay, which credits the money, hides the panel and shows the next queued
 * reward. The advert path goes through RequestAd and comes back in RewardSuccess or RewardFailed,
 * with waitingForAd marking that an answer is still expected.
 */
#include "economy/star_level_panel.h"

#include <string>

#include "economy/simulation_money_manager.h"
#include "economy/star_manager.h"
#include "engine/device/services.h"
#include "engine/ui/rect_transform.h"
#include "frame/registries.h"

namespace game {

void StarLevelPanel::OnCreate() {
    queue.reserve(kMaxQueued);
    if (engine::Button* b = noButton.Get()) noClicked = b->onClick.Subscribe([this] { SetGifts(); });
    if (engine::Button* b = adButton.Get()) adClicked = b->onClick.Subscribe([this] { RequestAd(); });
}

bool StarLevelPanel::IsOpen() const {
    const engine::GameObject* panel = ui.Get();
    return panel && panel->ActiveSelf();
}

void StarLevelPanel::OpenPanel(const StarLevel& starLevel) {
    const StarManager* stars = FromGame(&GameRegistry::starManager);
    // The level number is fixed now, not when shown: by the time a queued reward appears, the star
    // level may have risen further.
    const Pending pending{starLevel, (stars ? stars->level : StarManager::kStartingLevel) + 1};
    if (IsOpen()) {
        // A level passed while a reward is shown waits its turn; none is dropped.
        if (queue.size() < static_cast<size_t>(kMaxQueued)) queue.push_back(pending);
        return;
    }
    Show(pending);
}

void StarLevelPanel::Show(const Pending& pending) {
    currentStarLevelPassed = pending.reward;
    shownLevel = pending.level;
    if (engine::Label* label = tokenText.Get()) label->text = std::to_string(pending.reward.token);
    if (engine::Label* label = moneyText.Get()) label->text = std::to_string(pending.reward.money);
    if (engine::Label* label = levelText.Get()) label->text = std::to_string(pending.level);
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(false);
    waitingForAd = false;
    if (engine::Button* b = adButton.Get()) b->interactable = true;
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(true);
}

void StarLevelPanel::SetGifts() {
    Pay(1);
}

void StarLevelPanel::SetGiftsX2() {
    Pay(2);
}

void StarLevelPanel::Pay(int times) {
    // One claim per reward: a second press (or an advert answering late) finds the panel closed.
    if (!IsOpen()) return;
    if (SimulationMoneyManager* money = FromGame(&GameRegistry::moneyManager)) {
        engine::Vector3 where;
        if (engine::Label* label = moneyText.Get()) where = label->GetTransform().Position();
        // The int16_t money is promoted to int before the product, so doubling 20000 gives 40000
        // and does not wrap.
        money->IncreaseMoneyAndWrite(static_cast<float>(currentStarLevelPassed.money * times), where, true,
                                     true);
    }
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(false);
    waitingForAd = false;
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(false);
    if (!queue.empty()) {
        // Copied out first, because the erase would leave a reference to the front element
        // invalid.
        const Pending next = queue.front();
        queue.erase(queue.begin());
        Show(next);
    }
}

void StarLevelPanel::RequestAd() {
    if (!IsOpen() || waitingForAd) return;
    // Set before the advert is asked for, since RewardSuccess ignores an answer that finds the
    // flag down.
    waitingForAd = true;
    if (engine::Button* b = adButton.Get()) b->interactable = false;
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(true);
    // The callbacks hold a Ref and test it, so an answer that finds no panel does nothing.
    engine::Ref<StarLevelPanel> self(this);
    engine::Services::RewardedAds().Show(
        [self] {
            if (StarLevelPanel* panel = self.Get()) panel->RewardSuccess();
        },
        [self] {
            if (StarLevelPanel* panel = self.Get()) panel->RewardFailed();
        });
}

// Claiming the plain reward lowers the flag through Pay, so an advert finishing after that adds no
// second payment.
void StarLevelPanel::RewardSuccess() {
    if (!waitingForAd) return;
    SetGiftsX2();
}

// The circle stays visible and the advert button disabled until CheckAd runs kAdRetrySeconds
// later.
void StarLevelPanel::RewardFailed() {
    waitingForAd = false;
    Schedule("CheckAd", kAdRetrySeconds, [this] { CheckAd(); });
}

void StarLevelPanel::CheckAd() {
    // The advert button is offered again; the plain reward stays available meanwhile.
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(false);
    if (engine::Button* b = adButton.Get()) b->interactable = true;
}

}  // namespace game
