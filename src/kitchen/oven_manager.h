// OvenManager: which kitchen side the player is on and who uses the kitchen (nobody, the player or
// the chef), and which stations of each side are on. Reached as KitchenComponents.ovenManager.
//
// The kitchen is a counter the player never walks into: an entry station (OvenCookEntry,
// OvenPreparetionEntry) switches to a fixed camera for one side, and this manager switches that
// side's stations on once the camera has settled. What each operation sets:
//
//   operation                   side            stations shown                       stove buttons
//   PlayerIsOutOven             Out (+ None)    entries and foodEntries              off
//   PlayerIsInOvenCooking       InCooking       foodCookingInteractables             on
//   PlayerIsInOvenPreparetion   IsInPreparetion base or toppings (by plate), bell,   off
//                                               clear button
//   CloseAllInteractables       unchanged       none of foodEntries, entries, base   on
//                                               and toppings; cooking side untouched
//
// Outside, the tray comes back when it holds a plate and the character collider is on; inside a
// side the collider is off so the body cannot be pushed while the view is fixed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "frame/state_machine.h"

namespace engine {
class Button;
class Collider;
}  // namespace engine

namespace game {

class OvenManager : public engine::Component {
  public:
    // Stored as numbers by nobody yet, but the chef and the onboarding compare them: never renumber.
    enum class Player_OvenSide : int { Out = 0, InCooking = 1, IsInPreparetion = 2 };
    static constexpr StateNames<Player_OvenSide, 3> kSideNames = {"Out", "InCooking", "IsInPreparetion"};
    enum class UsageStatus : int { None = 0, Worker = 1, Player = 2 };
    static constexpr StateNames<UsageStatus, 3> kUsageNames = {"None", "Worker", "Player"};

    std::vector<engine::Ref<engine::GameObject>> foodEntries;               // shown only while outside
    std::vector<engine::Ref<engine::GameObject>> foodCookingInteractables;  // the cooking side's stations
    std::vector<engine::Ref<engine::GameObject>> cookedFoodInteractables;   // base stations (pasta, meat)
    std::vector<engine::Ref<engine::GameObject>> sauceInteractables;        // topping stations
    std::vector<engine::Ref<engine::Collider>> stoveButtons;  // tappable only where the stoves may be used
    engine::Ref<engine::GameObject> cookAreaInteractable;     // the cooking side's entry station
    engine::Ref<engine::GameObject> preparetionAreaInteractable;  // the preparation side's entry station
    engine::Ref<engine::Button> clearButton;                      // empties the kitchen plate
    engine::Ref<engine::GameObject> readyBell;                    // shown only on the preparation side
    Player_OvenSide player_OvenSide = Player_OvenSide::Out;
    UsageStatus usageStatus = UsageStatus::None;
    engine::Ref<engine::GameObject> pastaBubble;
    engine::Ref<engine::GameObject> meatBubble;
    engine::Ref<engine::GameObject> tomatoSauceBubble;
    engine::Ref<engine::GameObject> parsleyBubble;
    engine::Ref<engine::GameObject> mushroomBubble;

    // Outside; bell and clear button hidden; the clear button empties the kitchen plate.
    void OnCreate() override;

    void PlayerIsOutOven();
    void PlayerIsInOvenCooking();
    void PlayerIsInOvenPreparetion();
    void CloseAllInteractables();
    // Only on the preparation side: base stations while the plate has no model, toppings once it has.
    void CheckPreparetionSidesFoodInteractable();
    void CookedFoodInteractablesFalse();

    void WorkerEntered() { usageStatus = UsageStatus::Worker; }
    void WorkerExited() { usageStatus = UsageStatus::None; }

    // A box that still holds items was picked up: shows the bubble over where its items go; the
    // first of meat, spagetti, tomato, parsley, mushroom found in the lower-cased name wins.
    void OpenCorrectBubble(const std::string& name);
    void CloseAllBubbles();

    std::string_view SideName() const { return StateName(kSideNames, player_OvenSide); }
    std::string_view UsageName() const { return StateName(kUsageNames, usageStatus); }
    // Whether the player is inside a side or on the way in or out (the 1 s transitions included).
    bool PlayerUsesKitchen() const { return usageStatus == UsageStatus::Player; }

  private:
    void OnClearButton();
    bool PlateHasModel() const;

    engine::Subscription clearClick;
};

}  // namespace game
