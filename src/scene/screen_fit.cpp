/*
 * Both components compare the screen canvas with the size they last laid out for and, on a change,
 * derive an even scale of at most 1 from the panel's own sizeDelta, which they leave untouched.
 */
#include "scene/screen_fit.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace game {

void ScreenFit::Apply() {
    engine::RectTransform* rect = panel.Get();
    // Returning before the width is remembered lets a panel without a size yet be fitted on a
    // later update.
    if (!rect || rect->sizeDelta.x <= 0.0f) return;
    const float width = engine::Canvas::ScreenCanvasSize().x;
    if (width == laidOutWidth) return;
    laidOutWidth = width;

    const float room = std::max(width - 2.0f * margin, 1.0f);
    const float scale = std::min(1.0f, room / rect->sizeDelta.x);
    rect->GetTransform().SetLocalScale({scale, scale, 1.0f});
    // Room 960 and width 800 give a reach of 80, so an authored offset of 200 becomes 80.
    const float reach = std::max(0.0f, (room - rect->sizeDelta.x * scale) * 0.5f);  // either side
    rect->anchoredPosition.x = std::clamp(authoredX, -reach, reach);
}

void CentreFit::Apply() {
    engine::RectTransform* rect = panel.Get();
    if (!rect || rect->sizeDelta.x <= 0.0f || rect->sizeDelta.y <= 0.0f) return;
    const engine::Vector2 size = engine::Canvas::ScreenCanvasSize();
    if (size.x == laidOutSize.x && size.y == laidOutSize.y) return;
    laidOutSize = size;

    const float roomX = std::max(size.x - 2.0f * margin, 1.0f);
    const float roomY = std::max(size.y - 2.0f * margin, 1.0f);
    const float scale = std::min({1.0f, roomX / rect->sizeDelta.x, roomY / rect->sizeDelta.y});
    rect->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
