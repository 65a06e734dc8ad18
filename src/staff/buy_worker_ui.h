// BuyWorkerUI: the hire panel. Opening it moves the hiring camera to the worker at once and shows
// the panel kPanelDelaySeconds later, so the camera move is seen first. The energy button spends
// the worker's price through its EnergyUser and starts the shift; the advert button starts it
// without spending; the close button sends the worker back to its waiting pose.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class Worker;
class EnergyUser;

class BuyWorkerUI : public engine::Component {
  public:
    static constexpr float kPanelDelaySeconds = 2.0f;
    static constexpr float kAdRetrySeconds = 2.0f;
    static constexpr const char* kOpenCall = "OpenUICanvas";

    engine::Ref<engine::GameObject> ui;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> workingTime;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> energyButton;
    engine::Ref<engine::Button> rwButton;
    engine::Ref<EnergyUser> energyUser;
    engine::Ref<engine::GameObject> loadingCircle;
    engine::Ref<Worker> worker;

    void OnCreate() override;

    void OpenUI(Worker& forWorker);
    void OpenUICanvas();
    void OnClickEnergButton();
    void OnClickRWButton();
    void RewardSuccess();
    void RewardFailed();
    void CheckAd();
    void CloseUI();
    void ResetWorker();
    // The panel is up, or its camera move is under way.
    bool IsHiring() const { return hiring; }

  private:
    bool hiring = false;
    bool waitingForAd = false;
    engine::Subscription closeClicked, energyClicked, rwClicked;
};

}  // namespace game
