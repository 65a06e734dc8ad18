// ServicePointManager: the checkout counter. Finished customers queue in the payment line; the one
// at its head reports here (CustomerCame) and, once somebody stands behind the counter, holds out a
// card or a note. A tap on it (PaymentEntryInAcception) opens the matching payment screen
// (CashPayment, CreditCardPayment); a right payment lets the customer go (AcceptCustomer).
//
// Who stands at the counter (usageType): Empty -> Player (2 s after using the station) -> Empty
// (the exit button, or a payment screen's close button); Empty -> Worker -> Empty. After every exit
// the station's interact volume is off for kVolumePauseSeconds, so the player cannot step straight
// back in. A player who leaves with a payment screen open finds it again, with the same amounts,
// on the next entry (exitedInCashPayment, exitedInCardPayment).
#pragma once

#include "customers/payment_counter.h"
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {
class Button;
class Camera;
class Collider;
}  // namespace engine

namespace game {

class CashPayment;
class CreditCardPayment;
class CustomerAI;

class ServicePointManager : public engine::Component, public PaymentCounter {
  public:
    using PaymentTypes = game::PaymentTypes;
    enum class UsageTypes : int { Empty = 0, Player = 1, Worker = 2 };

    // Seconds the station's interact volume stays off after someone leaves the counter.
    static constexpr float kVolumePauseSeconds = 2.0f;
    static constexpr const char* kVolumeBackOn = "CounterVolumeBackOn";

    engine::Ref<engine::GameObject> ui;      // the counter screen root, shown while a payment screen is open
    engine::Ref<engine::Collider> collider;  // the counter station's interact volume
    engine::Ref<engine::GameObject> camera;  // the counter camera object (its Camera component is switched)
    engine::Ref<CustomerAI> currentAI;       // the head of the line once it has reported, else nothing
    engine::Ref<CashPayment> cashPayment;
    engine::Ref<CreditCardPayment> creditCardPayment;
    engine::Ref<engine::Button> exitButton;         // leaves the counter
    bool exitedInCashPayment = false;               // the player left while the cash screen was open
    bool exitedInCardPayment = false;               // the player left while the card screen was open
    PaymentTypes paymentType = PaymentTypes::Cash;  // of currentAI
    float receivedMoney = 0.0f;                     // what currentAI hands over, dollars
    float totalMoney = 0.0f;                        // currentAI's bill, dollars
    UsageTypes usageType = UsageTypes::Empty;

    // A burst of notes over the counter for every payment taken (scene values; an empty template
    // shows none). The effect object is removed moneyBurstSeconds later.
    engine::Prefab moneyBurst;
    engine::Ref<engine::GameObject> moneyBurstPoint;
    float moneyBurstSeconds = 1.0f;

    // Connects the exit button.
    void OnCreate() override;

    // PaymentCounter: from the head customer's payment task.
    void CustomerCame(CustomerAI& customer, float received, float total, PaymentTypes type) override;
    // After a right payment, a bill of 0 or the worker's payment: the customer leaves.
    void AcceptCustomer() override;

    // From the counter station, once the player stands at the counter.
    void PlayerEntered();
    void PlayerEnteredInPayment();
    // A tap on the card or the note held out: the matching screen opens.
    void StartPayment();
    // The exit button.
    void ExitComputer();
    // A payment screen's close button: the screen's values stay for the player's return.
    void ExitComputerInPayment();

    // The reception worker.
    void WorkerEntered();
    void StartPaymentForWorker();
    void WorkerExitedComputer();

    void OpenExitButton();
    void CloseExitButton();
    // Unless a worker is at the counter, the exit button shows once the payment line is empty.
    void OnePersonLeft();

    bool IsEmpty() const { return usageType == UsageTypes::Empty; }
    bool IsPlayerUsing() const { return usageType == UsageTypes::Player; }

    // The view through the counter camera (true) or the player's own. Behind the counter the
    // joystick and look panels are hidden too, so a tap on the card or the note reaches it.
    void UseCounterCamera(bool counter);

  private:
    // The customer idles and the card or cash screen opens for the player, or for the reception worker.
    void OpenPaymentScreen(bool forWorker);
    // Switches the interact volume off now and on again kVolumePauseSeconds later (unless someone
    // has stepped in by then).
    void PauseVolume();
    void SetVolume(bool on);
    // What both exits share: look ray and movement back, cameras back, button groups shown.
    void GivePlayerBack();
    // The tray is hidden while the player stands at the counter and shown again on leaving when it
    // holds a plate.
    static void HideTray();
    static void ShowTrayIfNotEmpty();

    engine::Subscription exitClicked;
};

}  // namespace game
