// GemManager: the gem currency, kept under "Gem". It holds its own single-instance slot (not the
// shared Singleton base): a second GemManager logs "Multiple singletons found for script {0}" and
// destroys its own object; the first stays registered. Nothing in the restaurant game earns or
// spends gems.
#pragma once

#include <mutex>

#include "economy/currency_base_manager.h"

namespace game {

class GemManager : public CurrencyBaseManager {
  public:
    static constexpr const char* kKey = "Gem";
    static constexpr float kCoinValue = 1.0f;

    // The registered instance, or null.
    static GemManager* Instance() { return instance.Get(); }

    void OnCreate() override;
    void CreateCurrency(int count, bool saveCurrencyImmediately, engine::Vector3 position, bool isUI,
                        bool isRandom, int currencyValue) override;
    void SaveCurrency() override;

  private:
    bool Register();
    static std::mutex& Lock();
    static inline engine::Ref<GemManager> instance;
};

}  // namespace game
