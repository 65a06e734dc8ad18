#include "services/canvas_manager.h"

#include "services/vibrations.h"

namespace game {

void CanvasManager::OpenCanvas(engine::GameObject* canvas) {
    // No canvas: nothing opens, so nothing may hold the guard shut.
    if (isCanvasOpen || !canvas) return;
    Vibrations::Selection(false);
    isCanvasOpen = true;
    canvas->SetActive(true);
}

void CanvasManager::CloseCanvas(engine::GameObject* canvas) {
    Vibrations::Selection(false);
    isCanvasOpen = false;
    if (canvas) canvas->SetActive(false);
}

}  // namespace game
