#include "checkout/credit_card_payment.h"

namespace game {

void CreditCardPayment::OnCreate() {}
void CreditCardPayment::NewCustomerArrived(float) {}
void CreditCardPayment::OpenCreditCardScreen() {}
void CreditCardPayment::OpenCreditCarScreenForWorker() {}
void CreditCardPayment::CloseCreditCardScreen() {}
void CreditCardPayment::CloseCreditCardScreenForWorker() {}
void CreditCardPayment::OnNumberButtonClickedInCreditCard(int) {}
void CreditCardPayment::OnDotButtonClickedInCreditCard() {}
void CreditCardPayment::OnRemoveButtonClickedInCreditCard() {}
void CreditCardPayment::OnCButtonClickedInCreditCard() {}
void CreditCardPayment::AcceptMoney() {}
bool CreditCardPayment::TrueAmountOfChangeGiven() const {
    return false;
}
void CreditCardPayment::OnClickClose() {}
std::optional<float> CreditCardPayment::ParseAmount(std::string_view) {
    return std::nullopt;
}
void CreditCardPayment::SetText(std::string_view) {}

}  // namespace game
