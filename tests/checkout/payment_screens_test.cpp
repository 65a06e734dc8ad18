// The two payment screens on their own: counting change out of the drawer and typing the bill on
// the keypad, with the haptic pulses each key gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checkout/cash_payment.h"
#include "checkout/credit_card_payment.h"
#include "engine/core/world.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/graphics.h"
#include "storage/temp_dir.h"

namespace {

using game::CashPayment;
using game::CreditCardPayment;

// Runs the cash and card components in a bare world, without the restaurant scene. A payment
// starts with NewCustomerArrived, collects amounts through the same handlers the buttons call, and
// ends in AcceptMoney, which clears the screen when the amount is right. Type turns a string into
// keypad presses, so the keypad cases can be a table of strings. The test haptics service records
// the pulses, which Pulses counts.
class PaymentScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Open(dir.File("prefs.json"));
        services = engine::TestServices::Install();
        engine::CreationBatch batch;
        cash = engine::CreateObject("CashPayment")->AddComponent<CashPayment>();
        card = engine::CreateObject("CreditCardPayment")->AddComponent<CreditCardPayment>();
        engine::GameObject* label = engine::CreateObject("CreditCardPayment.creditCardMoney");
        card->creditCardMoney = label->AddComponent<engine::Label>();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the preferences are closed
        // while their directory still exists.
        engine::Services::Reset();
        engine::Prefs::Close();
    }
    size_t Pulses() const { return services.haptics->Played().size(); }
    void Type(const std::string& keys) {
        for (char k : keys) {
            if (k == '.') {
                card->OnDotButtonClickedInCreditCard();
            } else if (k == '<') {
                card->OnRemoveButtonClickedInCreditCard();
            } else {
                card->OnNumberButtonClickedInCreditCard(k - '0');
            }
        }
    }

    // Declared first and therefore destroyed last, so the directory outlives the world and the
    // objects in it.
    storage_test::TempDir dir;
    engine::TestServices services;
    engine::World world;
    CashPayment* cash = nullptr;
    CreditCardPayment* card = nullptr;
};

TEST_F(PaymentScreens, CashTakesOnlyTheExactChangeAndAnExtraCentUntilUndone) {
    cash->NewCustomerArrived(20.0f, 12.30f);
    EXPECT_FLOAT_EQ(cash->moneyChange, 7.70f) << "20 handed over for 12.30 leaves 7.70 to give back";
    // 5 + 1 + 1 + 0.5 + 0.1 + 0.1 = 7.70, the exact change, reached in six steps that UndoMoney
    // can take back one at a time.
    for (float money : {5.0f, 1.0f, 1.0f, 0.5f, 0.1f, 0.1f}) cash->IncreaseGivingMoney(money);
    EXPECT_FLOAT_EQ(cash->moneyGiving, 7.70f);
    EXPECT_TRUE(cash->TrueAmountOfChangeGiven());

    cash->IncreaseGivingMoney(0.01f);
    EXPECT_FALSE(cash->TrueAmountOfChangeGiven());
    cash->AcceptMoney();
    EXPECT_FLOAT_EQ(cash->moneyReceived, 20.0f) << "7.71 is refused: the payment stays open";
    EXPECT_FLOAT_EQ(cash->moneyGiving, 7.71f);

    cash->UndoMoney();
    EXPECT_FLOAT_EQ(cash->moneyGiving, 7.70f);
    cash->AcceptMoney();
    // A cleared moneyReceived is the sign that AcceptMoney took the payment, just as the unchanged
    // 20 above shows the refusal.
    EXPECT_EQ(cash->moneyReceived, 0.0f) << "the exact change is taken and the screen is cleared";
    EXPECT_EQ(cash->moneyGiving, 0.0f);
    EXPECT_EQ(cash->moneyChange, 0.0f);
    EXPECT_TRUE(cash->moneyTransactions.empty());
}

TEST_F(PaymentScreens, CashSumsStayOnTheCentOverALongCount) {
    cash->NewCustomerArrived(50.0f, 0.03f);
    EXPECT_FLOAT_EQ(cash->moneyChange, 49.97f);
    // 49.97 in the smallest steps the drawer allows for the cents: float error never builds up.
    for (int i = 0; i < 4; ++i) cash->IncreaseGivingMoney(10.0f);
    for (int i = 0; i < 9; ++i) cash->IncreaseGivingMoney(1.0f);
    // 40 + 9 + 0.97 = 49.97. A cent has no exact float value, so 97 plain additions could drift
    // away from the target unless the sum is kept on whole cents.
    for (int i = 0; i < 97; ++i) cash->IncreaseGivingMoney(0.01f);
    EXPECT_TRUE(cash->TrueAmountOfChangeGiven()) << "giving " << cash->moneyGiving;
    cash->ClearMoney();
    EXPECT_EQ(cash->moneyGiving, 0.0f);
    EXPECT_TRUE(cash->moneyTransactions.empty());
}

TEST_F(PaymentScreens, UndoWithNothingAddedDoesNothingAndGivesNoPulse) {
    cash->NewCustomerArrived(20.0f, 12.30f);
    // Drops the pulses recorded so far, so the counts below start from zero.
    services.haptics->Clear();
    cash->UndoMoney();
    EXPECT_EQ(Pulses(), 0u);
    EXPECT_EQ(cash->moneyGiving, 0.0f);
    cash->IncreaseGivingMoney(1.0f);
    cash->UndoMoney();
    cash->ClearMoney();
    // Adding, undoing and clearing give one pulse each. Clearing does so even though the undo has
    // already brought the count back to 0.
    EXPECT_EQ(services.haptics->Played(),
              (std::vector<std::string>{"LightImpact", "LightImpact", "LightImpact"}));
}

TEST_F(PaymentScreens, ANewCustomerStartsFromAnEmptyCount) {
    cash->NewCustomerArrived(20.0f, 12.30f);
    cash->IncreaseGivingMoney(5.0f);
    // Leaves a digit on the keypad as well, so the next arrival has something to clear on both
    // screens.
    card->OnNumberButtonClickedInCreditCard(4);
    // Someone else (the reception worker) finished that payment: the next one starts afresh.
    cash->NewCustomerArrived(10.0f, 7.0f);
    card->NewCustomerArrived(7.0f);
    EXPECT_EQ(cash->moneyGiving, 0.0f);
    EXPECT_TRUE(cash->moneyTransactions.empty());
    EXPECT_EQ(card->Text(), "000");
}

struct Typing {
    const char* name;
    const char* keys;  // digits, '.' and '<' (remove)
    const char* shown;
    bool accepted;  // by ok, for a bill of 12.3
    const char* afterOk;
};

// Reuses the fixture's screens and its Type helper, and adds one row of the table as the
// parameter.
class CardKeypad : public PaymentScreens, public ::testing::WithParamInterface<Typing> {};

TEST_P(CardKeypad, ShowsTheTypedTextAndTakesOnlyTheBill) {
    const Typing& t = GetParam();
    card->NewCustomerArrived(12.3f);
    Type(t.keys);
    EXPECT_EQ(card->Text(), t.shown);
    EXPECT_EQ(card->creditCardMoney->text, t.shown) << "the keypad's display shows the text";
    card->AcceptMoney();
    // Acceptance sets totalPrice to 0, which can stand for "taken" because the bill used here is
    // not 0.
    EXPECT_EQ(card->totalPrice == 0.0f, t.accepted) << "a bill of 12.3 typed as " << t.shown;
    EXPECT_EQ(card->Text(), t.afterOk);
}

// Text that cannot be read, such as "12.3.", is reset to 000 by ok, while a readable wrong amount
// such as "12.4" stays so it can be corrected. Remove shortens the placeholder like any other
// text, so 000 becomes 00 and a 5 then gives 005. In "12<<" the second remove would leave nothing,
// and the placeholder returns.
INSTANTIATE_TEST_SUITE_P(
    Keys, CardKeypad,
    ::testing::Values(Typing{"TheBill", "12.3", "12.3", true, "000"},
                      Typing{"TheBillWithATrailingZero", "12.30", "12.30", true, "000"},
                      Typing{"ASecondDotCannotBeRead", "12.3.", "12.3.", false, "000"},
                      Typing{"ADoubleDotIsTypedOnce", "12..3", "12.3", true, "000"},
                      Typing{"AWrongAmountStaysForCorrection", "12.4", "12.4", false, "12.4"},
                      Typing{"RemoveOnThePlaceholderLeavesTwoZeros", "<", "00", false, "00"},
                      Typing{"ADigitAfterThatIsAppended", "<5", "005", false, "005"},
                      Typing{"RemovingEverythingGivesThePlaceholder", "12<<", "000", false, "000"}),
    [](const ::testing::TestParamInfo<Typing>& param) { return std::string(param.param.name); });

TEST_F(PaymentScreens, EveryCardKeyGivesALightPulse) {
    card->NewCustomerArrived(1.0f);
    Type("1.<");
    card->OnCButtonClickedInCreditCard();
    card->AcceptMoney();
    // Three typed keys, then C and ok, make five pulses.
    EXPECT_EQ(Pulses(), 5u);
}

TEST(CardAmount, ReadsOnlyPlainDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Leading zeros must be readable because the keypad can show 005. An exponent, a sign or a
    // leading space is refused here, although the standard strtof would accept all three.
    for (const Case& c :
         {Case{"000", 0.0f}, Case{"005", 5.0f}, Case{"12.", 12.0f}, Case{".5", 0.5f}, Case{"12.30", 12.3f},
          Case{".", std::nullopt}, Case{"", std::nullopt}, Case{"1.2.3", std::nullopt},
          Case{"1e3", std::nullopt}, Case{"-1", std::nullopt}, Case{" 1", std::nullopt}}) {
        EXPECT_EQ(CreditCardPayment::ParseAmount(c.text), c.value) << "\"" << c.text << "\"";
    }
}

}  // namespace
