// The desktop's rewarded adverts: a simulated advert drawn with the engine's widgets.
//
// Show puts a full-screen overlay on top of everything (a dimmed backdrop that takes every touch,
// a card with a stand-in "video", a countdown and a Skip button). The countdown runs 5 s of
// unscaled time, so a paused game does not hold it. Then:
//   Skip during the countdown  -> onFailure, the overlay closes;
//   the countdown ends         -> onSuccess; Skip gives way to a close button, and closing the
//                                 overlay is then up to the player;
//   the overlay is destroyed before either (the world is cleared) -> onFailure.
// Each answer goes through MainThreadCalls, so it runs in the input phase of the frame after it was
// decided and never inside Show. One advert at a time: a Show while one is up fails.
//
// Widgets are named after their fields ("AdvertOverlay.skipButton", "AdvertOverlay.closeButton")
// so scripted play can click them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_graph.h"
#include "engine/device/services.h"

namespace engine {

class Button;
class GameObject;
class Label;
class RectTransform;

class AdvertOverlay : public Component {
  public:
    static constexpr float kCountdownSeconds = 5.0f;  // unscaled
    static constexpr int kSortOrder = 30000;          // above every panel of the game

    enum class State { Playing, Watched };

    Ref<Button> skipButton;
    Ref<Button> closeButton;
    Ref<Label> countdownLabel;

    State GetState() const { return state; }
    // Seconds of the countdown left; 0 once watched.
    float SecondsLeft() const;
    // Whether the answer was decided (it reaches the game on the next frame step).
    bool Answered() const { return answered; }

    // As the buttons do: Skip fails the advert while it plays; Close removes a watched one.
    void Skip();
    void Close();

    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    friend class DesktopAds;
    void Answer(bool success);
    void ShowCountdown();

    std::function<void()> onSuccess;
    std::function<void()> onFailure;
    State state = State::Playing;
    bool answered = false;
    double elapsed = 0.0;       // unscaled seconds since the overlay appeared
    uint64_t shownOnFrame = 0;  // the frame of Show does not count: it was spent before the advert
    int shownSecond = -1;       // the whole second the countdown label shows
    Subscription skipClicked;
    Subscription closeClicked;
};

class DesktopAds final : public IRewardedAds {
  public:
    // One advert at a time.
    bool IsAvailable() const override;
    void Show(std::function<void()> onSuccess, std::function<void()> onFailure) override;

    // The overlay on screen, or null.
    AdvertOverlay* Showing() const { return overlay.Get(); }

    // Builds the overlay in the current world (Show uses it; tests look at the layout).
    static AdvertOverlay* BuildOverlay();

  private:
    Ref<AdvertOverlay> overlay;
};

}  // namespace engine
