// StarLevelPanel: the reward panel of a level passed. The plain button pays the level's money;
// the advert button pays twice that after a rewarded advert watched to its end. A level passed
// while the panel shows one reward waits its turn: every reward is offered once, in order.
#pragma once

#include <vector>

#include "economy/star_level.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class StarLevelPanel : public engine::Component {
  public:
    static constexpr float kAdRetrySeconds = 2.0f;  // a failed advert re-checks after this long
    static constexpr int kMaxQueued = 64;

    engine::Ref<engine::GameObject> ui;  // the panel
    engine::Ref<engine::Label> tokenText;
    engine::Ref<engine::Label> moneyText;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::GameObject> loadingCircle;  // shown while an advert is asked for
    StarLevel currentStarLevelPassed;

    void OnCreate() override;

    // Shows `starLevel`'s reward for the level being reached (the star level + 1: the panel opens
    // before the level rises), or queues it behind the one shown.
    void OpenPanel(const StarLevel& starLevel);
    bool IsOpen() const;
    // The level number shown (the level reached).
    int ShownLevel() const { return shownLevel; }
    int QueuedCount() const { return static_cast<int>(queue.size()); }

    void SetGifts();
    void SetGiftsX2();
    void RewardSuccess();
    void RewardFailed();
    void CheckAd();

  private:
    struct Pending {
        StarLevel reward;
        int level = 0;
    };
    void Show(const Pending& pending);
    void Pay(int times);
    void RequestAd();

    std::vector<Pending> queue;
    int shownLevel = 0;
    bool waitingForAd = false;
    engine::Subscription noClicked;
    engine::Subscription adClicked;
};

}  // namespace game
