// Platform services: what the game asks of the phone or desktop it runs on, behind interfaces so
// that a port swaps implementations without touching the game.
//
//   IHaptics        named vibration presets ("LightImpact", "Buy", ...)
//   INotifications  local notifications: channels, scheduling, cancelling
//   IAttribution    the install-attribution SDK's start and activation reports
//   IRewardedAds    rewarded adverts: availability, and one video whose answer comes back once
//
// Services::Install picks the implementations at start (desktop_services.h, test_services.h);
// until then, and for anything not installed, a null implementation answers: no vibration, no
// notifications, no adverts available. The accessors always return a usable object.
//
// Threading: everything is called on the main thread. An advert's answer is handed back through
// MainThreadCalls (main_thread.h): from the frame loop, never from inside Show.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class IHaptics {
  public:
    virtual ~IHaptics() = default;
    // One of HapticPresets::Names(); an unknown name is ignored with a warning.
    virtual void Play(std::string_view preset) = 0;
};

class INotifications {
  public:
    virtual ~INotifications() = default;
    // Removes every scheduled notification (channels stay).
    virtual void CancelAll() = 0;
    // A channel the player can mute in the system settings; registering an id again updates it.
    virtual void RegisterChannel(std::string_view id, std::string_view name,
                                 std::string_view description) = 0;
    // Shows `title` and `text` `fireInSeconds` (>= 0) seconds from now, wall clock.
    virtual void Schedule(std::string_view title, std::string_view text, double fireInSeconds) = 0;
};

class IAttribution {
  public:
    virtual ~IAttribution() = default;
    virtual void Start() = 0;
    // The game reports each activation (a launch, a return from the background).
    virtual void ReportActivation() = 0;
};

class IRewardedAds {
  public:
    virtual ~IRewardedAds() = default;
    virtual bool IsAvailable() const = 0;
    // Shows one advert. Exactly one of the two callbacks runs, once, on the main thread from a
    // later frame step (MainThreadCalls), never before Show returns: onSuccess when the advert
    // was watched to its end, onFailure when it was skipped, failed or was not available.
    virtual void Show(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
};

class Services {
  public:
    // A null pointer puts the null implementation back.
    static void Install(std::unique_ptr<IHaptics> haptics);
    static void Install(std::unique_ptr<INotifications> notifications);
    static void Install(std::unique_ptr<IAttribution> attribution);
    static void Install(std::unique_ptr<IRewardedAds> ads);
    // Every service back to its null implementation (between tests).
    static void Reset();

    static IHaptics& Haptics();
    static INotifications& Notifications();
    static IAttribution& Attribution();
    static IRewardedAds& RewardedAds();
};

}  // namespace engine
