// WorkerInformationUI: the panel beside a worker on shift: portrait, title and the time left
// ("2 Minutes 5 Seconds Left", "42 Seconds Left", "Job is finished." once it walks back; a worker
// without a limit shows one of `workerStatuses`). It opens kSideOffset pixels right of the point
// above the worker and stays wholly on screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace game {

class Worker;

class WorkerInformationUI : public engine::Component {
  public:
    static constexpr float kSideOffset = 300.0f;  // pixels right of the worker
    static constexpr float kAboveWorker = 1.5f;   // metres above the position given
    static constexpr float kScaleSeconds = 0.5f;

    engine::Ref<engine::GameObject> ui;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Label> description;
    engine::Ref<engine::Label> remainingTime;
    engine::Ref<Worker> currentWorker;
    static constexpr std::array<std::string_view, 12> workerStatuses = {"No clocking out, no escape!",
                                                                        "Once a worker, always a worker!",
                                                                        "Work is love, work is life!",
                                                                        "No days off, no way out!",
                                                                        "Endless Shift",
                                                                        "Infinite Work Mode",
                                                                        "Work Until the End of Time",
                                                                        "Eternal Hustle",
                                                                        "Clock Out? Never Heard of It.",
                                                                        "Lifetime Employment",
                                                                        "Permanent Duty",
                                                                        "Forever on the Job"};
    engine::TweenHandle scaleTween;
    std::string sb;

    void OpenUI(Worker& worker, engine::Vector3 position);
    void CloseUI();
    bool IsOpen() const;
    // The time-left text for `worker` (see the top).
    static std::string RemainingTimeText(const Worker& worker);
};

}  // namespace game
