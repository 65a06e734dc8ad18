// The money balance: first launch, the one way it changes, what each change feeds, and the
// K/M/G label.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/day_statistics.h"
#include "economy/gain_canvas.h"
#include "economy/simulation_money_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/registries.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;

namespace {

constexpr float kStartingMoney = 100.0f;

// A money manager with its label, the floating gain label and, if wanted, the day's statistics,
// all on a private store. The sandbox is declared first, so it outlives the world, and the
// subscription that captures this is dropped before either.
struct MoneyFixture {
    game_test::Sandbox sandbox;
    World world;
    SimulationMoneyManager* manager = nullptr;
    GainMoneyCanvas* gain = nullptr;
    Label* moneyLabel = nullptr;
    int changes = 0;
    Subscription onChange;

    // Keys written before Build are what the store holds at launch.
    void Build(bool withStatistics = true) {
        // The batch lives until Build returns, so objects start only after all fields below are
        // set. Tests can therefore read the loaded balance straight after Build, with no step.
        CreationBatch batch;
        auto* scene = CreateObject("SceneComponents")->AddComponent<SimulationSceneComponents>();
        auto* ui = CreateObject("UIComponents")->AddComponent<UIComponents>();
        scene->uiComponents = ui;
        // Otherwise the pointer stays null, which is the scene the test without statistics needs.
        if (withStatistics)
            scene->dayStatistics = CreateObject("DayStatistics")->AddComponent<DayStatistics>();

        RectTransform* canvas = ui::CreateUIObject("Canvas");
        canvas->GetGameObject().AddComponent<Canvas>();
        RectTransform* floating = ui::CreateUIObject("GainMoney", canvas);
        gain = floating->GetGameObject().AddComponent<GainMoneyCanvas>();
        gain->ui = floating;
        gain->canvasGroup = floating->GetGameObject().AddComponent<CanvasGroup>();
        // Starts invisible, so a later alpha of 1 can only come from a gain having opened the
        // label.
        gain->canvasGroup->alpha = 0.0f;
        gain->countText = ui::CreateUIObject("Count", floating)->GetGameObject().AddComponent<Label>();
        // The manager is handed no pointer to the floating label; the fixture links it only
        // through the UI components, which hang off the scene components.
        ui->moneyGainingCanvas = gain;

        moneyLabel = ui::CreateUIObject("Money", canvas)->GetGameObject().AddComponent<Label>();
        manager = CreateObject("MoneyManager")->AddComponent<SimulationMoneyManager>();
        manager->moneyText = moneyLabel;
        manager->startingMoney = kStartingMoney;
        // Already listening when the batch ends, yet the tests expect exactly one change after one
        // payment: loading or granting the balance must not raise the event.
        onChange = SimulationMoneyManager::moneyChanged.Subscribe([this] { ++changes; });
    }
};

}  // namespace

TEST(SimulationMoneyManager, TheFirstLaunchGrantsTheStartingMoneyAndStoresItAtOnce) {
    MoneyFixture f;
    f.Build();
    EXPECT_EQ(f.manager->money, kStartingMoney);
    // Checked apart from the value so that a missing key cannot pass for a stored balance.
    EXPECT_TRUE(Prefs::HasKey("Money"));
    EXPECT_EQ(Prefs::GetFloat("Money"), kStartingMoney);
    EXPECT_EQ(f.moneyLabel->text, "$100");
}

TEST(SimulationMoneyManager, ALaterLaunchLoadsTheStoredBalance) {
    MoneyFixture f;
    Prefs::SetFloat("Money", 2500000.0f);
    f.Build();
    EXPECT_EQ(f.manager->money, 2500000.0f);
    EXPECT_EQ(f.moneyLabel->text, "$2.5M");
}

TEST(SimulationMoneyManager, AStoredBalanceThatIsNotANumberIsReplacedByTheStartingMoneyWithAWarning) {
    MoneyFixture f;
    Prefs::SetString("Money", "lots");
    LogCapture log;
    f.Build();
    // Exactly one warning, and the bad entry is overwritten as well, so the next launch would find
    // a proper number.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(f.manager->money, kStartingMoney);
    EXPECT_EQ(Prefs::GetFloat("Money"), kStartingMoney);
}

TEST(SimulationMoneyManager, APaymentOf12_5RaisesTheBalanceTheIncomeAndMoneyChangedOnceAndFloats) {
    MoneyFixture f;
    f.Build();
    // The two labels format differently: the balance of 112.5 shows as $113, while the floating
    // label keeps the fraction as $12.5. The label is opaque at once, before any step.
    f.manager->IncreaseMoneyAndWrite(12.5f, {1, 2, 3}, true, true);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.manager->money, 112.5f);
    EXPECT_EQ(Prefs::GetFloat("Money"), 112.5f);
    EXPECT_EQ(f.moneyLabel->text, "$113");  // below 1000: no decimals, halves away from zero
    EXPECT_FLOAT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey), 12.5f);
    EXPECT_EQ(f.gain->countText->text, "$12.5");
    EXPECT_EQ(f.gain->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(f.gain->IsFloating());
}

TEST(SimulationMoneyManager, SpendingShowsNoFloatingLabelAndGoesToTheCostSide) {
    MoneyFixture f;
    f.Build();
    f.manager->IncreaseMoneyAndWrite(-40.0f, {}, true, true);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.manager->money, 60.0f);
    // The label is enabled in this call, so it is the negative amount alone that keeps it from
    // opening; its text is never written.
    EXPECT_FALSE(f.gain->IsFloating()) << "costs never float";
    EXPECT_EQ(f.gain->countText->text, "");
    EXPECT_FLOAT_EQ(Prefs::GetFloat(DayStatistics::CostKey), -40.0f);
    // The explicit default lets this pass whether the income key is absent or holds zero.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey, 0.0f), 0.0f);
}

TEST(SimulationMoneyManager, ChangesOutsideTheStatisticsOrTheLabelOnlyMoveTheBalance) {
    MoneyFixture f;
    f.Build();
    // The third argument controls the floating label and the fourth the day's statistics. With
    // both off only the balance moves, 100 - 250 = -150, and moneyChanged is still raised.
    f.manager->IncreaseMoneyAndWrite(-250.0f, {}, false, false);  // the restaurant bought in onboarding
    EXPECT_EQ(f.manager->money, -150.0f) << "the balance may go below zero";
    EXPECT_EQ(f.moneyLabel->text, "$-150");
    // The key must not exist at all; an untouched total is not even written as zero.
    EXPECT_FALSE(Prefs::HasKey(DayStatistics::CostKey));
    // The flags are independent: this gain is counted as income though it shows no floating label.
    f.manager->IncreaseMoneyAndWrite(30.0f, {}, false, true);
    EXPECT_FALSE(f.gain->IsFloating());
    EXPECT_FLOAT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey), 30.0f);
    EXPECT_EQ(f.changes, 2);
}

TEST(SimulationMoneyManager, ASceneWithoutDayStatisticsStillTakesPayments) {
    MoneyFixture f;
    f.Build(false);
    // Statistics are requested here although the scene has none, so the manager must cope with the
    // null pointer and still complete the payment.
    f.manager->IncreaseMoneyAndWrite(5.0f, {}, true, true);
    EXPECT_EQ(f.manager->money, 105.0f);
    EXPECT_EQ(f.changes, 1);
}

TEST(SimulationMoneyManager, AnAmountThatIsNotANumberIsRefusedAndTheBalanceKept) {
    MoneyFixture f;
    f.Build();
    LogCapture log;
    // A NaN added once would stick, as every later sum would be NaN too. Both amounts must be
    // turned away before the balance, the store or the event is touched, with one warning each.
    f.manager->IncreaseMoneyAndWrite(std::numeric_limits<float>::quiet_NaN(), {}, true, true);
    f.manager->IncreaseMoneyAndWrite(std::numeric_limits<float>::infinity(), {}, true, true);
    EXPECT_EQ(f.manager->money, kStartingMoney);
    EXPECT_EQ(Prefs::GetFloat("Money"), kStartingMoney);
    EXPECT_EQ(f.changes, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// The label rule: the exponent comes from the unrounded amount, decimals only from a thousand up.
struct LabelCase {
    double amount;
    const char* money;  // "$", one decimal
};

class PrettyCurrencyTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PrettyCurrencyTable, MoneyLabel) {
    EXPECT_EQ(SimulationMoneyManager::PrettyCurrency(GetParam().amount, "$"), GetParam().money)
        << "amount " << GetParam().amount;
}

// 999.6 is under a thousand, so it gets no suffix and rounds to $1000, just as 999999 stays in K
// and rounds to $1000.0K. 1250 is 1.25K, a tie that goes up to 1.3. Negative amounts get no suffix
// at any size listed, and values too small, too large or not finite give a bare 0 without the
// currency sign.
INSTANTIATE_TEST_SUITE_P(Amounts, PrettyCurrencyTable,
                         ::testing::Values(LabelCase{0, "$0"}, LabelCase{999.4f, "$999"},
                                           LabelCase{999.6f, "$1000"}, LabelCase{1000, "$1.0K"},
                                           LabelCase{1250, "$1.3K"}, LabelCase{15340, "$15.3K"},
                                           LabelCase{999999, "$1000.0K"}, LabelCase{2500000, "$2.5M"},
                                           LabelCase{1e9, "$1.0G"}, LabelCase{1e12, "0"},
                                           LabelCase{-50, "$-50"}, LabelCase{-5000, "$-5000"},
                                           LabelCase{0.0005, "0"}, LabelCase{0.4, "$0"},
                                           LabelCase{std::numeric_limits<double>::quiet_NaN(), "0"},
                                           LabelCase{std::numeric_limits<double>::infinity(), "0"}));

TEST(PrettyCurrency, TheFloatNearestATrillionIsBelowItAndStillShowsInG) {
    // 1e12 is not a float: the nearest one, 999,999,995,904, is under 10^12.
    EXPECT_EQ(SimulationMoneyManager::PrettyCurrency(1e12f, "$"), "$1000.0G");
}

TEST(GainMoneyCanvas, FloatsUpFromNearItsPlaceFadesAndGoesBackAfterTwoSeconds) {
    MoneyFixture f;
    f.Build();
    RectTransform& rect = *f.gain->ui;
    f.gain->Open(300.0f);
    EXPECT_EQ(f.gain->countText->text, "$300");
    // Taken right after Open and before any step, so it holds the random offset alone, without any
    // upward movement.
    const Vector2 jittered = rect.anchoredPosition;
    EXPECT_GE(jittered.x, -200.0f);
    EXPECT_LE(jittered.x, 199.0f);
    EXPECT_EQ(jittered.x, std::floor(jittered.x)) << "whole offsets";

    game_test::StepSeconds(f.world, 1.0f);
    // The fade ends halfway through the float: at one second the label is transparent but still
    // moving and still counts as floating.
    EXPECT_EQ(f.gain->canvasGroup->alpha, 0.0f) << "the fade takes one second";
    EXPECT_GT(rect.anchoredPosition.y, jittered.y + 100.0f);
    EXPECT_TRUE(f.gain->IsFloating());

    game_test::StepSeconds(f.world, 1.0f);
    EXPECT_FALSE(f.gain->IsFloating());
    // The fixture sets no position on the label, so its start position is the origin; returning
    // there keeps the random offsets from piling up over many gains.
    EXPECT_EQ(rect.anchoredPosition, Vector2(0.0f, 0.0f)) << "back at the start position";
}

TEST(GainMoneyCanvas, ASecondGainWhileTheFirstFloatsIsNotHiddenByTheFirstOnesEnd) {
    MoneyFixture f;
    f.Build();
    f.gain->Open(10.0f);
    // The first float would end at 2.0 s. Reopened at 1.5 s, the label must last until 3.5 s, so
    // the check at 2.5 s falls after the first end and before the second.
    game_test::StepSeconds(f.world, 1.5f);
    f.gain->Open(20.0f);
    EXPECT_EQ(f.gain->canvasGroup->alpha, 1.0f);
    EXPECT_LE(std::fabs(f.gain->ui->anchoredPosition.y), 200.0f) << "starts over near its place";
    game_test::StepSeconds(f.world, 1.0f);  // the first one would have ended here
    EXPECT_TRUE(f.gain->IsFloating());
    EXPECT_EQ(f.gain->countText->text, "$20");
    // One extra frame carries the clock past 3.5 s despite rounding in the accumulated frame
    // times.
    game_test::StepSeconds(f.world, 1.0f + kFrame);
    EXPECT_FALSE(f.gain->IsFloating());
}
