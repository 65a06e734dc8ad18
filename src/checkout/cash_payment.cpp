/*
 * Runs the drawer side of a cash payment, from the sums handed in by NewCustomerArrived to the
 * sale booked in AcceptMoney. Button clicks wired in OnCreate change the running count, and each
 * change is also kept in a list so that undo can take back exactly the last one. The label helpers
 * rewrite the screen from the stored sums, so the members hold the truth and the labels are
 * copies. Opening and closing the screens leaves the sums alone, which lets a half-counted payment
 * be resumed.
 */
#include "checkout/cash_payment.h"

#include "checkout/money_text.h"
#include "checkout/service_point_manager.h"
#include "economy/simulation_money_manager.h"
#include "engine/core/math.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "services/sound_manager.h"
#include "services/sounds.h"
#include "services/vibrations.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void ShowLabel(const engine::Ref<engine::Label>& label, bool shown) {
    if (engine::Label* l = label.Get()) l->GetGameObject().SetActive(shown);
}

// A single 0.50 is below kCoinBelow and rings as a coin, while 1.00 is not below it and rings as a
// note. The choice follows the amount just added, not the running count.
void PlayCountSound(float money) {
    SoundManager* sound = FromGame(&GameRegistry::soundManager);
    const Sounds* sounds = sound ? sound->sounds.Get() : nullptr;
    if (!sounds) return;
    sound->PlayEffect(money < CashPayment::kCoinBelow ? sounds->coin : sounds->cash);
}

}  // namespace

void CashPayment::OnCreate() {
    moneyTransactions.reserve(kReservedTransactions);
    text.reserve(16);
    const auto buttons = DenominationButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i]->Get();
        // An unset button is skipped, but i still moves on, so the later buttons keep their own
        // entry in kDenominations.
        if (!button) continue;
        const float value = kDenominations[i];
        // The value is captured by copy because the loop variable is gone by the time the click
        // arrives.
        clicks.push_back(button->onClick.Subscribe([this, value] { IncreaseGivingMoney(value); }));
    }
    // One helper serves the four buttons whose handlers take no argument; the denominations need
    // the loop above because they carry a value.
    auto connect = [this](const engine::Ref<engine::Button>& ref, void (CashPayment::*action)()) {
        if (engine::Button* button = ref.Get())
            clicks.push_back(button->onClick.Subscribe([this, action] { (this->*action)(); }));
    };
    connect(undo, &CashPayment::UndoMoney);
    connect(done, &CashPayment::AcceptMoney);
    connect(clear, &CashPayment::ClearMoney);
    connect(closeButton, &CashPayment::OnClickClose);
}

// The order must match kDenominations index by index: position 5 is cent1 and pays 0.01f.
// Reordering one list alone would make buttons add the wrong sum without any error.
std::array<engine::Ref<engine::Button>*, 10> CashPayment::DenominationButtons() {
    return {&dolar1, &dolar5, &dolar10, &dolar20, &dolar50, &cent1, &cent5, &cent10, &cent25, &cent50};
}

// ---------------------------------------------------------------- A new customer
void CashPayment::NewCustomerArrived(float received, float total) {
    moneyReceived = engine::RoundToCents(received);
    moneyTotal = engine::RoundToCents(total);
    // Worked out from the unrounded arguments and rounded once: 20 received for 12.30 gives 7.70.
    moneyChange = engine::RoundToCents(received - total);
    // A count left over from a payment someone else finished (the reception worker) never carries
    // into the next customer's change.
    moneyGiving = 0.0f;
    // Clearing keeps the vector's capacity, so the room reserved in OnCreate serves later
    // customers too.
    moneyTransactions.clear();
    SetMoneyLabel(receivedMoney, moneyReceived);
    SetMoneyLabel(changeMoney, moneyChange);
    SetMoneyLabel(totalMoney, moneyTotal);
    UpdateGivingLabel();
}

// ---------------------------------------------------------------- Screens
void CashPayment::OpenCashScreen() {
    if (ServicePointManager* counter = servicePoint.Get()) {
        Show(counter->ui, true);
        counter->CloseExitButton();
    }
    for (const auto* label : {&receivedMoney, &totalMoney, &changeMoney, &givingMoney})
        ShowLabel(*label, true);
    Show(cashPaymentComputerScreen, true);
    Show(cashScreen, true);
}

// A worker's payment shows the amounts only: the count label is hidden and the drawer is not
// opened. OpenCashScreen shows the label again for the player.
void CashPayment::OpenCashScreenForWorker() {
    for (const auto* label : {&receivedMoney, &totalMoney, &changeMoney}) ShowLabel(*label, true);
    ShowLabel(givingMoney, false);
    Show(cashPaymentComputerScreen, true);
}

void CashPayment::CloseCashScreen() {
    Show(cashScreen, false);
    Show(cashPaymentComputerScreen, false);
}

void CashPayment::CloseCashScreenForWorker() {
    CloseCashScreen();
}

void CashPayment::OnClickClose() {
    if (ServicePointManager* counter = servicePoint.Get()) counter->ExitComputerInPayment();
}

// ---------------------------------------------------------------- Counting the change
void CashPayment::IncreaseGivingMoney(float money) {
    // Rounding after every step stops float error from piling up: ten additions of 0.1f would
    // otherwise end at about 1.0000001 instead of 1.
    moneyGiving = engine::RoundToCents(moneyGiving + money);
    moneyTransactions.push_back(money);
    UpdateGivingLabel();
    PlayCountSound(money);
    Vibrations::Light(false);
}

void CashPayment::UndoMoney() {
    if (moneyTransactions.empty()) return;
    // Takes back the last amount only, so 5.25 after a 0.25 coin returns to 5.00. The list and the
    // sum must change together, or later undos would subtract the wrong amount.
    moneyGiving = engine::RoundToCents(moneyGiving - moneyTransactions.back());
    moneyTransactions.pop_back();
    UpdateGivingLabel();
    Vibrations::Light(false);
}

void CashPayment::ClearMoney() {
    moneyGiving = 0.0f;
    moneyTransactions.clear();
    UpdateGivingLabel();
    Vibrations::Light(false);
}

// Compares whole cents rather than floats, so a 7.70 reached by different additions still equals
// the 7.70 due. When no change is due, an untouched count already matches.
bool CashPayment::TrueAmountOfChangeGiven() const {
    return ToCents(moneyGiving) == ToCents(moneyChange);
}

void CashPayment::AcceptMoney() {
    if (!TrueAmountOfChangeGiven()) return;
    if (SimulationMoneyManager* money = FromGame(&GameRegistry::moneyManager)) {
        // Received less the change given is the bill: 20.00 - 7.70 books 12.30.
        money->IncreaseMoneyAndWrite(engine::RoundToCents(moneyReceived - moneyGiving),
                                     GetTransform().Position(), true, true);
    }
    // The sums are reset before the counter hears of the payment, so this reset can't wipe
    // anything set up during AcceptCustomer.
    moneyReceived = 0.0f;
    moneyGiving = 0.0f;
    moneyChange = 0.0f;
    moneyTotal = 0.0f;
    moneyTransactions.clear();
    UpdateGivingLabel();
    CloseCashScreen();
    if (ServicePointManager* counter = servicePoint.Get()) counter->AcceptCustomer();
    Vibrations::Soft(false);
}

// ---------------------------------------------------------------- Labels
void CashPayment::UpdateGivingLabel() {
    SetMoneyLabel(givingMoney, moneyGiving);
}

// All labels share the one text member, which is overwritten on each call, so its content means
// nothing between calls.
void CashPayment::SetMoneyLabel(const engine::Ref<engine::Label>& label, float dollars) {
    engine::Label* l = label.Get();
    if (!l) return;
    WriteDollars(text, dollars);
    l->text.assign(text);
}

}  // namespace game
