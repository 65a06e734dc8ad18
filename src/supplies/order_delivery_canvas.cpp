#include "supplies/order_delivery_canvas.h"

#include "frame/registries.h"
#include "services/vibrations.h"
#include "supplies/order_manager.h"

namespace game {

namespace {
constexpr const char* kCheckAdCall = "CheckAd";

OrderManager* Orders() {
    return FromScene(&SceneRegistry::orderComponents, &OrderComponents::orderManager);
}
}  // namespace

void OrderDeliveryCanvas::OnCreate() {
    if (adButton) adClicked = adButton->onClick.Subscribe([this] { OnClickAdButton(); });
    // Free until an energy cost is attached to the button.
    if (energyButton) energyClicked = energyButton->onClick.Subscribe([this] { OnClickEnergyButton(); });
}

void OrderDeliveryCanvas::OpenUI() {
    if (ui) ui->SetActive(true);
    CheckAd();
}

void OrderDeliveryCanvas::CloseUI() {
    if (ui) ui->SetActive(false);
    if (timerText) timerText->text.clear();
    CancelScheduled(kCheckAdCall);
}

void OrderDeliveryCanvas::ChangeTimer(const std::string& time) {
    if (timerText) timerText->text = time;
}

void OrderDeliveryCanvas::OnClickAdButton() {
    Vibrations::Light(false);
    adRequest.Request(
        *this, [this] { RewardSuccess(); }, [this] { RewardFailed(); });
}

void OrderDeliveryCanvas::OnClickEnergyButton() {
    if (OrderManager* orders = Orders()) orders->SpeedUpNearestOrderAndSave();
    speedUpWithEnergy = true;
    CloseUI();
    Vibrations::Light(false);
}

void OrderDeliveryCanvas::RewardSuccess() {
    if (OrderManager* orders = Orders()) orders->SpeedUpNearestOrderAndSave();
    CloseUI();
}

void OrderDeliveryCanvas::RewardFailed() {
    Schedule(kCheckAdCall, kCheckAdSeconds, [this] { CheckAd(); });
}

void OrderDeliveryCanvas::CheckAd() {
    // The button comes back, and the circle goes, once a video can be shown; until then it
    // looks again every kCheckAdSeconds while the card is open.
    const bool available = RewardedAdRequest::IsAvailable();
    if (adButton) adButton->interactable = available;
    if (loadingCircle) loadingCircle->SetActive(!available);
    if (!available && IsOpen()) Schedule(kCheckAdCall, kCheckAdSeconds, [this] { CheckAd(); });
}

bool OrderDeliveryCanvas::IsOpen() const {
    return ui && ui->ActiveSelf();
}

}  // namespace game
