// TokenManager: the token currency, kept under "Token" (reached as
// SimulationGameComponents.tokenManager). Nothing in the restaurant game earns or spends tokens.
#pragma once

#include "economy/currency_base_manager.h"

namespace game {

class TokenManager : public CurrencyBaseManager {
  public:
    static constexpr const char* kKey = "Token";
    static constexpr float kCoinValue = 1.0f;

    void OnCreate() override;
    void CreateCurrency(int count, bool saveCurrencyImmediately, engine::Vector3 position, bool isUI,
                        bool isRandom, int currencyValue) override;
    void SaveCurrency() override;
};

}  // namespace game
