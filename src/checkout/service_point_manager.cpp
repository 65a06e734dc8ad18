/*
 * Runs the checkout counter: who stands behind it, which customer has reported, and which screen,
 * camera and tray state go with that. A customer may report before or after the player arrives, so
 * the request to hold out the payment comes from whichever happens second, CustomerCame or
 * PlayerEntered. A tap then passes through OpenPaymentScreen to the card or cash component, and
 * AcceptCustomer lets the customer go. Both player exits share GivePlayerBack and leave usageType
 * Empty, which the delayed volume switch reads when it fires.
 */
#include "checkout/service_point_manager.h"

#include "checkout/cash_payment.h"
#include "checkout/credit_card_payment.h"
#include "customers/customer_ai.h"
#include "customers/customer_ai_animation.h"
#include "customers/customer_components.h"
#include "customers/line.h"
#include "customers/payment_task.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "frame/player_mode.h"
#include "frame/registries.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"
#include "player/simulation_player.h"

namespace game {

namespace {

PaymentLine* ThePaymentLine() {
    return FromScene(&SceneRegistry::customerComponents, &CustomerComponents::paymentLine);
}

SimulationPlayer* Player() {
    return FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerScript);
}

// Null both when no customer has reported and when the customer has no payment task, so callers
// need just one test.
PaymentTask_Customer* TaskOf(const engine::Ref<CustomerAI>& customer) {
    const CustomerAI* c = customer.Get();
    return c ? c->paymentTask.Get() : nullptr;
}

// Switches the Camera component and leaves its object active, so whatever else sits on the object
// is untouched.
void SetCameraOn(engine::GameObject* object, bool on) {
    if (!object) return;
    if (engine::Camera* cam = object->GetComponent<engine::Camera>()) cam->SetEnabled(on);
}

}  // namespace

void ServicePointManager::OnCreate() {
    if (engine::Button* button = exitButton.Get()) {
        exitClicked = button->onClick.Subscribe([this] { ExitComputer(); });
        button->GetGameObject().SetActive(false);
    }
    if (engine::GameObject* screen = ui.Get()) screen->SetActive(false);
    SetCameraOn(camera.Get(), false);
    if (PaymentLine* line = ThePaymentLine()) line->SetCounter(*this, *this);
}

// ---------------------------------------------------------------- A customer at the counter
void ServicePointManager::CustomerCame(CustomerAI& customer, float received, float total, PaymentTypes type) {
    currentAI = &customer;
    receivedMoney = received;
    totalMoney = total;
    paymentType = type;
    // With nobody at the counter the customer is only recorded here; PlayerEntered asks for the
    // payment later.
    if (!IsEmpty()) {
        if (PaymentTask_Customer* task = customer.paymentTask.Get()) task->AskPayment();
    }
}

void ServicePointManager::StartPayment() {
    OpenPaymentScreen(false);
}

void ServicePointManager::StartPaymentForWorker() {
    OpenPaymentScreen(true);
}

void ServicePointManager::OpenPaymentScreen(bool forWorker) {
    const CustomerAI* customer = currentAI.Get();
    if (customer) {
        if (CustomerAIAnimation* a = customer->animation.Get()) a->Idle();
    }
    // The amounts are handed over before the screen opens. Every type other than Card takes the
    // cash branch, which needs both sums: for a bill of 12 paid with 20, cash receives (20, 12)
    // and card would receive just 12.
    if (paymentType == PaymentTypes::Card) {
        if (CreditCardPayment* card = creditCardPayment.Get()) {
            card->NewCustomerArrived(totalMoney);
            if (forWorker) {
                card->OpenCreditCarScreenForWorker();
            } else {
                card->OpenCreditCardScreen();
            }
        }
    } else if (CashPayment* cash = cashPayment.Get()) {
        cash->NewCustomerArrived(receivedMoney, totalMoney);
        if (forWorker) {
            cash->OpenCashScreenForWorker();
        } else {
            cash->OpenCashScreen();
        }
    }
}

void ServicePointManager::AcceptCustomer() {
    // The task must be fetched before the reset, because TaskOf reads currentAI. Nothing after
    // LeaveScene clears currentAI again, so a new head that reports during that call is kept.
    PaymentTask_Customer* task = TaskOf(currentAI);
    currentAI.Reset();
    // The customer is forgotten first: leaving moves the line up, and the next head may report at
    // once (within this call) when it is already standing at its place.
    if (task) task->LeaveScene();
    if (moneyBurst) {
        engine::GameObject* point = moneyBurstPoint.Get();
        // Without a burst point the counter's own transform serves as both place and parent of the
        // effect.
        engine::Transform* at = point ? &point->GetTransform() : &GetTransform();
        if (engine::GameObject* effect = engine::Instantiate(moneyBurst, at->Position(), at->Rotation(), at))
            engine::Destroy(effect, moneyBurstSeconds);
    }
    OnePersonLeft();
}

void ServicePointManager::OnePersonLeft() {
    if (usageType == UsageTypes::Worker) return;
    const PaymentLine* line = ThePaymentLine();
    // A missing line counts as empty, so the player still gets the exit button.
    if (IsPlayerUsing() && (!line || line->IsEmpty())) OpenExitButton();
}

// ---------------------------------------------------------------- The player
void ServicePointManager::PlayerEntered() {
    usageType = UsageTypes::Player;
    // Catches up with a customer who reported while the counter was empty; with none waiting,
    // TaskOf gives null and nothing is asked.
    if (PaymentTask_Customer* task = TaskOf(currentAI)) task->AskPayment();
    SetVolume(false);
    OpenExitButton();
    HideTray();
}

// The return to a payment screen left open. The customer is not asked again, and the exit button
// is hidden because the payment screen has its own way out.
void ServicePointManager::PlayerEnteredInPayment() {
    CloseExitButton();
    SetVolume(false);
    usageType = UsageTypes::Player;
    HideTray();
}

void ServicePointManager::ExitComputer() {
    if (engine::GameObject* screen = ui.Get()) screen->SetActive(false);
    exitedInCashPayment = false;
    exitedInCardPayment = false;
    GivePlayerBack();
    CloseExitButton();
    ShowTrayIfNotEmpty();
    // Setting this after GivePlayerBack is still in time: the timer started there checks IsEmpty
    // only when the pause ends.
    usageType = UsageTypes::Empty;
}

void ServicePointManager::ExitComputerInPayment() {
    if (engine::GameObject* screen = ui.Get()) screen->SetActive(false);
    // Exactly one of the two flags ends up true, chosen by the current customer's payment type.
    // currentAI and the amounts are left alone for the return.
    exitedInCardPayment = paymentType == PaymentTypes::Card;
    exitedInCashPayment = !exitedInCardPayment;
    GivePlayerBack();
    // The drawer or keypad is closed with the screen root; its values stay for the return.
    usageType = UsageTypes::Empty;
}

void ServicePointManager::GivePlayerBack() {
    PlayerMode::GiveControlBack();
    if (SimulationPlayer* player = Player()) player->SetState(SimulationPlayer::States::None);
    UseCounterCamera(false);
    PauseVolume();
}

// ---------------------------------------------------------------- The reception worker
void ServicePointManager::WorkerEntered() {
    SetVolume(false);
    usageType = UsageTypes::Worker;
}

void ServicePointManager::WorkerExitedComputer() {
    usageType = UsageTypes::Empty;
    exitedInCashPayment = false;
    exitedInCardPayment = false;
    PauseVolume();
}

// ---------------------------------------------------------------- Buttons, volume, cameras
void ServicePointManager::OpenExitButton() {
    if (engine::Button* button = exitButton.Get()) button->GetGameObject().SetActive(true);
}

void ServicePointManager::CloseExitButton() {
    if (engine::Button* button = exitButton.Get()) button->GetGameObject().SetActive(false);
}

void ServicePointManager::PauseVolume() {
    SetVolume(false);
    // Dropping the earlier timer makes each pause run its full length: leaving at 0 s and again at
    // 1.5 s turns the volume on at 3.5 s, not at 2 s.
    CancelScheduled(kVolumeBackOn);
    Schedule(kVolumeBackOn, kVolumePauseSeconds, [this] {
        // If someone has stepped in meanwhile the volume stays off, and their own exit starts the
        // next pause.
        if (IsEmpty()) SetVolume(true);
    });
}

void ServicePointManager::SetVolume(bool on) {
    if (engine::Collider* volume = collider.Get()) volume->SetEnabled(on);
}

// The two cameras get opposite values, so one call both turns one on and turns the other off.
void ServicePointManager::UseCounterCamera(bool counter) {
    SetCameraOn(camera.Get(), counter);
    SetCameraOn(FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerCamera),
                !counter);
    if (engine::GameObject* controls =
            FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::controller))
        controls->SetActive(!counter);
}

void ServicePointManager::HideTray() {
    if (TrayManager* tray = FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::tray))
        tray->CloseTray();
}

void ServicePointManager::ShowTrayIfNotEmpty() {
    if (TrayManager* tray = FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::tray))
        tray->CheckTrayNotEmpty();
}

}  // namespace game
