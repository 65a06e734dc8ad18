/*
 * Takes the player into one side of the kitchen, across to the other side and out again. Interact
 * checks the box and the chef, puts the tray away and calls Enter, which switches the camera,
 * freezes the player and marks the kitchen as the player's. Each move has a second half, scheduled
 * kTransitionSeconds later, that finishes it once the camera change has had its time. The two
 * sides share the oven manager, whose usageStatus says who holds the kitchen.
 */
#include "kitchen/kitchen_side_entry.h"

#include "frame/notification_manager.h"
#include "frame/player_mode.h"
#include "frame/registries.h"
#include "kitchen/kitchen_links.h"
#include "kitchen/oven_manager.h"
#include "player/movement_controller.h"
#include "player/simulation_player.h"

namespace game {

namespace {
constexpr const char* kAfterEnter = "AfterEnter";
constexpr const char* kAfterTranslation = "AfterTranslation";
constexpr const char* kAfterExit = "AfterExit";

// The on-screen movement and look controls.
void ShowPlayerControls(bool shown) {
    if (engine::GameObject* controls =
            FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::controller)) {
        controls->SetActive(shown);
    }
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}
}  // namespace

void KitchenSideEntry::OnCreate() {
    InteractableObject::OnCreate();
    if (engine::Button* button = TranslateButton()) {
        // The translate button comes from TranslateButton and may be null, in which case this side
        // simply has no crossing.
        translateClick = button->onClick.Subscribe([this] { TranslateToOtherSide(); });
    }
    if (engine::Button* button = exitButton.Get()) {
        exitClick = button->onClick.Subscribe([this] { Exit(); });
    }
}

void KitchenSideEntry::OnStart() {
    if (SimulationSceneComponents* scene = SimulationSceneComponents::Instance()) {
        kitchenComponents = scene->kitchenComponents;
    }
}

bool KitchenSideEntry::ConditionForFrame() {
    const OvenManager* manager = Manager();
    // Without a manager the station can still be framed, but Interact then does nothing beyond the
    // box warning.
    const bool nobodyInside = !manager || manager->usageStatus == OvenManager::UsageStatus::None;
    return nobodyInside && !links::PlayerHoldsBox();
}

void KitchenSideEntry::Interact() {
    InteractableObject::Interact();
    // Asked again although ConditionForFrame already did, so a press that arrives with a box in
    // hand gets a warning instead of opening the kitchen.
    if (links::PlayerHoldsBox()) {
        if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager)) {
            banner->OpenNotification(kBoxInHandWarning, kBoxInHandWarningSeconds,
                                     NotificationManager::WarningColor::Green);
        }
        return;
    }
    // The chef holds the kitchen: nothing happens, and the tray stays as it is (hiding it would
    // leave the player carrying plates nobody can see).
    const OvenManager* manager = Manager();
    if (!manager || manager->usageStatus == OvenManager::UsageStatus::Worker) return;
    links::CloseTray();
    Enter();
}

void KitchenSideEntry::Enter() {
    OvenManager* manager = Manager();
    // The chef is working: the tray has been put away and nothing else happens.
    if (!manager || manager->usageStatus == OvenManager::UsageStatus::Worker) return;
    SetCamera(true);
    manager->CloseAllInteractables();
    // Look ray off, the looked-at station forgotten, movement frozen, button groups hidden.
    PlayerMode::TakeControl();
    ShowPlayerControls(false);
    if (SimulationPlayer* player =
            FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::playerScript)) {
        if (MovementController* movement = player->movementController.Get()) movement->ResetZero();
    }
    // Set at once and not after the transition, so ConditionForFrame already refuses the station
    // while the camera is moving.
    manager->usageStatus = OvenManager::UsageStatus::Player;
    Schedule(kAfterEnter, kTransitionSeconds, [this] { AfterEnter(); });
}

void KitchenSideEntry::AfterEnter() {
    // Stations and buttons come on only after the transition, so the player cannot cook, cross or
    // leave halfway through entering.
    if (OvenManager* manager = Manager()) SetSideStations(*manager);
    OpenButtons();
}

void KitchenSideEntry::TranslateToOtherSide() {
    KitchenSideEntry* other = OtherSide();
    if (!other) return;
    // This side's buttons and all stations go off first, so nothing on the old side can be pressed
    // during the crossing.
    CloseButtons();
    if (OvenManager* manager = Manager()) manager->CloseAllInteractables();
    // The other side's camera goes on before this one goes off, so there is no moment with neither
    // of them active. The player's controls stay hidden throughout, as the player is still in the
    // kitchen.
    other->TranslatedHere();
    SetCamera(false);
}

void KitchenSideEntry::TranslatedHere() {
    SetCamera(true);
    Schedule(kAfterTranslation, kTransitionSeconds, [this] { AfterTranslation(); });
}

void KitchenSideEntry::Exit() {
    SetCamera(false);
    // Hiding the buttons here keeps a second press from starting another exit during the
    // transition.
    CloseButtons();
    Schedule(kAfterExit, kTransitionSeconds, [this] { AfterExit(); });
}

void KitchenSideEntry::AfterExit() {
    // The manager hears of the exit first, and only then does the player get control back. Both
    // wait for the transition, so the player cannot walk while the view is still changing.
    if (OvenManager* manager = Manager()) manager->PlayerIsOutOven();
    PlayerMode::GiveControlBack();
    ShowPlayerControls(true);
}

void KitchenSideEntry::OpenButtons() {
    if (engine::Button* button = TranslateButton()) button->GetGameObject().SetActive(true);
    ShowButton(exitButton, true);
}

void KitchenSideEntry::CloseButtons() {
    if (engine::Button* button = TranslateButton()) button->GetGameObject().SetActive(false);
    ShowButton(exitButton, false);
}

OvenManager* KitchenSideEntry::Manager() const {
    // The reference taken in OnStart is preferred; the registry serves as the fallback before that
    // or when the reference is empty.
    if (const KitchenComponents* kitchen = kitchenComponents.Get()) return kitchen->ovenManager.Get();
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenManager);
}

void KitchenSideEntry::SetCamera(bool shown) {
    if (engine::GameObject* view = camera.Get()) view->SetActive(shown);
}

}  // namespace game
