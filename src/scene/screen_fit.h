// ScreenFit: keeps a bottom-anchored panel (the counter's drawer and keypad) whole on any screen
// shape. CentreFit does the same for a centred panel (the supply computer's card): it shrinks
// evenly until the panel and its margins fit both the width and the height of the screen canvas.
// On a screen canvas narrower than the panel plus its margins (portrait), the panel shrinks
// evenly until it fits, and its authored sideways offset is pulled in so no edge leaves the screen;
// on a wide screen it stands as authored. Runs before the layout pass; only a change of the canvas
// width moves anything.
#pragma once

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ScreenFit : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> panel;  // anchored and pivoted at its bottom centre
    float authoredX = 0.0f;                    // its offset from the bottom centre on a wide screen
    float margin = 0.0f;                       // canvas units kept free at either side

    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

    // Fits the panel to the screen canvas's width now.
    void Apply();

  private:
    float laidOutWidth = -1.0f;
};

class CentreFit : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> panel;  // anchored and pivoted at its centre
    float margin = 0.0f;                       // canvas units kept free on every side

    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

    // Fits the panel to the screen canvas now.
    void Apply();

  private:
    engine::Vector2 laidOutSize{-1.0f, -1.0f};
};

}  // namespace game
