/*
 * Keeps the day's totals in three preference keys and turns them into the end-of-day panel. No
 * total is held in a member, so a change is a read, add, write and flush, and the panel reads the
 * same keys when it opens. OpenStatictics fills the texts and schedules OpenButton; a press on
 * that button runs StartNewDay, which clears the totals, starts the next day and hides the panel.
 * The texts must be filled before that clear, because the numbers are gone afterwards.
 */
#include "economy/day_statistics.h"

#include <cmath>
#include <string>

#include "economy/day_night_cycle.h"
#include "engine/core/math.h"
#include "engine/storage/format.h"
#include "engine/storage/prefs.h"
#include "services/vibrations.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->text = std::move(text);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void DayStatistics::OnCreate() {
    if (engine::Button* button = newDayButton.Get()) {
        newDayClicked = button->onClick.Subscribe([this] { StartNewDay(); });
    }
}

// A change is rounded before it is added, so amounts under half a cent vanish instead of piling
// up: three changes of 0.004 leave the total as it was.
void DayStatistics::AddCents(const char* key, float money) {
    // Both the change and the total are whole cents, so the sum never drifts off the cent.
    const float total = engine::Prefs::GetFloat(key, 0.0f) + engine::RoundToCents(money);
    engine::Prefs::SetFloat(key, engine::RoundToCents(total));
    engine::Prefs::Flush();
}

void DayStatistics::GainedMoney(float money) {
    AddCents(IncomeKey, money);
}

void DayStatistics::SpendedMoney(float money) {
    AddCents(CostKey, money);
}

void DayStatistics::IncreaseCustomerCount() {
    engine::Prefs::SetInt(CustomerCountKey, engine::Prefs::GetInt(CustomerCountKey, 0) + 1);
    engine::Prefs::Flush();
}

void DayStatistics::ClearAllStatistics() {
    engine::Prefs::SetFloat(IncomeKey, 0.0f);
    engine::Prefs::SetFloat(CostKey, 0.0f);
    engine::Prefs::SetInt(CustomerCountKey, 0);
    engine::Prefs::Flush();
}

// Costs are stored as negative amounts, so profit is a sum: income 120.5 and cost -45.25 give
// 75.25.
float DayStatistics::Profit() {
    return engine::RoundToCents(engine::Prefs::GetFloat(IncomeKey, 0.0f) +
                                engine::Prefs::GetFloat(CostKey, 0.0f));
}

void DayStatistics::OpenStatictics(int day) {
    // Close hides only the panel and backdrop, so the button is still active from the previous
    // opening and has to be switched off first.
    if (engine::Button* button = newDayButton.Get()) button->GetGameObject().SetActive(false);
    SetText(dayText, std::to_string(day));

    const float income = engine::Prefs::GetFloat(IncomeKey, 0.0f);
    const float cost = engine::Prefs::GetFloat(CostKey, 0.0f);
    SetText(incomeText, "+$" + engine::FormatGeneral(income));
    // The stored cost carries its own minus; fabs drops it so that -45.25 reads "-$45.25" with a
    // single sign.
    SetText(costText, "-$" + engine::FormatGeneral(std::fabs(cost)));

    const float profit = Profit();
    std::string sign;
    // Zero profit keeps this colour and an empty sign. The exact comparisons below work because
    // Profit is already rounded to the cent.
    engine::Color color = profitZeroColor;
    if (profit > 0.0f) {
        sign = "+";
        color = profitGreenColor;
    } else if (profit < 0.0f) {
        sign = "-";
        color = profitRedColor;
    }
    if (engine::Label* label = profitText.Get()) {
        label->text = sign + "$" + engine::FormatGeneral(std::fabs(profit));
        label->color = color;
    }

    SetText(totalCustomerText, std::to_string(engine::Prefs::GetInt(CustomerCountKey, 0)));

    Show(ui, true);
    Show(uiBackground, true);
    Schedule(kOpenButton, kNewDayButtonDelaySeconds, [this] { OpenButton(); });
}

void DayStatistics::OpenButton() {
    if (engine::Button* button = newDayButton.Get()) button->GetGameObject().SetActive(true);
}

void DayStatistics::StartNewDay() {
    Vibrations::Light(false);
    // Cleared before the cycle starts the day, so whatever is counted during that start belongs to
    // the new day.
    ClearAllStatistics();
    if (DayNightCycle* cycle = dayNightCycle.Get()) cycle->StartNewDay();
    Close();
}

void DayStatistics::Close() {
    Show(ui, false);
    Show(uiBackground, false);
}

}  // namespace game
