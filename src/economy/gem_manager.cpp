/*
 * Claims the single gem slot, then loads the balance through the base currency manager.
 * Registration comes first in OnCreate, so a duplicate leaves before it touches the currency.
 */
#include "economy/gem_manager.h"

#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace game {

std::mutex& GemManager::Lock() {
    static std::mutex lock;
    return lock;
}

bool GemManager::Register() {
    // Held across both the check and the assignment, so two registrations cannot both find the
    // slot empty.
    const std::lock_guard<std::mutex> guard(Lock());
    GemManager* current = instance.Get();
    // Registering the current holder again passes this test and succeeds.
    if (current && current != this) {
        engine::Log::Error(
            engine::Format("Multiple singletons found for script {0}", {GetGameObject().Name()}));
        engine::Destroy(&GetGameObject());
        return false;
    }
    instance = this;
    return true;
}

void GemManager::OnCreate() {
    if (!Register()) return;
    InitializeCurrency(kKey);
    prefix = "";
    currencyObjectValue = kCoinValue;
    // The level-game shell's success event would save the gems here; this game has no such shell.
}

void GemManager::CreateCurrency(int count, bool saveCurrencyImmediately, engine::Vector3 position, bool isUI,
                                bool isRandom, int currencyValue) {
    CurrencyBaseManager::CreateCurrency(count, saveCurrencyImmediately, position, isUI, isRandom,
                                        currencyValue);
}

void GemManager::SaveCurrency() {
    // Sets the preference only; no flush is requested here.
    engine::Prefs::SetFloat(kKey, currencyAmount);
}

}  // namespace game
