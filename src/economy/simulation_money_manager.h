// SimulationMoneyManager: the player's money, the game's one working currency (reached as
// SimulationGameComponents.moneyManager).
//
// IncreaseMoneyAndWrite is the only way the balance changes: it updates the top-bar label, stores
// the balance under "Money", feeds the day's income or cost (DayStatistics, when the scene has
// one), pops the floating +amount for gains when asked, and raises `moneyChanged`. It accepts any
// finite amount, spending below zero included: the buying subsystems check affordability first.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "economy/currency_base_manager.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace game {

class SimulationMoneyManager : public engine::Component {
  public:
    static constexpr const char* kKey = "Money";
    static constexpr int kDecimals = 1;  // decimals from a thousand up ($1.3K)
    static constexpr const char* kPrefix = "$";

    engine::Ref<engine::Label> moneyText;  // the money label in the top bar
    float money = 0.0f;                    // dollars; may carry cents and go below zero
    float startingMoney = 0.0f;            // dollars granted on the very first launch (scene value)
    static constexpr std::array<std::string_view, 4> suffixes = kCurrencySuffixes;
    // Raised after every change of `money`.
    static inline engine::Event<> moneyChanged;

    void OnCreate() override;

    // Loads "Money", or seeds it with `startingMoney` on the first launch; then shows the balance.
    void InitializeMoney();
    // `addingMoney` is signed (negative = spending); `position` (the event's world point) is not used.
    void IncreaseMoneyAndWrite(float addingMoney, engine::Vector3 position, bool showUI,
                               bool showInDayStatistics);
    void SaveMoney();

    static std::string PrettyCurrency(double cash, std::string_view prefix);

  private:
    void ShowMoney();
};

}  // namespace game
