// CreditCardPayment: the card screen. The player types the bill on a keypad and confirms; only the
// exact bill is taken. The typed text starts as the placeholder "000": a digit replaces the
// placeholder, a dot is added unless the text already ends with one, remove drops the last
// character (an emptied text becomes "000"), C resets it. A text that does not read as a plain
// decimal number ("12.3.") resets to "000" on confirm; a wrong amount is silently refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class ServicePointManager;

class CreditCardPayment : public engine::Component {
  public:
    static constexpr const char* kPlaceholder = "000";
    static constexpr size_t kMaxTextLength = 12;  // the keypad's display holds no more characters

    engine::Ref<ServicePointManager> servicePoint;
    engine::Ref<engine::GameObject> creditCardScreen;  // the player's keypad
    engine::Ref<engine::Button> one, two, three, four, five, six, seven, eight, nine, zero;
    engine::Ref<engine::Button> remove, dot, ok, c;
    engine::Ref<engine::Button> closeButton;     // OnClickClose
    engine::Ref<engine::Label> creditCardMoney;  // the typed amount; "000" when nothing is typed
    engine::Ref<engine::GameObject> cardPaymentComputerScreen;  // the bill on the counter computer
    engine::Ref<engine::Label> totalMoney;                      // its label
    float totalPrice = 0.0f;                                    // the bill, dollars

    // Connects the keypad.
    void OnCreate() override;

    void NewCustomerArrived(float total);
    void OpenCreditCardScreen();
    void OpenCreditCarScreenForWorker();
    void CloseCreditCardScreen();
    void CloseCreditCardScreenForWorker();
    void OnNumberButtonClickedInCreditCard(int number);
    void OnDotButtonClickedInCreditCard();
    void OnRemoveButtonClickedInCreditCard();
    void OnCButtonClickedInCreditCard();
    void AcceptMoney();
    bool TrueAmountOfChangeGiven() const;
    void OnClickClose();

    // The typed text (the label's, or the placeholder without a label).
    const std::string& Text() const { return typed; }
    // A plain decimal number: digits with at most one dot and at least one digit; nothing else.
    static std::optional<float> ParseAmount(std::string_view text);

  private:
    void SetText(std::string_view value);

    std::string typed = kPlaceholder;
    std::string text;  // the one text builder of the bill label
    std::vector<engine::Subscription> clicks;
};

}  // namespace game
