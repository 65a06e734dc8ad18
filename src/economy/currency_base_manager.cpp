// [SECTION] Suffix notation   [SECTION] Amount and key   [SECTION] Flying coins
#include "economy/currency_base_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/storage/format.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

namespace game {

// ---------------------------------------------------------------- [SECTION] Suffix notation
std::string SuffixedCurrencyText(double cash, std::string_view prefix, int decimalsFromThousand) {
    static constexpr double kThousandPowers[] = {1.0, 1e3, 1e6, 1e9};
    static constexpr double kPlainBelow = 1000.0;  // amounts below it show no decimals
    if (!std::isfinite(cash)) return "0";
    // A negative amount has no logarithm: it stays unscaled.
    const double exponent = cash > 0.0 ? std::trunc(std::log10(cash) / 3.0) : 0.0;
    if (exponent < 0.0 || exponent >= static_cast<double>(kCurrencySuffixes.size())) return "0";
    const size_t e = static_cast<size_t>(exponent);
    const double scaled = cash / kThousandPowers[e];
    std::string text(prefix);
    text += engine::FormatFixed(scaled, cash < kPlainBelow ? 0 : decimalsFromThousand);
    text += kCurrencySuffixes[e];
    return text;
}

std::string CurrencyBaseManager::PrettyCurrency(double cash, std::string_view prefix_) {
    return SuffixedCurrencyText(cash, prefix_, kDecimals);
}

// ---------------------------------------------------------------- [SECTION] Amount and key
void CurrencyBaseManager::InitializeCurrency(std::string_view key) {
    const auto kind = engine::Prefs::Store().KindOf(key);
    if (kind == engine::PreferenceStore::Kind::Float && std::isfinite(engine::Prefs::GetFloat(key))) {
        currencyAmount = engine::Prefs::GetFloat(key);
        ShowAmount();
        return;
    }
    if (kind) {
        engine::Log::Warning(
            engine::Format("The stored \"{0}\" is not a number; it starts again from 0", {key}));
    }
    engine::Prefs::SetFloat(key, 0.0f);
    currencyAmount = 0.0f;
}

void CurrencyBaseManager::IncreaseCurrencyAndSave(float addingCurrency) {
    // A non-finite amount would poison the balance and the saved key for good.
    if (!std::isfinite(addingCurrency)) {
        engine::Log::Warning("A currency change that is not a number was ignored");
        return;
    }
    currencyAmount += addingCurrency;
    ShowAmount();
    SaveCurrency();
}

void CurrencyBaseManager::SaveCurrency() {}

void CurrencyBaseManager::ShowAmount() {
    if (engine::Label* label = currencyText.Get()) label->text = PrettyCurrency(currencyAmount, prefix);
}

// ---------------------------------------------------------------- [SECTION] Flying coins
namespace {

engine::Vector3 Jittered(engine::Vector3 point, int n) {
    // Whole canvas units in [-n, n - 1] on each axis, x then y then z.
    const float x = static_cast<float>(engine::Random::Range(-n, n));
    const float y = static_cast<float>(engine::Random::Range(-n, n));
    const float z = static_cast<float>(engine::Random::Range(-n, n));
    return {point.x + x, point.y + y, point.z + z};
}

}  // namespace

engine::Vector2 CurrencyBaseManager::WorldToCanvasPoint(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a camera nothing is seen; the point's own x and y stand in so the coins still fly.
    if (!camera) return {world.x, world.y};
    const engine::Vector3 pixels = camera->WorldToScreenPoint(world);
    return engine::Canvas::PixelsToReference({pixels.x, pixels.y});
}

void CurrencyBaseManager::CreateCurrency(int count, bool saveCurrencyImmediately, engine::Vector3 position,
                                         bool isUI, bool isRandom, int currencyValue) {
    if (isUI) {
        for (int i = 0; i < count; ++i) {
            StartRoutine(CreateCurrencyInUI(kScreenWait, Jittered(position, kScreenOffset),
                                            saveCurrencyImmediately, true, currencyValue));
        }
        return;
    }
    const engine::Vector2 seen = WorldToCanvasPoint(position);
    const engine::Vector3 screenPoint{seen.x, seen.y, 0.0f};
    if (isRandom) {
        for (int i = 0; i < count; ++i) {
            if (i == kMaxRandomCoins) {
                // The coins that do not fly are credited at once, so `count` coins' worth arrives in all.
                IncreaseCurrencyAndSave(currencyObjectValue * static_cast<float>(count - kMaxRandomCoins));
                break;
            }
            StartRoutine(CreateCurrencyInUI(kWorldWait, Jittered(screenPoint, kWorldOffset),
                                            saveCurrencyImmediately, true, currencyValue));
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        StartRoutine(
            CreateCurrencyInUI(kWorldWait, screenPoint, saveCurrencyImmediately, false, currencyValue));
    }
}

engine::Routine CurrencyBaseManager::CreateCurrencyInUI(float time, engine::Vector3 position,
                                                        bool saveCurrency, bool lowSpeed, int currencyValue) {
    // A slow coin is always worth one coin; a fast one what the caller said, when it said anything.
    const float worth =
        (!lowSpeed && currencyValue != 0) ? static_cast<float>(currencyValue) : currencyObjectValue;
    co_await engine::WaitSeconds(time);

    // Icons destroyed behind the list's back are dropped.
    engine::GameObject* icon = nullptr;
    while (!currencyList.empty() && !icon) {
        icon = currencyList.front().Get();
        currencyList.erase(currencyList.begin());
    }
    engine::RectTransform* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        if (icon) currencyList.emplace_back(icon);
        IncreaseCurrencyAndSave(worth);
        co_return;
    }

    rect->anchoredPosition = rect->AnchoredPositionFor({position.x, position.y});
    icon->SetActive(true);
    engine::Vector2 target = rect->anchoredPosition;
    if (engine::RectTransform* goal = currencyTargetInUI.Get()) {
        target = rect->AnchoredPositionFor(goal->PivotPosition());
    }
    const int steps = lowSpeed ? kSlowFlightSteps : kFastFlightSteps;
    const float seconds = static_cast<float>(steps) * engine::Time::FixedDeltaTime();
    ++coinsInFlight;
    engine::Ref<CurrencyBaseManager> self(this);
    engine::Ref<engine::GameObject> coin(icon);
    engine::TweenHandle flight = engine::ui::AnchorMove(*rect, target, seconds);
    if (lowSpeed) flight.SetEase(engine::Ease::Linear);
    flight.OnComplete([self, coin, saveCurrency, worth] {
        CurrencyBaseManager* manager = self.Get();
        if (!manager) return;
        --manager->coinsInFlight;
        if (saveCurrency) manager->SaveCurrency();
        if (engine::GameObject* arrived = coin.Get()) {
            arrived->SetActive(false);
            manager->currencyList.emplace_back(arrived);
        }
        manager->IncreaseCurrencyAndSave(worth);
    });
}

}  // namespace game
