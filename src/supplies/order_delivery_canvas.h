// OrderDeliveryCanvas: the small card that counts down to the next supply delivery and offers to
// skip the wait, with an advert or (later) with energy.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "offers/rewarded_ad.h"

namespace game {

class OrderDeliveryCanvas : public engine::Component {
  public:
    static constexpr float kCheckAdSeconds = 2.0f;  // after a failed advert, scaled time

    engine::Ref<engine::Label> timerText;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Button> energyButton;
    engine::Ref<engine::GameObject> ui;
    engine::Ref<engine::GameObject> loadingCircle;
    bool speedUpWithEnergy = false;

    void OnCreate() override;
    void OpenUI();
    void CloseUI();
    void ChangeTimer(const std::string& time);
    void OnClickAdButton();
    void OnClickEnergyButton();
    void RewardSuccess();
    void RewardFailed();
    void CheckAd();

    bool IsOpen() const;
    const RewardedAdRequest& AdRequest() const { return adRequest; }

  private:
    RewardedAdRequest adRequest;
    engine::Subscription adClicked;
    engine::Subscription energyClicked;
};

}  // namespace game
