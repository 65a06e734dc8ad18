/*
 * Sells one worker's shift for energy and keeps the button, cost and lock in step with the game's
 * state. CanHire is the single test behind both the button and the click. InitializeButton
 * refreshes everything when the panel shows and after a hire, while OnUpdate touches only the
 * button.
 */
#include "staff/worker_pack.h"

#include "economy/energy_manager.h"
#include "economy/star_manager.h"
#include "engine/storage/format.h"
#include "frame/registries.h"
#include "staff/worker.h"
#include "staff/worker_components.h"

namespace game {

namespace {

int CurrentStarLevel() {
    // Without a star manager the starting level counts, so packs at that level stay unlocked.
    const StarManager* stars = FromGame(&GameRegistry::starManager);
    return stars ? stars->Level() : StarManager::kStartingLevel;
}

int Energy() {
    const EnergyManager* energy = FromGame(&GameRegistry::energyManager);
    // Without a manager the energy is 0, so a worker with a positive cost can't be hired.
    return energy ? energy->energy : 0;
}

bool StaffShown() {
    const WorkerComponents* staff = FromScene(&SceneRegistry::workerComponents);
    return staff && staff->StaffShown();
}

}  // namespace

void WorkerPack::OnCreate() {
    if (engine::Button* b = energyButton.Get())
        clicked = b->onClick.Subscribe([this] { OnClickEnergyButton(); });
    const Worker* w = worker.Get();
    // Written once here; InitializeButton does not refresh this label.
    if (engine::Label* label = workingTime.Get(); label && w) {
        label->text = engine::FormatGeneral(w->totalWorkingTimeInSeconds) + "s";
    }
}

void WorkerPack::OnEnable() {
    InitializeButton();
}

bool WorkerPack::CanHire() const {
    const Worker* w = worker.Get();
    return w && w->workerState != Worker::WorkerStates::Working && Energy() >= w->energy && StaffShown() &&
           CurrentStarLevel() >= level;
}

// The energy and the shift change while the menu is open; only the button follows them (the labels
// change with InitializeButton alone, so no frame builds a text).
void WorkerPack::OnUpdate() {
    engine::Button* b = energyButton.Get();
    if (!b) return;
    const bool hire = CanHire();
    // Written only on a change, so an unchanged button is not set again each frame.
    if (b->interactable != hire) b->interactable = hire;
}

void WorkerPack::OnClickEnergyButton() {
    Worker* w = worker.Get();
    // Tested again at the click, because the state may have changed since the button was last
    // updated.
    if (!w || !CanHire()) return;
    if (EnergyManager* energy = FromGame(&GameRegistry::energyManager)) energy->ChangeEnergy(-w->energy);
    w->StartWorking();
    InitializeButton();
}

void WorkerPack::InitializeButton() {
    const Worker* w = worker.Get();
    if (engine::Label* cost = energyCost.Get(); cost && w) cost->text = std::to_string(w->energy);
    // A pack of level 3 is locked at star level 2 and opens at exactly 3. The lock text is written
    // only while locked.
    const bool locked = CurrentStarLevel() < level;
    if (engine::GameObject* lock = lockObj.Get()) lock->SetActive(locked);
    if (engine::Label* text = lockText.Get(); text && locked) text->text = kLockText + std::to_string(level);
    if (engine::Button* b = energyButton.Get()) b->interactable = CanHire();
}

}  // namespace game
