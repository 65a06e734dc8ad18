/*
 * Fills and places a panel describing one worker, then grows it from nothing. OpenUI works out the
 * position first, writes the portrait and texts, remembers the worker, and only then shows the
 * panel; CloseUI undoes this. The panel's active flag decides what counts as open, and
 * currentWorker lets OpenUI ignore repeated calls for the worker already shown.
 */
#include "staff/worker_information_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "frame/registries.h"
#include "staff/worker.h"

namespace game {

std::string WorkerInformationUI::RemainingTimeText(const Worker& worker) {
    if (worker.workForever) {
        return std::string(workerStatuses[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(workerStatuses.size())))]);
    }
    if (worker.workerState == Worker::WorkerStates::ReturningToStart) return "Job is finished.";
    // 125 seconds gives floor(125 / 60) = 2 and a remainder of 5, so "2 Minutes 5 Seconds Left";
    // 42 seconds skips the minutes part.
    const float left = worker.GetRemainingWorkingTime();  // never below 0
    std::string text;
    if (left >= 60.0f) text = std::to_string(static_cast<int>(std::floor(left / 60.0f))) + " Minutes ";
    text += std::to_string(static_cast<int>(std::floor(std::fmod(left, 60.0f)))) + " Seconds Left";
    return text;
}

bool WorkerInformationUI::IsOpen() const {
    const engine::GameObject* panel = ui.Get();
    return panel && panel->ActiveSelf();
}

void WorkerInformationUI::OpenUI(Worker& worker, engine::Vector3 position) {
    // A repeated call leaves the texts as they are, so the randomly picked status does not flicker
    // and the growth does not restart.
    if (IsOpen() && currentWorker.Get() == &worker) return;
    engine::GameObject* panel = ui.Get();
    if (!panel) return;

    // Beside the worker's head, kept wholly on screen (canvas units throughout).
    engine::Vector2 point{0.0f, 0.0f};
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 pixels =
            camera->WorldToScreenPoint(position + engine::Vector3{0.0f, kAboveWorker, 0.0f});
        // The offset is added before the conversion, so it counts in screen pixels. Without a
        // camera the point stays at the origin.
        point = engine::Canvas::PixelsToReference({pixels.x + kSideOffset, pixels.y});
    }
    if (engine::RectTransform* frame = background.Get()) {
        frame->anchoredPosition = engine::Canvas::KeepOnScreen(point, frame->sizeDelta * 0.5f);
    }
    if (engine::Image* portrait = image.Get()) portrait->sprite = worker.workerSprite;
    if (engine::Label* label = description.Get()) label->text = worker.workerDescription;
    if (engine::Label* label = remainingTime.Get()) label->text = RemainingTimeText(worker);
    currentWorker = &worker;
    scaleTween.Kill();
    // Scaled to zero before it is activated, so the panel never flashes at full size.
    panel->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    panel->SetActive(true);
    scaleTween = engine::tween::Scale(panel->GetTransform(), {1.0f, 1.0f, 1.0f}, kScaleSeconds);
}

void WorkerInformationUI::CloseUI() {
    engine::GameObject* panel = ui.Get();
    if (!panel || !panel->ActiveSelf()) return;
    scaleTween.Kill();
    // The killed tween may have stopped part way, so the full scale is put back.
    panel->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    panel->SetActive(false);
    currentWorker = nullptr;
}

}  // namespace game
