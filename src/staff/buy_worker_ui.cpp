/*
 * Runs one hire at a time, from OpenUI to CloseUI, with `hiring` true in between. OpenUI fills in
 * the worker's price and texts, moves the camera through WorkerComponents and schedules the panel.
 * The energy path and the advert path both check that the hire is still open and the worker still
 * exists, then call StartWorking and CloseUI. The close button runs CloseUI and then ResetWorker
 * instead.
 */
#include "staff/buy_worker_ui.h"

#include "economy/energy_manager.h"
#include "engine/device/services.h"
#include "engine/storage/format.h"
#include "frame/registries.h"
#include "staff/worker.h"
#include "staff/worker_colliders.h"
#include "staff/worker_components.h"

namespace game {

void BuyWorkerUI::OnCreate() {
    if (engine::Button* b = closeButton.Get())
        closeClicked = b->onClick.Subscribe([this] {
            CloseUI();
            ResetWorker();
        });
    // The hire follows the EnergyUser's payment on the energy button, never a press it refused.
    if (EnergyUser* user = energyUser.Get())
        energyClicked = user->energyUsed.Subscribe([this] { OnClickEnergButton(); });
    if (engine::Button* b = rwButton.Get()) rwClicked = b->onClick.Subscribe([this] { OnClickRWButton(); });
}

void BuyWorkerUI::OpenUI(Worker& forWorker) {
    if (EnergyUser* user = energyUser.Get()) {
        user->energyToUse = forWorker.energy;
        user->EnergyCountChanged();
        user->CheckForEnoughEnergy();
    }
    if (engine::Label* label = title.Get()) label->text = forWorker.workerDescription;
    if (engine::Label* label = workingTime.Get()) {
        label->text = forWorker.workForever
                          ? std::string("Forever")
                          : engine::FormatGeneral(forWorker.totalWorkingTimeInSeconds) + "s";
    }
    if (WorkerComponents* staff = FromScene(&SceneRegistry::workerComponents)) {
        if (engine::GameObject* point = forWorker.cameraPoint.Get()) staff->OpenBuyingSetup(*point);
    }
    worker = &forWorker;
    hiring = true;
    // Closing the panel during an advert leaves this true, and OnClickRWButton would then ignore
    // the presses made for the next worker.
    waitingForAd = false;
    if (engine::Button* b = rwButton.Get()) b->interactable = true;
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(false);
    // Scheduled under kOpenCall so that CloseUI can cancel it; otherwise a close within the first
    // 2 seconds would still be followed by the panel appearing.
    Schedule(kOpenCall, kPanelDelaySeconds, [this] { OpenUICanvas(); });
}

void BuyWorkerUI::OpenUICanvas() {
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(true);
}

void BuyWorkerUI::OnClickEnergButton() {
    Worker* w = worker.Get();
    if (!hiring || !w) return;
    w->StartWorking();
    CloseUI();
}

void BuyWorkerUI::OnClickRWButton() {
    if (!hiring || waitingForAd) return;
    waitingForAd = true;
    if (engine::Button* b = rwButton.Get()) b->interactable = false;
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(true);
    // The callbacks hold a Ref and look the panel up again, because the advert may end after the
    // panel is gone.
    engine::Ref<BuyWorkerUI> self(this);
    engine::Services::RewardedAds().Show(
        [self] {
            if (BuyWorkerUI* panel = self.Get()) panel->RewardSuccess();
        },
        [self] {
            if (BuyWorkerUI* panel = self.Get()) panel->RewardFailed();
        });
}

void BuyWorkerUI::RewardSuccess() {
    if (!waitingForAd) return;
    waitingForAd = false;
    Worker* w = worker.Get();
    // A reward that arrives after the panel was closed ends the wait but starts no shift.
    if (!hiring || !w) return;
    w->StartWorking();
    CloseUI();
}

void BuyWorkerUI::RewardFailed() {
    waitingForAd = false;
    // The wait ends at once, but the button stays disabled and the loading circle visible until
    // CheckAd runs 2 seconds later.
    Schedule("CheckAd", kAdRetrySeconds, [this] { CheckAd(); });
}

void BuyWorkerUI::CheckAd() {
    if (engine::GameObject* loading = loadingCircle.Get()) loading->SetActive(false);
    if (engine::Button* b = rwButton.Get()) b->interactable = true;
}

void BuyWorkerUI::CloseUI() {
    CancelScheduled(kOpenCall);
    if (WorkerComponents* staff = FromScene(&SceneRegistry::workerComponents)) staff->CloseBuyingSetup();
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(false);
    hiring = false;
}

void BuyWorkerUI::ResetWorker() {
    Worker* w = worker.Get();
    if (!w) return;
    // BuyCollider gives null for a hired worker, so only one still on offer is sent back to its
    // pose.
    if (BuyWorkerCollider* buy = w->BuyCollider()) buy->BuyUIClosedByPlayer();
}

}  // namespace game
