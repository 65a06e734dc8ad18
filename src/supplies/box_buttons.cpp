#include "supplies/box_buttons.h"

#include "frame/registries.h"

namespace game {

void BoxButtons::OnCreate() {
    if (!playerComponents) {
        if (const SimulationSceneComponents* scene = SimulationSceneComponents::Instance()) {
            playerComponents = scene->playerComponents;
        }
    }
}

bool BoxButtons::HoldsBox() const {
    const SimulationPlayerComponents* player = playerComponents.Get();
    return player && player->playersCurrentBoxInHand.IsLive();
}

bool BoxButtons::IsOpen() const {
    const engine::GameObject* panel = buttons.Get();
    return panel && panel->ActiveSelf();
}

void BoxButtons::OpenButtons() {
    coverClicked.Unsubscribe();
    placeClicked.Unsubscribe();
    throwClicked.Unsubscribe();
    if (!HoldsBox()) {
        CloseButtons();
        return;
    }
    // The box's own operations are wired once the box model is in the tree.
    if (engine::GameObject* panel = buttons.Get()) panel->SetActive(true);
    CheckCoverImage();
}

void BoxButtons::CloseButtons() {
    if (engine::GameObject* panel = buttons.Get()) panel->SetActive(false);
}

void BoxButtons::CheckCoverImage() {
    engine::Image* picture = coverImage.Get();
    if (!picture) return;
    picture->sprite = openCover;
}

}  // namespace game
