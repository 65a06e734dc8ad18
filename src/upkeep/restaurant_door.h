// RestaurantDoor: the main entrance doors. The open sign opens them; they close at every day
// start; their state survives a relaunch under `saveKey` (written when the app pauses or quits).
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace game {

class RestaurantDoor : public engine::Component {
  public:
    static constexpr int kOpenTrigger = engine::Animator::StringToHash("Open");
    static constexpr int kCloseTrigger = engine::Animator::StringToHash("Close");
    static constexpr int kSavedOpen = 1;
    static constexpr int kSavedClosed = 0;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;  // the door bell
    bool doorIsOpen = false;
    std::string saveKey = "RestaurantDoorIsOpen";  // int: 1 = open

    // Subscribes ResetDoor to the day start and reopens doors saved open.
    void OnCreate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    // Nothing when already open.
    void OpenDoors();
    // Only when open.
    void CloseDoors();
    // The bell, if sound effects are on.
    void PlayBell();
    // A new day starts with the doors shut.
    void ResetDoor() { CloseDoors(); }

  private:
    void Save();
    engine::Subscription dayStartedSubscription;
};

}  // namespace game
