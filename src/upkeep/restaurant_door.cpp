/*
 * Drives the entrance doors' animator by triggers and mirrors the result in doorIsOpen, which
 * turns repeated opens and closes into no-ops and is the value saved. Each change clears the
 * opposite trigger first, because an unused trigger stays set and could swing the doors back
 * later. The state is written on pause and quit, so the stored value can lag behind the doors
 * during play.
 */
#include "upkeep/restaurant_door.h"

#include "economy/day_night_cycle.h"
#include "engine/storage/prefs.h"
#include "frame/settings.h"

namespace game {

void RestaurantDoor::OnCreate() {
    dayStartedSubscription = DayNightCycle::dayStarted.Subscribe([this] { ResetDoor(); });
    if (engine::Prefs::GetInt(saveKey, kSavedClosed) == kSavedOpen) {
        if (engine::Animator* a = animator.Get()) {
            a->ResetTrigger(kCloseTrigger);
            a->SetTrigger(kOpenTrigger);
        }
        doorIsOpen = true;
    }
}

void RestaurantDoor::OpenDoors() {
    if (doorIsOpen) return;
    if (engine::Animator* a = animator.Get()) {
        a->ResetTrigger(kCloseTrigger);
        a->SetTrigger(kOpenTrigger);
    }
    // Set even without an animator, so the saved state does not depend on one.
    doorIsOpen = true;
}

void RestaurantDoor::CloseDoors() {
    if (!doorIsOpen) return;
    if (engine::Animator* a = animator.Get()) {
        a->ResetTrigger(kOpenTrigger);
        a->SetTrigger(kCloseTrigger);
    }
    doorIsOpen = false;
}

void RestaurantDoor::PlayBell() {
    if (!Settings::IsSoundEffectsOpen()) return;
    if (engine::AudioSource* bell = audioSource.Get()) bell->Play();
}

void RestaurantDoor::OnAppPause(bool paused) {
    if (paused) Save();
}

void RestaurantDoor::OnAppQuit() {
    Save();
}

void RestaurantDoor::Save() {
    engine::Prefs::SetInt(saveKey, doorIsOpen ? kSavedOpen : kSavedClosed);
    engine::Prefs::Flush();
}

}  // namespace game
