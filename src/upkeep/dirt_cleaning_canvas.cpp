/*
 * Runs the timed fill that cleans one stain at a time. Opening binds the bar to a stain, then a
 * linear tween drives that stain's progress and opacity until it is cleaned and a pooled effect
 * appears where it lay. The binding lasts until the bar is closed, so callers can ask whose fill
 * is running. The upgrade level is read from Prefs as each fill starts, so an upgrade made during
 * a fill counts from the next one.
 */
#include "upkeep/dirt_cleaning_canvas.h"

#include <algorithm>
#include <string>

#include "engine/storage/prefs.h"
#include "engine/ui/ui_tweens.h"
#include "upkeep/dirt.h"

namespace game {

void DirtCleaningCanvas::OnCreate() {
    if (!engine::Prefs::HasKey(saveKeyCleaningSpeedUpgrade))
        engine::Prefs::SetInt(saveKeyCleaningSpeedUpgrade, 0);
}

int DirtCleaningCanvas::UpgradeLevel() const {
    // A negative level would turn the saving per level into added time.
    return std::max(0, engine::Prefs::GetInt(saveKeyCleaningSpeedUpgrade, 0));
}

float DirtCleaningCanvas::FillSeconds(float progress, float timeInSeconds, float decreasePerLevel,
                                      int level) {
    // Example: progress 0.25, 2 s, 0.3 s saved per level and level 2 give 0.75 x 1.4 = 1.05 s. At
    // level 7 the full time would be -0.1 s, so the result is held at 0.
    const float full = timeInSeconds - decreasePerLevel * static_cast<float>(level);
    return std::max(0.0f, (1.0f - progress) * full);
}

bool DirtCleaningCanvas::IsFilling(const Dirt& dirt) const {
    // Set from OpenUI to CloseUI: the fill's own completion still counts as filling.
    return fillingDirt.Get() == &dirt;
}

void DirtCleaningCanvas::OpenUI(float timeInSeconds, Dirt* dirt) {
    if (!dirt) return;
    // The old tween goes first, or it would keep writing progress to the stain it captured.
    fillTween.Kill();
    StartFilling(timeInSeconds, dirt);
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(true);
}

void DirtCleaningCanvas::CloseUI() {
    fillTween.Kill();
    fillingDirt.Reset();
    if (engine::GameObject* panel = ui.Get()) panel->SetActive(false);
}

void DirtCleaningCanvas::UpgradeSpeed() {
    engine::Prefs::SetInt(saveKeyCleaningSpeedUpgrade, UpgradeLevel() + 1);
    engine::Prefs::Flush();
}

void DirtCleaningCanvas::StartFilling(float timeInSeconds, Dirt* dirt) {
    const float start = dirt->cleaningProgress;
    const float seconds = FillSeconds(start, timeInSeconds, speedDecreaseValuePerUpgrade, UpgradeLevel());
    fillingDirt = dirt;
    engine::Ref<Dirt> target = dirt;
    engine::Ref<engine::Image> image = fillingImage;
    engine::Ref<DirtCleaningCanvas> self = this;

    // The fill amount is the stain's progress; the stain fades as the bar fills.
    auto step = [target](float fill) {
        if (Dirt* d = target.Get()) {
            d->cleaningProgress = fill;
            d->UpdateAlpha(1.0f - fill);
        }
    };
    auto done = [self, target] {
        Dirt* d = target.Get();
        if (!d) return;
        // Read before Cleaned(), which may remove the stain.
        const engine::Vector3 where = d->GetTransform().Position();
        d->Cleaned();
        if (DirtCleaningCanvas* canvas = self.Get()) canvas->CleaningEffect(where);
    };

    if (engine::Image* bar = image.Get()) {
        // A stain left at 0.5 resumes there, not where the previous fill left the bar.
        bar->fillAmount = start;
        fillTween = engine::ui::FillAmount(*bar, 1.0f, seconds)
                        .SetEase(engine::Ease::Linear)
                        .OnUpdate([image, step] {
                            if (const engine::Image* b = image.Get()) step(b->fillAmount);
                        })
                        .OnComplete(done);
    } else {
        // No bar in the scene: the stain is still cleaned on the same clock.
        fillTween = engine::tween::Float(engine::Ref<engine::Object>(this), start, 1.0f, seconds, step)
                        .SetEase(engine::Ease::Linear)
                        .OnComplete(done);
    }
}

void DirtCleaningCanvas::CleaningEffect(engine::Vector3 position) {
    if (cleaingVFXs.empty()) return;
    // Taken from the front and returned at the back, so effects rotate, and one still showing
    // cannot be moved to another stain.
    engine::Ref<engine::GameObject> effect = cleaingVFXs.front();
    cleaingVFXs.erase(cleaingVFXs.begin());
    engine::GameObject* shown = effect.Get();
    // A destroyed effect has already left the list and is not put back.
    if (!shown) return;
    shown->GetTransform().SetPosition(position);
    shown->SetActive(true);
    // A scheduled call outlives the bar being hidden (a routine would stop with it), so an effect
    // always comes back to the list.
    Schedule("CleaningEffect" + std::to_string(effectsShown++), kEffectSeconds, [this, effect] {
        if (engine::GameObject* e = effect.Get()) e->SetActive(false);
        cleaingVFXs.push_back(effect);
    });
}

}  // namespace game
