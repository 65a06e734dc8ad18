// GainCanvas: a floating +amount that pops up near where it sits, fades out over kFadeSeconds and
// rises kRiseHeight canvas units over kRiseSeconds, then goes back to where it was found at
// creation. GainMoneyCanvas shows "$12.5", GainExpCanvas "3" (general number format, no group
// separators). A new amount while one is still floating starts over from the start position, so the
// earlier one's end cannot hide the new one half way.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace game {

class GainCanvas : public engine::Component {
  public:
    static constexpr int kJitter = 200;  // canvas units: whole offsets in [-200, 199] on x and y
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kRiseHeight = 300.0f;  // canvas units, up

    engine::Ref<engine::RectTransform> ui;         // the moving element
    engine::Ref<engine::CanvasGroup> canvasGroup;  // its opacity
    engine::Ref<engine::Label> countText;
    engine::Vector3 startPosition;  // the element's anchored position at creation (z = 0)

    void OnCreate() override;

    void Open(float count);
    // Opacity 0 and the element back at `startPosition`.
    void Close();
    virtual void SetText(float count);

    bool IsFloating() const { return floating; }

  private:
    bool floating = false;
};

class GainMoneyCanvas : public GainCanvas {
  public:
    void SetText(float count) override;
};

class GainExpCanvas : public GainCanvas {
  public:
    void SetText(float count) override;
};

}  // namespace game
