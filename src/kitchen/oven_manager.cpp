/*
 * Switches groups of kitchen stations on and off as the player moves between outside, the cooking
 * side and the preparation side. Each of the three side operations sets every group itself, so the
 * result does not depend on the side before. On the preparation side the choice between base and
 * topping stations also depends on the kitchen plate. Who uses the kitchen is kept apart from the
 * side: of these operations only leaving resets it, and entering a side relies on the caller to
 * have set it.
 */
#include "kitchen/oven_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "kitchen/kitchen_links.h"
#include "player/click_controller.h"

namespace game {

namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        if (engine::GameObject* o = object.Get()) o->SetActive(shown);
    }
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Hides the button's whole object, not just its response to taps.
void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

// Only the colliders change, so the stove buttons' objects stay active.
void EnableAll(const std::vector<engine::Ref<engine::Collider>>& colliders, bool enabled) {
    for (const auto& collider : colliders) {
        if (engine::Collider* c = collider.Get()) c->SetEnabled(enabled);
    }
}

// The player's body may be pushed only while it walks; inside a side the view is fixed.
void SetCharacterCollider(bool enabled) {
    if (engine::CharacterController* body =
            FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::characterController)) {
        body->SetEnabled(enabled);
    }
}

}  // namespace

void OvenManager::OnCreate() {
    // The kitchen's on-screen buttons keep the controls hidden on release while a side is in use.
    ClickControllerForButtonInsideKitchen::playerUsesKitchen = [] {
        // The manager is looked up at each call instead of being captured, so the static hook does
        // not hold on to this instance.
        const OvenManager* manager =
            FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenManager);
        return manager && manager->PlayerUsesKitchen();
    };
    PlayerIsOutOven();
    Show(readyBell, false);
    ShowButton(clearButton, false);
    if (engine::Button* button = clearButton.Get()) {
        clearClick = button->onClick.Subscribe([this] { OnClearButton(); });
    }
}

void OvenManager::PlayerIsOutOven() {
    player_OvenSide = Player_OvenSide::Out;
    // Clears a Worker status as well as a Player one.
    usageStatus = UsageStatus::None;
    ShowAll(foodEntries, true);
    ShowAll(foodCookingInteractables, false);
    ShowAll(cookedFoodInteractables, false);
    ShowAll(sauceInteractables, false);
    EnableAll(stoveButtons, false);
    Show(cookAreaInteractable, true);
    Show(preparetionAreaInteractable, true);
    Show(readyBell, false);
    ShowButton(clearButton, false);
    links::CheckTrayNotEmpty();
    SetCharacterCollider(true);
}

void OvenManager::PlayerIsInOvenCooking() {
    player_OvenSide = Player_OvenSide::InCooking;
    ShowAll(foodEntries, false);
    ShowAll(foodCookingInteractables, true);
    ShowAll(cookedFoodInteractables, false);
    ShowAll(sauceInteractables, false);
    EnableAll(stoveButtons, true);
    Show(cookAreaInteractable, false);
    Show(preparetionAreaInteractable, false);
    Show(readyBell, false);
    ShowButton(clearButton, false);
    SetCharacterCollider(false);
}

void OvenManager::PlayerIsInOvenPreparetion() {
    // Must come before the plate check below, which returns at once for any other side and would
    // leave base and topping stations as they were.
    player_OvenSide = Player_OvenSide::IsInPreparetion;
    ShowAll(foodEntries, false);
    ShowAll(foodCookingInteractables, false);
    CheckPreparetionSidesFoodInteractable();
    EnableAll(stoveButtons, false);
    Show(cookAreaInteractable, false);
    Show(preparetionAreaInteractable, false);
    Show(readyBell, true);
    ShowButton(clearButton, true);
    SetCharacterCollider(false);
}

// Leaves the side, the usage status, the bell and the clear button alone, so a side operation has
// to follow to complete the change.
void OvenManager::CloseAllInteractables() {
    // The cooking side's raw-food stations are left as they are: they hide only when the
    // preparation side or the outside takes over.
    ShowAll(foodEntries, false);
    ShowAll(cookedFoodInteractables, false);
    ShowAll(sauceInteractables, false);
    EnableAll(stoveButtons, true);
    Show(cookAreaInteractable, false);
    Show(preparetionAreaInteractable, false);
}

// Reads the plate only at the moment of the call, so it has to be called again whenever the plate
// gains or loses its model.
void OvenManager::CheckPreparetionSidesFoodInteractable() {
    if (player_OvenSide != Player_OvenSide::IsInPreparetion) return;
    const bool hasBase = PlateHasModel();
    // The two groups take opposite values, so base and topping stations are not offered together.
    ShowAll(cookedFoodInteractables, !hasBase);
    ShowAll(sauceInteractables, hasBase);
}

// Works on any side and remembers nothing: the next plate check on the preparation side may show
// these stations again.
void OvenManager::CookedFoodInteractablesFalse() {
    ShowAll(cookedFoodInteractables, false);
}

// "Tomato Box" becomes "tomato box"; meat and spagetti are not found, tomato is, so the tomato
// sauce bubble shows. A name with none of the words shows nothing. Bubbles already open stay open
// until CloseAllBubbles.
void OvenManager::OpenCorrectBubble(const std::string& name) {
    std::string lower = name;
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first word found wins: a "meat with tomato" box shows only the meat bubble.
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> kinds[] = {
        {"meat", &meatBubble},       {"spagetti", &pastaBubble},    {"tomato", &tomatoSauceBubble},
        {"parsley", &parsleyBubble}, {"mushroom", &mushroomBubble},
    };
    for (const auto& [word, bubble] : kinds) {
        if (lower.find(word) != std::string::npos) {
            Show(*bubble, true);
            return;
        }
    }
}

void OvenManager::CloseAllBubbles() {
    for (const auto* bubble :
         {&pastaBubble, &meatBubble, &tomatoSauceBubble, &parsleyBubble, &mushroomBubble}) {
        Show(*bubble, false);
    }
}

void OvenManager::OnClearButton() {
    links::ClearKitchenPlate();
}

bool OvenManager::PlateHasModel() const {
    return links::KitchenPlateHasModel();
}

}  // namespace game
