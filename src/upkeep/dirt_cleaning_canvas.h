// DirtCleaningCanvas: the fill bar shown while the player scrubs a stain (reached as
// UIComponents.dirtCleaningCanvas), and the small cleaning effects shown where a stain vanished.
//
// Fill time: (1 - progress) x (time - speedDecreaseValuePerUpgrade x level) seconds, linear, where
// level is the cleaning-speed upgrade stored under "CleaningSpeedUpgrade" (written as 0 at
// creation when missing; a negative stored level counts as 0). With level 0 a fresh stain takes
// 2 s; one left at half progress takes 1 s more. Every step of the fill writes the stain's progress
// and fades it; at the end the stain is cleaned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace game {

class Dirt;

class DirtCleaningCanvas : public engine::Component {
  public:
    static constexpr float kEffectSeconds = 2.0f;  // scaled time a cleaning effect stays shown

    engine::Ref<engine::GameObject> ui;         // the bar's panel
    engine::Ref<engine::Image> fillingImage;    // fill amount 0..1
    float speedDecreaseValuePerUpgrade = 0.0f;  // seconds saved per upgrade level (scene data)
    engine::TweenHandle fillTween;
    std::string saveKeyCleaningSpeedUpgrade = "CleaningSpeedUpgrade";
    std::vector<engine::Ref<engine::GameObject>> cleaingVFXs;  // idle effects (scene data)

    void OnCreate() override;

    // Nothing without a stain; otherwise a fresh fill for `dirt` and the bar shown.
    void OpenUI(float timeInSeconds, Dirt* dirt);
    // Stops the fill and hides the bar.
    void CloseUI();
    // One more cleaning-speed level.
    void UpgradeSpeed();

    void StartFilling(float timeInSeconds, Dirt* dirt);
    // Shows the first idle effect at `position` for kEffectSeconds; nothing when none is idle.
    void CleaningEffect(engine::Vector3 position);

    // The bar is filling for this stain.
    bool IsFilling(const Dirt& dirt) const;
    // The stain the bar fills for, or null.
    Dirt* FillingDirt() const { return fillingDirt.Get(); }
    // Seconds a fill from `progress` lasts (never below 0).
    static float FillSeconds(float progress, float timeInSeconds, float decreasePerLevel, int level);
    int UpgradeLevel() const;

  private:
    engine::Ref<Dirt> fillingDirt;
    uint64_t effectsShown = 0;  // names each effect's scheduled return
};

}  // namespace game
