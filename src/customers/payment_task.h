// PaymentTask_Customer: into the payment line, and at its head, reporting to the counter; when the
// counter is staffed the customer holds out a card or a note, and once paid leaves the line (the
// others move up), the day's customer count grows by one and it walks out.
//
// The bill is the dish's sale price on the cent. What is handed over is one of the candidates with
// equal chance: the bill itself; when it has cents, the next multiple of 0.25, 0.5 and 1 above it;
// every note of 1, 5, 10, 20 and 50 above it (duplicates once). Card or cash at even odds.
//
// The counter lives in the checkout, above this folder; the task reaches it through the payment
// line (PaymentLine::Counter, customers/payment_counter.h).
#pragma once

#include <array>
#include <cstddef>

#include "customers/customer_task.h"
#include "customers/payment_counter.h"
#include "engine/core/world.h"
#include "frame/state_machine.h"

namespace game {

class PaymentLine;

class PaymentTask_Customer : public engine::Component, public ICustomerTask {
  public:
    enum class States { GetInLine = 0, Payment = 1 };
    static constexpr StateNames<States, 2> kStateNames = {"GetInLine", "Payment"};
    using PaymentTypes = game::PaymentTypes;         // also ServicePointManager::PaymentTypes
    static constexpr float kArrivalDistance = 0.5f;  // metres
    static constexpr int kCardChancePercent = 50;    // a draw in [0, 100) below this pays by card
    static constexpr std::array<int, 5> kBanknoteCents = {100, 500, 1000, 2000, 5000};
    static constexpr std::array<int, 3> kRoundingStepsCents = {25, 50, 100};
    static constexpr size_t kMaxCandidates = 1 + kRoundingStepsCents.size() + kBanknoteCents.size();

    struct Candidates {
        std::array<float, kMaxCandidates> values{};
        size_t count = 0;
    };

    engine::Ref<CustomerAI> customer;
    engine::Ref<PaymentLine> paymentLine;
    bool amIWaitingInLine = false;
    bool paymentSystemSelected = false;  // card or cash already held out
    float totalPrice = 0.0f;             // the bill, dollars
    float gavedPrice = 0.0f;             // what the customer hands over, dollars
    PaymentTypes paymentType = PaymentTypes::Cash;
    // The counter (ServicePointManager) is reached through the payment line: PaymentLine::Counter().

    void Enter(CustomerAI& owner) override;
    void Do() override;
    void Abandon() override;
    std::string_view TaskName() const override { return "PaymentTask_Customer"; }
    std::string_view StateName() const override { return machine.CurrentName(); }
    States State() const { return machine.Current(); }

    // The counter asks for the money: card or note held out (a bill of 0 needs neither).
    void AskPayment();
    // The one card or note of CustomerComponents shown in the hand.
    void CreditCardOrCash();
    // Paid: counted, out of the line, on the way out.
    void LeaveScene();

    // What a customer may hand over for `bill` (dollars), in increasing order.
    static Candidates PaymentCandidates(float bill);
    // Sets totalPrice, gavedPrice and paymentType for a bill (dollars).
    void SetPaymentTypeAndMoney(float salePrice);

  private:
    void StepGetInLine(CustomerAI& c);
    void HideHeldItem();

    StateMachine<PaymentTask_Customer, States, 2> machine{*this, kStateNames, States::GetInLine};
};

}  // namespace game
