// [SECTION] Loading and saving   [SECTION] Levels   [SECTION] Star flight   [SECTION] Bar
#include "economy/star_manager.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

#include "economy/gain_canvas.h"
#include "economy/star_level_panel.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "frame/registries.h"

namespace game {

namespace {

// A stored int under `key`, or `fallback` with a warning naming the key when it holds another type.
int StoredInt(const std::string& key, int fallback) {
    const auto kind = engine::Prefs::Store().KindOf(key);
    if (!kind) return fallback;
    if (*kind != engine::PreferenceStore::Kind::Int) {
        engine::Log::Warning("The stored \"" + key + "\" is not a whole number; it reads as " +
                             std::to_string(fallback));
        return fallback;
    }
    return engine::Prefs::GetInt(key, fallback);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Loading and saving
void StarManager::OnCreate() {
    InitializeLevel();
}

void StarManager::OnStart() {
    SetUI(true);
    if (engine::UIParticleBurst* emitter = starParticle.Get()) {
        landed = emitter->onParticleArrived.Subscribe([this](int) { StarLanded(); });
        lastLanded = emitter->onLastArrived.Subscribe([this] { LastStarLanded(); });
    }
    CatchUpLevels();
}

void StarManager::InitializeLevel() {
    // The last level is final, so a stored level past the table reads as the table's last one.
    const int lastLevel = std::max<int>(kStartingLevel, static_cast<int>(levels.size()));
    const int storedLevel = StoredInt(levelKey, kStartingLevel);
    level = std::clamp(storedLevel, kStartingLevel, lastLevel);
    if (level != storedLevel) {
        engine::Log::Warning("The stored \"" + levelKey + "\" " + std::to_string(storedLevel) +
                             " is outside 1.." + std::to_string(lastLevel) + "; it reads as " +
                             std::to_string(level));
    }
    const int storedExp = StoredInt(expKey, 0);
    exp = std::max(storedExp, 0);
    if (exp != storedExp) {
        engine::Log::Warning("The stored \"" + expKey + "\" " + std::to_string(storedExp) +
                             " is negative; it reads as 0");
    }
}

void StarManager::Save(int newExp, int newLevel) {
    engine::Prefs::SetInt(expKey, newExp);
    engine::Prefs::SetInt(levelKey, newLevel);
    engine::Prefs::Flush();
}

void StarManager::SaveWithFlight() {
    // Stars still in the air count: a kill after this write must not lose them.
    Save(exp + inFlight, level);
}

void StarManager::OnAppPause(bool paused) {
    if (paused) SaveWithFlight();
}

void StarManager::OnAppQuit() {
    SaveWithFlight();
}

// ---------------------------------------------------------------- [SECTION] Levels
int StarManager::TotalLevelCountToReach() const {
    int total = 0;
    const int count = std::min<int>(level, static_cast<int>(levels.size()));
    for (int i = 0; i < count; ++i) total += levels[static_cast<size_t>(i)].exp;
    return total;
}

int StarManager::LastLevelExpCount() const {
    if (level < 2 || static_cast<size_t>(level - 2) >= levels.size()) return 0;
    return levels[static_cast<size_t>(level - 2)].exp;
}

int StarManager::CurrentLevelExpCount() const {
    if (levels.empty()) return 0;
    const size_t index = std::min(static_cast<size_t>(std::max(level - 1, 0)), levels.size() - 1);
    return levels[index].exp;
}

void StarManager::IncreaseLevel() {
    if (levels.size() < static_cast<size_t>(level) + 1) return;  // the last level is final
    if (StarLevelPanel* rewards = panel.Get()) rewards->OpenPanel(levels[static_cast<size_t>(level - 1)]);
    level += 1;
}

void StarManager::DecreaseLevel() {
    level -= 1;
}

void StarManager::CatchUpLevels() {
    // Points stored past the threshold (a kill while stars were flying) raise the levels they
    // missed, each with its reward.
    bool raised = false;
    while (exp >= TotalLevelCountToReach() && levels.size() >= static_cast<size_t>(level) + 1) {
        IncreaseLevel();
        raised = true;
    }
    if (!raised) return;
    starGained.Raise();
    SetUI(true);
}

// ---------------------------------------------------------------- [SECTION] Star flight
void StarManager::IncreaseExp(int plusExp, engine::Vector3 position) {
    if (plusExp <= 0) return;
    engine::UIParticleBurst* emitter = starParticle.Get();
    if (!emitter) {
        // Nothing to fly: every star lands at once.
        for (int i = 0; i < plusExp; ++i) {
            ++inFlight;
            StarLanded();
        }
        LastStarLanded();
        return;
    }
    engine::Vector2 seen{position.x, position.y};
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 pixels = camera->WorldToScreenPoint(position);
        seen = engine::Canvas::PixelsToReference({pixels.x, pixels.y});
    }
    if (engine::RectTransform* rect = emitter->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = rect->AnchoredPositionFor(seen);
    }
    emitter->GetGameObject().SetActive(true);
    // The burst starts from the emitter's laid-out centre: lay it out where it now stands.
    engine::RectTransform::ForceLayout();
    const int before = emitter->AliveCount();
    emitter->Burst(plusExp);
    // The emitter carries at most kMaxStarsPerFlight at a time; the stars it could not take land
    // with the next frame's reconciliation (OnUpdate), so every point arrives.
    inFlight += emitter->AliveCount() - before;
    overflow += plusExp - (emitter->AliveCount() - before);
    if (GainExpCanvas* label = FromScene(&SceneRegistry::uiComponents, &UIComponents::expGainingCanvas)) {
        label->Open(static_cast<float>(plusExp));
    }
}

void StarManager::StarLanded() {
    if (inFlight > 0) --inFlight;
    exp += 1;
    if (exp >= TotalLevelCountToReach()) {
        IncreaseLevel();
        starGained.Raise();
    }
    SetUI(false);
    if (engine::RectTransform* glow = expBarVFX.Get()) {
        if (!glow->GetGameObject().ActiveSelf()) glow->GetGameObject().SetActive(true);
    }
}

void StarManager::LastStarLanded() {
    if (engine::UIParticleBurst* emitter = starParticle.Get()) emitter->GetGameObject().SetActive(false);
    if (engine::RectTransform* glow = expBarVFX.Get()) glow->GetGameObject().SetActive(false);
    Save(exp, level);
}

void StarManager::DecreaseExp(int minusExp) {
    exp -= minusExp;
    if (exp < LastLevelExpCount()) starLosed.Raise();
    SetUI(false);
}

// ---------------------------------------------------------------- [SECTION] Bar
float StarManager::FillTarget() const {
    const int threshold = TotalLevelCountToReach();
    if (threshold <= 0) return 1.0f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(threshold), 0.0f, 1.0f);
}

void StarManager::SetUI(bool inStart) {
    if (engine::Label* label = levelUI.Get()) label->text.assign(LevelText());
    fillTo = FillTarget();
    if (inStart) {
        fillFrom = fillTo;
        fillElapsed = kFillSeconds;
        ApplyFill(fillTo);
    } else {
        engine::Image* bar = expFillingImage.Get();
        fillFrom = bar ? bar->fillAmount : fillTo;
        fillElapsed = 0.0f;
    }
    if (engine::Label* label = expUI.Get()) label->text.assign(ExpText());
}

void StarManager::OnUpdate() {
    // Stars the emitter could not carry land now, one point each, so none is lost.
    if (overflow > 0) {
        const int count = overflow;
        overflow = 0;
        for (int i = 0; i < count; ++i) {
            ++inFlight;
            StarLanded();
        }
        engine::UIParticleBurst* emitter = starParticle.Get();
        if (!emitter || !emitter->IsPlaying()) LastStarLanded();
    }
    // A hidden emitter drops its particles without a word: land what it dropped.
    if (inFlight > 0) {
        engine::UIParticleBurst* emitter = starParticle.Get();
        const int carried =
            (emitter && emitter->GetGameObject().ActiveInHierarchy()) ? emitter->AliveCount() : 0;
        if (carried < inFlight) {
            const int dropped = inFlight - carried;
            for (int i = 0; i < dropped; ++i) StarLanded();
            if (carried == 0) LastStarLanded();
        }
    }
    // The bar's tween, and the glow on its filled edge.
    if (fillElapsed < kFillSeconds) {
        fillElapsed = std::min(fillElapsed + engine::Time::DeltaTime(), kFillSeconds);
        const float t = fillElapsed / kFillSeconds;
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out, slowing (the tweens' default)
        ApplyFill(fillFrom + (fillTo - fillFrom) * eased);
    }
}

void StarManager::ApplyFill(float fill) {
    engine::Image* bar = expFillingImage.Get();
    if (!bar) return;
    bar->fillAmount = fill;
    engine::RectTransform* glow = expBarVFX.Get();
    const engine::RectTransform* barRect = bar->GetComponent<engine::RectTransform>();
    if (glow && barRect) glow->anchoredPosition.x = fill * barRect->Rect().Size().x;
}

std::string_view StarManager::LevelText() {
    const auto result = std::to_chars(levelBuffer.data(), levelBuffer.data() + levelBuffer.size(), level);
    return {levelBuffer.data(), static_cast<size_t>(result.ptr - levelBuffer.data())};
}

std::string_view StarManager::ExpText() {
    char* out = expBuffer.data();
    char* const end = out + expBuffer.size();
    out = std::to_chars(out, end, exp).ptr;
    constexpr std::string_view kSeparator = " / ";
    if (end - out > static_cast<std::ptrdiff_t>(kSeparator.size())) {
        out = std::copy(kSeparator.begin(), kSeparator.end(), out);
        out = std::to_chars(out, end, TotalLevelCountToReach()).ptr;
    }
    return {expBuffer.data(), static_cast<size_t>(out - expBuffer.data())};
}

}  // namespace game
