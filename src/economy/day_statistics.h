// DayStatistics: the running totals of the current day and the statistics panel shown when the
// day is closed (reached as SimulationSceneComponents.dayStatistics).
//
// The totals live only in the preference store ("Income", "Cost", "CustomerCountDaily"), so they
// survive a relaunch in the middle of a day; every change is flushed to disk at once. Money is
// counted in whole cents: each change is rounded to the cent (halves to the even neighbour), and so
// is the running total, so that a day of many small payments never shows a float's tail
// ("+$1", not "+$1.0000001").
#pragma once

#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class DayNightCycle;

class DayStatistics : public engine::Component {
  public:
    static constexpr const char* IncomeKey = "Income";
    static constexpr const char* CostKey = "Cost";
    static constexpr const char* CustomerCountKey = "CustomerCountDaily";
    // The new-day button appears a moment after the panel, so a tap meant for the end button
    // cannot skip the statistics.
    static constexpr float kNewDayButtonDelaySeconds = 2.0f;  // scaled time
    static constexpr const char* kOpenButton = "OpenButton";

    engine::Ref<DayNightCycle> dayNightCycle;
    engine::Ref<engine::GameObject> ui;            // the panel
    engine::Ref<engine::GameObject> uiBackground;  // its dimmed backdrop
    engine::Ref<engine::Label> dayText;
    engine::Ref<engine::Label> incomeText;
    engine::Ref<engine::Label> costText;
    engine::Ref<engine::Label> profitText;
    engine::Ref<engine::Label> totalCustomerText;
    engine::Color profitGreenColor;
    engine::Color profitRedColor;
    engine::Color profitZeroColor;
    engine::Ref<engine::Button> newDayButton;

    // Wires the new-day button to StartNewDay.
    void OnCreate() override;

    // A positive money change (dollars): its cents are added to "Income"; flushed.
    void GainedMoney(float money);
    // A money change of zero or below (dollars, signed): its cents are added to "Cost"; flushed.
    void SpendedMoney(float money);
    // A paying customer left: "CustomerCountDaily" + 1; flushed.
    void IncreaseCustomerCount();
    // All three totals back to 0; flushed.
    void ClearAllStatistics();

    // Fills and shows the panel for the day that just ended; the new-day button follows after
    // kNewDayButtonDelaySeconds.
    void OpenStatictics(int day);
    void OpenButton();
    // The new-day button's handler: clears the totals and starts the next day.
    void StartNewDay();
    // Hides the panel and its backdrop.
    void Close();

    // The day's profit in dollars: (income + cost) rounded to the cent.
    static float Profit();

  private:
    static void AddCents(const char* key, float money);
    engine::Subscription newDayClicked;
};

}  // namespace game
