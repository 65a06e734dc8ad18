// CanvasManager: keeps at most one canvas open through it. A second canvas asked for while one is
// open is refused silently; closing one lets the next through.
#pragma once

#include "engine/core/world.h"
#include "frame/singleton.h"

namespace game {

class CanvasManager : public Singleton<CanvasManager> {
  public:
    bool isCanvasOpen = false;

    // Nothing while a canvas is open (or for no canvas); otherwise the selection pulse, then shows it.
    void OpenCanvas(engine::GameObject* canvas);
    // The selection pulse, clears the open flag and hides `canvas` (when given).
    void CloseCanvas(engine::GameObject* canvas);
};

}  // namespace game
