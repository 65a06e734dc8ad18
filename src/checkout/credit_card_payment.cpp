/*
 * Takes a card payment by letting the player type the bill on a keypad. Each key builds a new text
 * from the typed one and passes it to SetText, the one place that stores it and refreshes the
 * display. AcceptMoney parses that text and compares it with totalPrice; on a match it books the
 * sale, resets the screen and then tells the counter. The display label is written but not read
 * back, so the typed text stays valid without a label.
 */
#include "checkout/credit_card_payment.h"

#include <charconv>

#include "checkout/money_text.h"
#include "checkout/service_point_manager.h"
#include "economy/simulation_money_manager.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "services/vibrations.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

void CreditCardPayment::OnCreate() {
    typed.reserve(kMaxTextLength + 1);
    text.reserve(16);
    const std::array<engine::Ref<engine::Button>*, 10> digits = {&zero, &one, &two,   &three, &four,
                                                                 &five, &six, &seven, &eight, &nine};
    // The array position is the digit itself, so zero must stay first; an unset button is skipped
    // without shifting the others.
    for (size_t n = 0; n < digits.size(); ++n) {
        engine::Button* button = digits[n]->Get();
        if (!button) continue;
        const int number = static_cast<int>(n);
        clicks.push_back(
            button->onClick.Subscribe([this, number] { OnNumberButtonClickedInCreditCard(number); }));
    }
    auto connect = [this](const engine::Ref<engine::Button>& ref, void (CreditCardPayment::*action)()) {
        if (engine::Button* button = ref.Get())
            clicks.push_back(button->onClick.Subscribe([this, action] { (this->*action)(); }));
    };
    connect(remove, &CreditCardPayment::OnRemoveButtonClickedInCreditCard);
    connect(dot, &CreditCardPayment::OnDotButtonClickedInCreditCard);
    connect(ok, &CreditCardPayment::AcceptMoney);
    connect(c, &CreditCardPayment::OnCButtonClickedInCreditCard);
    connect(closeButton, &CreditCardPayment::OnClickClose);
    // Puts the initial placeholder on the display, as SetText is what copies the typed text to the
    // label.
    SetText(typed);
}

void CreditCardPayment::NewCustomerArrived(float total) {
    // The bill is stored unrounded, and the label shows the shortest text that reads back as the
    // same float. Typing what the label shows therefore gives an exact match: 12.3f appears as
    // $12.3, and both "12.3" and "12.30" parse to it.
    totalPrice = total;
    // Whatever was typed for a payment someone else finished does not carry over.
    SetText(kPlaceholder);
    if (engine::Label* label = totalMoney.Get()) {
        WriteDollarsGeneral(text, total);
        label->text.assign(text);
    }
}

// ---------------------------------------------------------------- Screens
void CreditCardPayment::OpenCreditCardScreen() {
    if (ServicePointManager* counter = servicePoint.Get()) {
        Show(counter->ui, true);
        counter->CloseExitButton();
    }
    Show(cardPaymentComputerScreen, true);
    Show(creditCardScreen, true);
}

void CreditCardPayment::OpenCreditCarScreenForWorker() {
    Show(cardPaymentComputerScreen, true);
}

void CreditCardPayment::CloseCreditCardScreen() {
    Show(creditCardScreen, false);
    Show(cardPaymentComputerScreen, false);
}

void CreditCardPayment::CloseCreditCardScreenForWorker() {
    CloseCreditCardScreen();
}

void CreditCardPayment::OnClickClose() {
    if (ServicePointManager* counter = servicePoint.Get()) counter->ExitComputerInPayment();
}

// ---------------------------------------------------------------- The keypad
void CreditCardPayment::OnNumberButtonClickedInCreditCard(int number) {
    Vibrations::Light(false);
    if (number < 0 || number > 9) return;
    std::string_view current = typed;
    // The placeholder counts as empty, so 5 on "000" gives "5", not "0005". Three typed zeros make
    // the same text and are replaced by the next digit in the same way.
    if (current == kPlaceholder) current = {};
    // The display holds kMaxTextLength characters; further digits are not taken.
    if (current.size() >= kMaxTextLength) return;
    // The new text is built in the separate buffer because current still looks into typed.
    text.assign(current);
    text.push_back(static_cast<char>('0' + number));
    SetText(text);
}

void CreditCardPayment::OnDotButtonClickedInCreditCard() {
    Vibrations::Light(false);
    // Only the last character is checked, so "12.3" can still become "12.3."; ParseAmount turns
    // that down on confirm. A dot does not replace the placeholder: "000" becomes "000.", and a 5
    // after it reads as 0.5.
    if (!typed.empty() && typed.back() == '.') return;
    if (typed.size() >= kMaxTextLength) return;
    text.assign(typed);
    text.push_back('.');
    SetText(text);
}

void CreditCardPayment::OnRemoveButtonClickedInCreditCard() {
    Vibrations::Light(false);
    text.assign(typed);
    if (!text.empty()) text.pop_back();
    // Removing from the placeholder shortens it like any text: "000" becomes "00", and a 5 then
    // gives "005", which parses as 5.
    SetText(text.empty() ? std::string_view(kPlaceholder) : std::string_view(text));
}

void CreditCardPayment::OnCButtonClickedInCreditCard() {
    Vibrations::Light(false);
    SetText(kPlaceholder);
}

// Checks the characters first and converts afterwards, so signs, spaces and exponents are turned
// down before the number reader sees them.
std::optional<float> CreditCardPayment::ParseAmount(std::string_view value) {
    int dots = 0, digits = 0;
    for (char ch : value) {
        if (ch == '.') {
            ++dots;
        } else if (IsDigit(ch)) {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    // The digit count also refuses an empty text and a lone dot, which makes front() below valid.
    // The length limit keeps the copy within the buffer: 12 characters plus one added zero need 13
    // of its 14 places.
    if (dots > 1 || digits == 0 || value.size() > kMaxTextLength) return std::nullopt;
    // "12." reads as 12 and ".5" as 0.5; the reader below wants a digit on both sides of a dot.
    char buffer[kMaxTextLength + 2];
    size_t length = 0;
    if (value.front() == '.') buffer[length++] = '0';
    for (char ch : value) buffer[length++] = ch;
    // A trailing dot is dropped by shortening the length: "12." is read as the two characters
    // "12".
    if (buffer[length - 1] == '.') --length;
    float out = 0.0f;
    const auto result = std::from_chars(buffer, buffer + length, out, std::chars_format::fixed);
    // The reader must have used every character; a number followed by leftovers counts as
    // unreadable.
    if (result.ec != std::errc() || result.ptr != buffer + length) return std::nullopt;
    return out;
}

bool CreditCardPayment::TrueAmountOfChangeGiven() const {
    const std::optional<float> amount = ParseAmount(typed);
    return amount && *amount == totalPrice;
}

// An unreadable text is reset to the placeholder, but a readable wrong amount stays on the
// display, so the player can correct it with remove.
void CreditCardPayment::AcceptMoney() {
    Vibrations::Light(false);
    const std::optional<float> amount = ParseAmount(typed);
    if (!amount) {
        SetText(kPlaceholder);
        return;
    }
    if (*amount != totalPrice) return;
    if (SimulationMoneyManager* money = FromGame(&GameRegistry::moneyManager))
        money->IncreaseMoneyAndWrite(totalPrice, GetTransform().Position(), true, true);
    // Bill and text are reset before AcceptCustomer, so the reset can't overwrite a bill set
    // during that call.
    totalPrice = 0.0f;
    SetText(kPlaceholder);
    CloseCreditCardScreen();
    if (ServicePointManager* counter = servicePoint.Get()) counter->AcceptCustomer();
    Vibrations::Soft(false);
}

void CreditCardPayment::SetText(std::string_view value) {
    // The pointers are equal when the caller passes typed itself, as OnCreate does; the copy is
    // then skipped and only the label is refreshed.
    if (value.data() != typed.data()) typed.assign(value);
    if (engine::Label* label = creditCardMoney.Get()) label->text.assign(typed);
}

}  // namespace game
