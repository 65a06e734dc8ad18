#include "frame/notification_manager.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/storage/files.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void NotificationManager::OpenNotification(const std::string& warning, float timeInSeconds,
                                           WarningColor color) {
    const engine::Color tint = color != WarningColor::Green ? red : green;
    if (engine::Image* icon = warningIcon.Get()) icon->color = tint;
    if (engine::Image* background = warningContentBackground.Get()) background->color = tint;

    // The earlier warning's close must never fire over this one.
    if (warningRoutine.IsRunning()) StopRoutine(warningRoutine);
    warningRoutine = {};

    if (engine::Label* label = notificationText.Get()) label->text = warning;
    // Every refusal the player sees is in the log too, so a play session can be read back.
    engine::Log::Info("Banner: " + warning);
    warningRoutine = StartRoutine(DisplayRoutine(timeInSeconds));
}

void NotificationManager::OnCreate() {
    // Raised wherever a write fails (even at a frame's end, past every update): shown next frame.
    saveFailed = engine::SaveFailures::OnFailed().Subscribe(
        [this](const std::string&, const std::string&) { saveFailureToShow = true; });
    // A failure from before this banner existed (the boot scene's first writes) is still news.
    saveFailureToShow = engine::SaveFailures::Failing();
}

void NotificationManager::OnUpdate() {
    if (!saveFailureToShow) return;
    saveFailureToShow = false;
    OpenNotification(kSaveFailedText, kSaveFailedSeconds, WarningColor::Red);
}

std::string NotificationManager::BannerText() const {
    const engine::Label* label = notificationText.Get();
    return label ? label->text : std::string();
}

engine::Routine NotificationManager::DisplayRoutine(float timeInSeconds) {
    OpenBanner();
    co_await engine::WaitSeconds(timeInSeconds);
    CloseBanner();
}

void NotificationManager::OpenBanner() {
    bannerVisible = true;
    if (engine::Animator* anim = animator.Get()) {
        // A close left pending by a graph that had not consumed it would shut the new warning.
        anim->ResetTrigger(kCloseTrigger);
        anim->SetTrigger(kOpenTrigger);
    }
    SlideTo(shownPosition);
}

void NotificationManager::CloseBanner() {
    bannerVisible = false;
    if (engine::Animator* anim = animator.Get()) {
        // An open that stayed pending while the banner was already open would reopen it right away.
        anim->ResetTrigger(kOpenTrigger);
        anim->SetTrigger(kCloseTrigger);
    }
    SlideTo(hiddenPosition);
}

void NotificationManager::SlideTo(engine::Vector2 position) {
    engine::RectTransform* rect = banner.Get();
    if (!rect) return;
    engine::tween::KillAll(*rect);
    engine::ui::AnchorMove(*rect, position, slideSeconds);
}

}  // namespace game
