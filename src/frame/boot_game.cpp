#include "frame/boot_game.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void BootGame::OnStart() {
    StartRoutine(Boot());
}

void BootGame::SetFill(float amount) {
    if (engine::Image* bar = loadingBar.Get()) bar->fillAmount = amount;
}

engine::Routine BootGame::Boot() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    engine::Time::SetMultiTouchEnabled(true);

    // Timed phase. A frame longer than what is left shows its overshoot for that one frame; the
    // bar is then set to exactly half.
    float elapsed = 0.0f;
    while (elapsed + kEndTolerance < timeout) {
        elapsed += engine::Time::UnscaledDeltaTime();
        SetFill(elapsed / timeout * kTimedShare);
        co_await engine::NextFrame();
    }
    SetFill(kTimedShare);
    co_await LoadNextScene();
}

engine::Routine BootGame::LoadNextScene() {
    co_await engine::EndOfFrame();
    engine::World& world = GetGameObject().GetWorld();
    const int next = world.ActiveScene().BuildIndex() + 1;
    // A missing scene is reported by the world; the bar then stays at half.
    std::shared_ptr<engine::SceneLoadOperation> load = world.LoadSceneAsync(next);
    if (!load) co_return;
    while (!load->IsDone()) {
        SetFill(kTimedShare + (1.0f - kTimedShare) * load->Progress());
        co_await engine::EndOfFrame();
    }
}

}  // namespace game
