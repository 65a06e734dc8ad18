/*
 * Holds the cash balance and passes each change on to the label, the stored value and the day's
 * totals. Gains and spending share IncreaseMoneyAndWrite, where the sign of the amount picks the
 * income or the cost side. InitializeMoney loads the balance and has to run before any change.
 */
#include "economy/simulation_money_manager.h"

#include <cmath>

#include "economy/day_statistics.h"
#include "economy/gain_canvas.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "frame/registries.h"

namespace game {

namespace {

void AddToDayStatistics(float addingMoney) {
    DayStatistics* statistics = FromScene(&SceneRegistry::dayStatistics);
    if (!statistics) return;
    if (addingMoney > 0.0f) {
        statistics->GainedMoney(addingMoney);
    } else {
        statistics->SpendedMoney(addingMoney);  // signed: the cost side adds negative amounts
    }
}

void ShowGainLabel(float addingMoney) {
    if (GainMoneyCanvas* label = FromScene(&SceneRegistry::uiComponents, &UIComponents::moneyGainingCanvas)) {
        label->Open(addingMoney);
    }
}

}  // namespace

void SimulationMoneyManager::OnCreate() {
    InitializeMoney();
}

void SimulationMoneyManager::InitializeMoney() {
    const auto kind = engine::Prefs::Store().KindOf(kKey);
    // A missing key has no kind and fails this test too, so a first launch gets the starting money
    // without a warning. A stored infinity or NaN is replaced as well.
    if (kind == engine::PreferenceStore::Kind::Float && std::isfinite(engine::Prefs::GetFloat(kKey))) {
        money = engine::Prefs::GetFloat(kKey);
    } else {
        if (kind) {
            engine::Log::Warning(
                "The stored \"Money\" is not a number; it starts again from the starting money");
        }
        engine::Prefs::SetFloat(kKey, startingMoney);
        money = startingMoney;
    }
    ShowMoney();
}

void SimulationMoneyManager::IncreaseMoneyAndWrite(float addingMoney, engine::Vector3 /*position*/,
                                                   bool showUI, bool showInDayStatistics) {
    // A non-finite amount would poison the balance and the saved key for good.
    if (!std::isfinite(addingMoney)) {
        engine::Log::Warning("A money change that is not a number was ignored");
        return;
    }
    // There is no lower bound: a balance of 3 and a change of -5 leave -2, so spenders must check
    // first.
    money += addingMoney;
    ShowMoney();
    // Saved before the day statistics are updated, so that their flush can carry the new balance
    // along; SaveMoney requests none itself.
    SaveMoney();
    if (addingMoney > 0.0f) {
        if (showInDayStatistics) AddToDayStatistics(addingMoney);
        if (showUI) ShowGainLabel(addingMoney);
    } else if (showInDayStatistics) {
        // Spending (and an amount of exactly 0) goes to the cost side; costs never float.
        AddToDayStatistics(addingMoney);
    }
    // Raised last, and for an amount of 0 too, so listeners find the balance, label and totals
    // already updated.
    moneyChanged.Raise();
}

void SimulationMoneyManager::SaveMoney() {
    engine::Prefs::SetFloat(kKey, money);
}

std::string SimulationMoneyManager::PrettyCurrency(double cash, std::string_view prefix) {
    return SuffixedCurrencyText(cash, prefix, kDecimals);
}

void SimulationMoneyManager::ShowMoney() {
    if (engine::Label* label = moneyText.Get()) label->text = PrettyCurrency(money, kPrefix);
}

}  // namespace game
