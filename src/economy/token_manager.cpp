/*
 * Stores the token balance as a float under kKey, the same key OnCreate initialises from, and
 * leaves coin creation to CurrencyBaseManager.
 */
#include "economy/token_manager.h"

#include "engine/storage/prefs.h"

namespace game {

void TokenManager::OnCreate() {
    InitializeCurrency(kKey);
    prefix = "";
    // Set here, so it holds only once OnCreate has run.
    currencyObjectValue = kCoinValue;
}

void TokenManager::CreateCurrency(int count, bool saveCurrencyImmediately, engine::Vector3 position,
                                  bool isUI, bool isRandom, int currencyValue) {
    CurrencyBaseManager::CreateCurrency(count, saveCurrencyImmediately, position, isUI, isRandom,
                                        currencyValue);
}

void TokenManager::SaveCurrency() {
    engine::Prefs::SetFloat(kKey, currencyAmount);
}

}  // namespace game
