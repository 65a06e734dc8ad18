/*
 * Flips the entrance sign between its two faces and keeps two saved flags in step with it: open or
 * closed, and usable or not. Usability is the object's layer plus the stored flag; Open ends the
 * sign's use and the day start event brings it back. Interact adds what belongs to a player's flip
 * alone, the day part and the bell, so the reopening in OnCreate calls Open directly and touches
 * neither.
 */
#include "upkeep/open_close_board.h"

#include "economy/day_night_cycle.h"
#include "engine/storage/prefs.h"
#include "frame/interactable_layer.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "upkeep/dirt_spawner.h"
#include "upkeep/restaurant_door.h"

namespace game {

namespace {

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

DayNightCycle* Cycle() {
    return FromScene(&SceneRegistry::dayNightCycle);
}

// Without a dirt spawner in the scene the floor counts as clean, so the sign can still open.
bool FloorIsClean() {
    DirtSpawner* spawner = FromScene(&SceneRegistry::dirtSpawner);
    return !spawner || spawner->SceneIsClean();
}

}  // namespace

void OpenCloseBoard::Store(const char* key, int value) {
    engine::Prefs::SetInt(key, value);
    engine::Prefs::Flush();
}

bool OpenCloseBoard::IsUsable() {
    return engine::Prefs::GetInt(kActiveStatusKey, kOff) == kOn;
}

void OpenCloseBoard::OnCreate() {
    InteractableObject::OnCreate();
    if (!engine::Prefs::HasKey(kStatusKey)) Store(kStatusKey, kOff);
    if (!engine::Prefs::HasKey(kActiveStatusKey)) Store(kActiveStatusKey, kOff);
    // The floor is clean at launch (stains are not saved), so a sign left open reopens the doors.
    if (engine::Prefs::GetInt(kStatusKey, kOff) == kOn) Open();
    // Read after Open, which stores 0 for the usability, so a sign reopened above ends in
    // Deactivate here.
    if (IsUsable()) {
        Activate();
    } else {
        Deactivate();
    }
}

void OpenCloseBoard::OnStart() {
    closeOnDayEnd = DayNightCycle::dayEnded.Subscribe([this] { Close(); });
    activateOnDayStart = DayNightCycle::dayStarted.Subscribe([this] { Activate(); });
}

void OpenCloseBoard::Interact() {
    InteractableObject::Interact();
    if (isOpen) {
        Close();
    } else {
        Open();
    }
    // Still closed here means that Close ran or that Open refused over dirt; neither may start the
    // day or ring the bell.
    if (!isOpen) return;
    DayNightCycle* cycle = Cycle();
    if (cycle) cycle->dayPart = DayNightCycle::DayParts::Started;
    if (RestaurantDoor* door = restaurantDoor.Get()) {
        door->OpenDoors();
        if (cycle && cycle->day >= kFirstBellDay) door->PlayBell();
    }
}

void OpenCloseBoard::Open() {
    // Checked before anything changes, so a refusal leaves isOpen and both stored flags as they
    // were.
    if (!FloorIsClean()) {
        if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager)) {
            banner->OpenNotification(kCleanFirstWarning, kCleanFirstSeconds,
                                     NotificationManager::WarningColor::Green);
        }
        return;
    }
    if (RestaurantDoor* door = restaurantDoor.Get()) door->OpenDoors();
    ShowObject(close, false);
    ShowObject(open, true);
    isOpen = true;
    if (DayNightCycle* cycle = Cycle()) cycle->SetRestaurantOpen(true);
    Deactivate();
    Store(kStatusKey, kOn);
}

void OpenCloseBoard::Close() {
    ShowObject(open, false);
    ShowObject(close, true);
    isOpen = false;
    if (DayNightCycle* cycle = Cycle()) cycle->SetRestaurantOpen(false);
    Store(kStatusKey, kOff);
}

void OpenCloseBoard::Activate() {
    GetGameObject().SetLayer(InteractableLayer());
    Store(kActiveStatusKey, kOn);
}

void OpenCloseBoard::Deactivate() {
    CloseFrame();
    GetGameObject().SetLayer(kUntargetableLayer);
    Store(kActiveStatusKey, kOff);
}

}  // namespace game
