// OpenCloseBoard: the open/closed sign at the entrance (reached as RestaurantManager.openCloseBoard).
//
// In each day the sign becomes usable when the day starts, is flipped to open once by the player
// (it is not usable while open: flipping it opens the doors and starts the clock), and flips back
// to closed when the day ends. It opens only on a clean floor. The open state and the usability
// survive a relaunch through "OpenCloseBoardStatus" and "OpenCloseBoardActiveStatus" (both written
// as 0 when missing, and flushed on every change).
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class RestaurantDoor;

class OpenCloseBoard : public InteractableObject {
  public:
    static constexpr const char* kStatusKey = "OpenCloseBoardStatus";              // 1 = open
    static constexpr const char* kActiveStatusKey = "OpenCloseBoardActiveStatus";  // 1 = usable
    static constexpr int kOn = 1;
    static constexpr int kOff = 0;
    static constexpr const char* kCleanFirstWarning = "Clean restaurant first!";
    static constexpr float kCleanFirstSeconds = 3.0f;  // how long the warning shows
    // The door bell greets the opening from this day on (the first day opens in the onboarding).
    static constexpr int kFirstBellDay = 2;

    engine::Ref<engine::GameObject> open;   // the face shown while open
    engine::Ref<engine::GameObject> close;  // the face shown while closed
    engine::Ref<RestaurantDoor> restaurantDoor;
    bool isOpen = false;

    bool ConditionForFrame() override { return true; }
    // Base creation, then the saved state: reopened if it was open, usable or not as stored.
    void OnCreate() override;
    // After every component exists: closes at the day end, usable again at the day start.
    void OnStart() override;
    // Flips the sign; once open the day runs (Started), the doors open and from day 2 the bell rings.
    void Interact() override;

    // Refused with "Clean restaurant first!" while dirt is left; otherwise opens the doors, shows the
    // open face and takes the sign out of use.
    void Open();
    // Shows the closed face; the doors are left as they are.
    void Close();
    // On the interactable layer: the player can flip it.
    void Activate();
    // Off the interactable layer, frame closed.
    void Deactivate();

    // Whether the player can use the sign now (the stored usability).
    static bool IsUsable();

  private:
    static void Store(const char* key, int value);
    engine::Subscription closeOnDayEnd;
    engine::Subscription activateOnDayStart;
};

}  // namespace game
