/*
 * Shows and hides the tray the player carries and answers the stations that want to put plates on
 * it or take them off. Nearly every method reads the current tray afresh and quietly does nothing,
 * or answers false, null or -1, when there is none. Slot handling is left to the tray itself,
 * while this code decides visibility and raises the player warnings. The tray object's active flag
 * doubles as the "player is carrying the tray" state, which is what keeps boxes and plates apart.
 */
#include "kitchen/tray_manager.h"

#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "kitchen/tray.h"
#include "services/sound_manager.h"
#include "services/sounds.h"

namespace game {

namespace {

void Warn(const char* text, float seconds) {
    if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager))
        banner->OpenNotification(text, seconds, NotificationManager::WarningColor::Green);
}

// Handed to PlaceOnFreeSlot as a callback, so it looks up the sound manager when it runs and stays
// silent when the manager or its sound set is absent.
void PlayNewPlateSound() {
    SoundManager* sound = SoundManager::Instance();
    if (const Sounds* sounds = sound ? sound->sounds.Get() : nullptr)
        sound->PlayEffect(sounds->newPlateToTray);
}

}  // namespace

void TrayManager::OnCreate() {
    // The current tray is left out here because CheckTrayEmpty decides about it from its plates.
    for (const auto& tray : trays)
        if (tray && tray != currentTray) tray->GetGameObject().SetActive(false);
    CheckTrayEmpty();
}

void TrayManager::OpenTray() {
    Tray* tray = currentTray.Get();
    if (!tray) return;
    engine::Transform& t = tray->GetTransform();
    // The pose is applied again at each opening, and before activation, so the tray is already in
    // place when it appears.
    t.SetLocalPosition(tray->localPosition);
    t.SetLocalEulerAngles(tray->localEulerAngles);
    tray->GetGameObject().SetActive(true);
}

void TrayManager::CloseTray() {
    if (Tray* tray = currentTray.Get()) tray->GetGameObject().SetActive(false);
}

void TrayManager::CheckTrayEmpty() {
    if (Tray* tray = currentTray.Get(); tray && tray->CheckTrayEmpty()) CloseTray();
}

void TrayManager::CheckTrayNotEmpty() {
    // The opposite condition to CheckTrayEmpty: for a given tray state only one of the two acts,
    // so calling both settles visibility in either order.
    if (Tray* tray = currentTray.Get(); tray && !tray->CheckTrayEmpty()) OpenTray();
}

bool TrayManager::IsFoodAddable() const {
    const Tray* tray = currentTray.Get();
    return tray && tray->IsFoodAddable();
}

engine::GameObject* TrayManager::NextPlate() const {
    const Tray* tray = currentTray.Get();
    return tray ? tray->GetNextPlate() : nullptr;
}

void TrayManager::TakePlateToTray(engine::GameObject& plate) {
    if (Tray* tray = currentTray.Get()) tray->PlaceOnFreeSlot(plate, PlayNewPlateSound);
}

void TrayManager::TakeDirtyPlateToTray(engine::GameObject& plate) {
    if (Tray* tray = currentTray.Get()) tray->PlaceOnFreeSlot(plate, PlayNewPlateSound);
}

engine::GameObject* TrayManager::TakePlateFromTray(const Food* food) const {
    const Tray* tray = currentTray.Get();
    return tray ? tray->GetIfTrayHasTrueFood(food) : nullptr;
}

int TrayManager::CurrentTrayIndex() const {
    // Empty entries are passed over, so a null currentTray cannot match a null entry and yields
    // -1.
    for (size_t i = 0; i < trays.size(); ++i)
        if (trays[i] && trays[i] == currentTray) return static_cast<int>(i);
    return -1;
}

bool TrayManager::IsTrayShown() const {
    const Tray* tray = currentTray.Get();
    return tray && tray->GetGameObject().ActiveSelf();
}

// The box test comes before OpenTray, so a refusal over a box leaves the tray's visibility alone.
// A refusal over a full tray comes after it, so that tray stays shown. Without a current tray,
// IsFoodAddable is false and the full-tray answer is given.
bool TrayManager::TryShowForPlate() {
    const SimulationPlayerComponents* player = FromScene(&SceneRegistry::playerComponents);
    if (player && player->playersCurrentBoxInHand.IsLive()) {
        Warn(kTwoThingsWarning, kTwoThingsWarningSeconds);
        return false;
    }
    OpenTray();
    if (!IsFoodAddable()) {
        Warn(kTrayFullWarning, kTrayFullWarningSeconds);
        return false;
    }
    return true;
}

// Being const does not make this silent: a refusal shows the warning, so call it when the player
// really tries to take a box, not as a routine poll.
bool TrayManager::CanTakeBox() const {
    if (!IsTrayShown()) return true;
    Warn(kTwoThingsWarning, kTwoThingsWarningSeconds);
    return false;
}

}  // namespace game
