// CurrencyBaseManager: the base of the side currencies (gems, tokens): an amount kept in the
// preference store, a label in the short suffix notation, and the flying-coin effect.
//
// Coin positions are screen-canvas points (reference units, origin bottom left, y up). The coin
// icons are UI objects under a laid-out parent; `currencyList` is their free list (first taken,
// returned to the end). A coin that finds the list empty is credited at once.
//
// [SECTION] Suffix notation   [SECTION] CurrencyBaseManager
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace game {

// ---------------------------------------------------------------- [SECTION] Suffix notation
// Index = power of one thousand.
inline constexpr std::array<std::string_view, 4> kCurrencySuffixes = {"", "K", "M", "G"};

// The K/M/G label rule shared by every currency: the exponent of a thousand comes from the
// unrounded amount (0 for 0 and for negative amounts); amounts below 1000 show no decimals, the
// others `decimalsFromThousand`, rounded half away from zero. An exponent without a suffix
// (positive amounts below about 0.001, or 10^12 and above) and non-finite amounts give "0".
std::string SuffixedCurrencyText(double cash, std::string_view prefix, int decimalsFromThousand);

// ---------------------------------------------------------------- [SECTION] CurrencyBaseManager
class CurrencyBaseManager : public engine::Component {
  public:
    static constexpr int kDecimals = 2;          // decimals from a thousand up
    static constexpr int kMaxRandomCoins = 13;   // coins that fly at most for a random burst
    static constexpr int kScreenOffset = 100;    // canvas units of jitter, coins from a screen point
    static constexpr int kWorldOffset = 150;     // canvas units of jitter, random coins from a world point
    static constexpr float kScreenWait = 0.1f;   // seconds before a coin from a screen point leaves
    static constexpr float kWorldWait = 0.25f;   // seconds before a coin from a world point leaves
    static constexpr int kSlowFlightSteps = 35;  // fixed simulation steps of a slow (linear) flight
    static constexpr int kFastFlightSteps = 25;  // fixed simulation steps of a fast flight

    static constexpr std::array<std::string_view, 4> suffixes = kCurrencySuffixes;

    std::string prefix;                                         // put before the number on the label
    engine::Ref<engine::GameObject> currencyObject;             // template of one coin icon (scene)
    std::vector<engine::Ref<engine::GameObject>> currencyList;  // idle coin icons
    engine::Ref<engine::RectTransform> currencyTargetInUI;      // where coins fly to
    engine::Ref<engine::Label> currencyText;
    float currencyAmount = 0.0f;
    float currencyObjectValue = 0.0f;  // what one coin is worth

    // Starts `count` coins. From a screen-canvas point (`isUI`): each jittered by up to
    // kScreenOffset, leaving after kScreenWait, slow. From a world point seen through the main
    // camera: a random burst jitters by kWorldOffset and flies at most kMaxRandomCoins, the others'
    // worth credited at once; otherwise every coin leaves the point itself after kWorldWait on a fast
    // flight, worth `currencyValue` when that is not 0.
    virtual void CreateCurrency(int count, bool saveCurrencyImmediately, engine::Vector3 position, bool isUI,
                                bool isRandom, int currencyValue);
    virtual void IncreaseCurrencyAndSave(float addingCurrency);
    // Nothing here; each currency writes its own key.
    virtual void SaveCurrency();

    // Loads the amount from `key`, or seeds the key with 0 (the label then stays as the scene has it).
    void InitializeCurrency(std::string_view key);
    // One coin: waits `time` seconds, then flies from `position` to the target and credits its worth.
    engine::Routine CreateCurrencyInUI(float time, engine::Vector3 position, bool saveCurrency, bool lowSpeed,
                                       int currencyValue);

    static std::string PrettyCurrency(double cash, std::string_view prefix_);

    // Coins in flight now.
    int CoinsInFlight() const { return coinsInFlight; }

  private:
    void ShowAmount();
    // The screen-canvas point a world point is seen at.
    static engine::Vector2 WorldToCanvasPoint(engine::Vector3 world);
    int coinsInFlight = 0;
};

}  // namespace game
