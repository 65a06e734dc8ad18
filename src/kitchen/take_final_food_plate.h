// TakeFinalFoodPlate: the station on the root of every finished plate; its first child carries the
// plate's FinalFood. It knows the pool that owns it, so a plate can return itself once eaten or
// thrown away.
//
// Looked at on the pass, the plate opens the ready panel when a ready ticket of its dish waits and
// is not on a tray yet (`tempRecipe` keeps that ticket), otherwise the removing panel. Taken onto a
// tray, the plate holds the ticket's in-tray mark (`recipe`) until it is put back or returned.
#pragma once

#include <functional>

#include "engine/core/world.h"
#include "player/interactable_object.h"

namespace game {

class Food;
class FoodRecipe;
class Pool;
class Tray;
class Waiter;

class TakeFinalFoodPlate : public InteractableObject {
  public:
    static constexpr const char* kTwoThingsWarning = "You can't carry two things at the same time!";
    static constexpr float kTwoThingsWarningSeconds = 3.0f;
    static constexpr const char* kTrayFullWarning = "Tray is full!";
    static constexpr float kTrayFullWarningSeconds = 2.0f;
    // Seconds the pass's slots stay closed after a take, so the plate flying to the tray cannot be
    // dropped straight back.
    static constexpr float kCloseSlotsSeconds = 1.1f;

    engine::Ref<Pool> pool;              // the steak or spaghetti plate pool that created this plate
    engine::Ref<FoodRecipe> recipe;      // the ticket whose in-tray mark this plate holds
    engine::Ref<FoodRecipe> tempRecipe;  // the ticket found at the plate's last look

    bool ConditionForFrame() override { return true; }
    // The highlight, then the ready or the removing panel over the plate.
    void OpenFrame() override;
    void CloseFrame() override;
    // Takes the plate when a ready ticket waits for its dish; otherwise nothing.
    void Interact() override;

    // The player takes the plate onto the tray (refused with a box in hand or a full tray).
    void PlayerTakingThePlate();
    // The waiter takes the plate onto its tray; with no free place it thinks again instead.
    void WorkerTakingThePlate(Tray& tray, Waiter& waiter);
    // How the waiter is told to think again (set by the staff folder, which the kitchen cannot see).
    static inline std::function<void(Waiter&)> waiterThink;

    // Targetable again; its ticket (if any) loses the in-tray mark and both tickets are forgotten.
    void MakeThisInteractable();
    // Off the look ray (default layer); also for plates restored on the tray.
    void MakeThisUnInteractable();
    void FreshFood(const Food* food);
    void SetPool(Pool& owner);
    // Back to its pool, tickets forgotten, every ingredient slot hidden.
    void BackToPool();

    // The dish on the plate, or null.
    const Food* GetFood() const;
    // Whether the player's tray took this plate and its ready panel has yet to count it off.
    bool IsOnTray() const;

  private:
    // The ready ticket of this plate's dish not yet in a tray, or null.
    FoodRecipe* FindReadyTicket() const;
    void LeaveThePass();
};

}  // namespace game
