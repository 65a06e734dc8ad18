// The day's statistics: money counted to the cent, the totals kept on disk, and the panel's income,
// cost and signed, coloured profit.
#include <gtest/gtest.h>

#include <string>

#include "scene/restaurant_fixture.h"

namespace economy_test {
using namespace restaurant_test;
namespace {

using DayStatisticsTest = RestaurantTest;

// Opens a second store on the same file, so it sees only what has been written to disk, not what
// Prefs still holds in memory. A missing key reads as -1, which none of the totals expected here
// equals.
float StoredOnDisk(const std::string& path, const char* key) {
    return PreferenceStore(path).GetFloat(key, -1.0f);
}

TEST_F(DayStatisticsTest, EachChangeIsAddedToTheCentHalvesToEvenAndFlushed) {
    Launch();
    // 0.125 and 0.375 are exact in binary, so both are true ties. 12.5 cents goes to the even 12
    // and 37.5 cents to the even 38, which makes 0.50; rounding halves up would give 13 + 38 =
    // 0.51.
    statisticsComponent->GainedMoney(0.125f);
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey), 0.12f);
    EXPECT_EQ(StoredOnDisk(dir.File("prefs.json"), DayStatistics::IncomeKey), 0.12f) << "flushed at once";
    statisticsComponent->GainedMoney(0.375f);
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey), 0.5f) << "0.12 + 0.38";

    // The cost total stays negative and its ties round the same way: -12 and -38 cents make -0.50.
    statisticsComponent->SpendedMoney(-0.125f);
    statisticsComponent->SpendedMoney(-0.375f);
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::CostKey), -0.5f);
    EXPECT_EQ(StoredOnDisk(dir.File("prefs.json"), DayStatistics::CostKey), -0.5f);
}

TEST_F(DayStatisticsTest, ManySmallPaymentsStayOnTheCent) {
    Launch();
    // 0.1f is slightly off a tenth, and ten plain float additions end just above 1. Rounding after
    // each payment keeps the total exactly on 1.00.
    for (int i = 0; i < 10; ++i) statisticsComponent->GainedMoney(0.1f);
    statisticsComponent->OpenStatictics(1);
    EXPECT_EQ(income->text, "+$1") << "ten dimes are a dollar, not a float's tail";
}

TEST_F(DayStatisticsTest, MoneyChangesFeedIncomeAndCostThroughTheMoneyManager) {
    Launch();
    money->IncreaseMoneyAndWrite(12.5f, {}, true, true);
    money->IncreaseMoneyAndWrite(-40.0f, {}, true, true);
    // Zero must move neither total, and the 7 after it is kept out by its last argument; counted,
    // it would raise the income to 19.5.
    money->IncreaseMoneyAndWrite(0.0f, {}, true, true);
    money->IncreaseMoneyAndWrite(7.0f, {}, true, false);  // not counted in the day
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey), 12.5f);
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::CostKey), -40.0f);
}

TEST_F(DayStatisticsTest, PanelShowsSignedProfitInItsColour) {
    Launch();  // the colours are the scene's
    struct Case {
        float gained;
        float spent;
        const char* incomeText;
        const char* costText;
        const char* profitText;
        Color color;
    };
    // The first row gives 150.5 - 60.25 = 90.25. Cost keeps its minus sign even at zero, while a
    // zero profit has no sign and its own colour.
    const Case cases[] = {
        {150.5f, -60.25f, "+$150.5", "-$60.25", "+$90.25", statisticsComponent->profitGreenColor},
        {40.0f, -40.0f, "+$40", "-$40", "$0", statisticsComponent->profitZeroColor},
        {0.0f, 0.0f, "+$0", "-$0", "$0", statisticsComponent->profitZeroColor},
        {10.0f, -25.5f, "+$10", "-$25.5", "-$15.5", statisticsComponent->profitRedColor},
    };
    for (const Case& c : cases) {
        // Totals and the customer count add up across calls, so each case must start from zero;
        // otherwise the second would show four customers.
        statisticsComponent->ClearAllStatistics();
        if (c.gained > 0.0f) statisticsComponent->GainedMoney(c.gained);
        statisticsComponent->SpendedMoney(c.spent);
        statisticsComponent->IncreaseCustomerCount();
        statisticsComponent->IncreaseCustomerCount();
        statisticsComponent->OpenStatictics(4);
        SCOPED_TRACE(c.profitText);
        EXPECT_EQ(statDay->text, "4");
        EXPECT_EQ(income->text, c.incomeText);
        EXPECT_EQ(cost->text, c.costText);
        EXPECT_EQ(profit->text, c.profitText);
        EXPECT_EQ(profit->color, c.color);
        EXPECT_EQ(customers->text, "2");
        EXPECT_TRUE(statisticsPanel->ActiveSelf());
        EXPECT_TRUE(statisticsBackground->ActiveSelf());
    }
}

TEST_F(DayStatisticsTest, TotalsSurviveARelaunchUntilClearedByTheNewDay) {
    Launch();
    statisticsComponent->GainedMoney(20.0f);
    statisticsComponent->IncreaseCustomerCount();
    Relaunch();
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey), 20.0f);
    EXPECT_EQ(Prefs::GetInt(DayStatistics::CustomerCountKey), 1);

    statisticsComponent->ClearAllStatistics();
    // Clearing writes zeros instead of removing the keys: a removed key would read as -1 here.
    EXPECT_EQ(StoredOnDisk(dir.File("prefs.json"), DayStatistics::IncomeKey), 0.0f);
    // The count has to stay an integer on disk after the reset, not turn into a float like the
    // money totals.
    EXPECT_EQ(PreferenceStore(dir.File("prefs.json")).KindOf(DayStatistics::CustomerCountKey),
              PreferenceStore::Kind::Int);
    EXPECT_EQ(Prefs::GetInt(DayStatistics::CustomerCountKey, -1), 0);
}

}  // namespace
}  // namespace economy_test
