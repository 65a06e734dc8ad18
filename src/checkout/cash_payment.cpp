#include "checkout/cash_payment.h"

namespace game {

void CashPayment::OnCreate() {}
void CashPayment::NewCustomerArrived(float, float) {}
void CashPayment::OpenCashScreen() {}
void CashPayment::OpenCashScreenForWorker() {}
void CashPayment::CloseCashScreen() {}
void CashPayment::CloseCashScreenForWorker() {}
void CashPayment::IncreaseGivingMoney(float) {}
void CashPayment::UndoMoney() {}
void CashPayment::ClearMoney() {}
void CashPayment::AcceptMoney() {}
bool CashPayment::TrueAmountOfChangeGiven() const {
    return false;
}
void CashPayment::OnClickClose() {}
std::array<engine::Ref<engine::Button>*, 10> CashPayment::DenominationButtons() {
    return {&dolar1, &dolar5, &dolar10, &dolar20, &dolar50, &cent1, &cent5, &cent10, &cent25, &cent50};
}
void CashPayment::UpdateGivingLabel() {}
void CashPayment::SetMoneyLabel(const engine::Ref<engine::Label>&, float) {}

}  // namespace game
