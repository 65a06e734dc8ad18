/*
 * Opens and closes the inventory panel from its two buttons, with the panel's own active flag as
 * the only open or closed state. Opening clears the highlight and takes the player's control;
 * closing dismisses the place/sell popup and gives control back. With a panel set, a repeated
 * press returns early, so control is not taken or given back twice.
 */
#include "furnishing/inventory_button.h"

#include "frame/player_mode.h"
#include "frame/registries.h"
#include "furnishing/inventory_manager.h"
#include "furnishing/object_placer.h"
#include "player/clickable_ui_list.h"
#include "services/sound_manager.h"
#include "services/sounds.h"
#include "services/vibrations.h"

namespace game {

namespace {

void ClickSound() {
    SoundManager* sound = FromGame(&GameRegistry::soundManager);
    if (sound && sound->sounds) sound->PlayEffect(sound->sounds->uiClick);
}

}  // namespace

void InventoryButton::OnCreate() {
    if (engine::Button* b = button.Get()) opened = b->onClick.Subscribe([this] { Open(); });
    if (engine::Button* b = closeButton.Get()) closed = b->onClick.Subscribe([this] { Close(); });
}

bool InventoryButton::IsOpen() const {
    // A missing panel counts as closed, so Close does nothing then.
    const engine::GameObject* panel = inventory.Get();
    return panel && panel->ActiveSelf();
}

void InventoryButton::Open() {
    if (IsOpen()) return;
    ClickSound();
    if (engine::GameObject* panel = inventory.Get()) panel->SetActive(true);
    if (InventoryManager* manager = FromScene(&SceneRegistry::inventoryManager)) manager->CloseOutline();
    PlayerMode::TakeControl();
    Vibrations::Light(false);
}

void InventoryButton::Close() {
    if (!IsOpen()) return;
    ClickSound();
    if (InventoryManager* manager = FromScene(&SceneRegistry::inventoryManager))
        manager->ClosePlaceSellButtons();
    if (engine::GameObject* panel = inventory.Get()) panel->SetActive(false);
    PlayerMode::GiveControlBack();
    // A piece being placed keeps the screen to the placer's own bar.
    const ObjectPlacer* placer = FromScene(&SceneRegistry::objectPlacer);
    // The popup's place button calls Close only after StartPlacing, so a piece just taken up is
    // already seen here.
    if (placer && placer->IsPlacing()) {
        if (ClickableUIList* buttons =
                FromScene(&SceneRegistry::uiComponents, &UIComponents::clickableUIList))
            buttons->CloseClickableUIs();
    }
}

}  // namespace game
