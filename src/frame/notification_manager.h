// NotificationManager: the single warning banner through which every refusal of the game is shown
// ("Tray is full!", "Clean restaurant first!").
//
// Only one warning shows at a time. A new one replaces the text and restarts the timer: the banner
// closes `timeInSeconds` (scaled time) after the latest call, and the display routine of an earlier
// call is stopped before its closing trigger can fire.
//
// Saving that fails (a full disk, a data folder the game may not write, a directory where a save
// should be) is shown once per run of failures, in red, at the next frame: the storage layer tells
// the game through engine::SaveFailures, and only the log would know otherwise.
//
// The banner's look is the scene's: the animator gets the triggers "Open" and "Close" (a graph may
// play an opening), and when `banner` is set the banner also slides between `hiddenPosition` and
// `shownPosition` (anchored positions) over `slideSeconds`.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace game {

class NotificationManager : public engine::Component {
  public:
    enum class WarningColor : int { Green = 0, Red = 1 };

    static constexpr int kOpenTrigger = engine::Animator::StringToHash("Open");
    static constexpr int kCloseTrigger = engine::Animator::StringToHash("Close");

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Label> notificationText;
    engine::Color red;    // failures (a save that could not be written)
    engine::Color green;  // an ordinary refusal: the scene paints it a warning amber, never a success green
    engine::Ref<engine::Image> warningIcon;
    engine::Ref<engine::Image> warningContentBackground;
    engine::RoutineHandle warningRoutine;  // the running display routine, or none

    // The banner's slide (scene values; an empty banner leaves it to the animator alone).
    engine::Ref<engine::RectTransform> banner;
    engine::Vector2 shownPosition;
    engine::Vector2 hiddenPosition;
    float slideSeconds = 0.25f;  // scaled time

    static constexpr const char* kSaveFailedText = "Could not save! Check the free disk space.";
    static constexpr float kSaveFailedSeconds = 4.0f;  // scaled time

    void OpenNotification(const std::string& warning, float timeInSeconds, WarningColor color);

    void OnCreate() override;
    void OnUpdate() override;

    // Whether the banner is open (between a warning and its close).
    bool IsBannerVisible() const { return bannerVisible; }
    // The text shown last.
    std::string BannerText() const;

  private:
    engine::Routine DisplayRoutine(float timeInSeconds);
    void OpenBanner();
    void CloseBanner();
    void SlideTo(engine::Vector2 position);

    bool bannerVisible = false;
    engine::Subscription saveFailed;
    bool saveFailureToShow = false;
};

}  // namespace game
