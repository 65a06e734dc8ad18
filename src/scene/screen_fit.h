// ScreenFit: keeps a bottom-anchored panel (the counter's drawer and keypad) whole on any screen
// shape. On a screen canvas narrower than the panel plus its margins (portrait), the panel shrinks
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

}  // namespace game
