// CashPayment: the cash screen. The customer hands over moneyReceived for a bill; the player counts
// the change due (moneyChange) out of a drawer of ten notes and coins, with undo and clear, and
// confirms. Only the exact change is taken (on the cent); a wrong sum is silently refused and the
// customer keeps waiting. All sums are dollars rounded to cents, halves to even.
//
// The screen keeps its values while the player steps away mid-payment; the next
// NewCustomerArrived replaces them. After a taken payment every sum is zero.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class ServicePointManager;

class CashPayment : public engine::Component {
  public:
    // The drawer's denominations, dollars, in the order of the buttons below.
    static constexpr std::array<float, 10> kDenominations = {1.0f,  5.0f,  10.0f, 20.0f, 50.0f,
                                                             0.01f, 0.05f, 0.1f,  0.25f, 0.5f};
    static constexpr float kCoinBelow = 1.0f;  // a sum under a dollar rings as a coin, else as a note
    // Room for a long count without the list growing inside a payment.
    static constexpr size_t kReservedTransactions = 64;

    engine::Ref<ServicePointManager> servicePoint;
    engine::Ref<engine::GameObject> cashScreen;  // the player's drawer with its buttons
    engine::Ref<engine::Button> dolar1, dolar5, dolar10, dolar20, dolar50;
    engine::Ref<engine::Button> cent1, cent5, cent10, cent25, cent50;
    engine::Ref<engine::Button> undo, done, clear;
    engine::Ref<engine::Button> closeButton;                    // OnClickClose
    engine::Ref<engine::GameObject> cashPaymentComputerScreen;  // the amounts on the counter computer
    engine::Ref<engine::Label> receivedMoney, totalMoney, changeMoney, givingMoney;
    std::vector<float> moneyTransactions;  // the amounts added so far, in order
    float moneyGiving = 0.0f;              // change counted so far
    float moneyChange = 0.0f;              // change due
    float moneyReceived = 0.0f;            // sum handed over
    float moneyTotal = 0.0f;               // the bill (shown on the screen)

    // Connects the buttons (each denomination to IncreaseGivingMoney with its value).
    void OnCreate() override;

    void NewCustomerArrived(float received, float total);
    void OpenCashScreen();
    void OpenCashScreenForWorker();
    void CloseCashScreen();
    void CloseCashScreenForWorker();
    void IncreaseGivingMoney(float money);
    void UndoMoney();
    void ClearMoney();
    void AcceptMoney();
    bool TrueAmountOfChangeGiven() const;
    void OnClickClose();

    // The drawer's buttons in kDenominations order.
    std::array<engine::Ref<engine::Button>*, 10> DenominationButtons();

  private:
    void UpdateGivingLabel();
    void SetMoneyLabel(const engine::Ref<engine::Label>& label, float dollars);

    std::string text;  // the one text builder of the labels
    std::vector<engine::Subscription> clicks;
};

}  // namespace game
