/*
 * Binds three buttons to the product box in the player's hands. OpenButtons must run again
 * whenever another box is taken, since each listener keeps the box that was held when it was
 * wired, not the one held at the press. CheckCoverImage reads the held box afresh, so it can be
 * called alone after the cover changes.
 */
#include "supplies/box_buttons.h"

#include "frame/registries.h"
#include "supplies/product_box.h"

namespace game {

void BoxButtons::OnCreate() {
    // A reference that is already set is kept; the scene's one only fills a gap.
    if (!playerComponents) {
        if (const SimulationSceneComponents* scene = SimulationSceneComponents::Instance()) {
            playerComponents = scene->playerComponents;
        }
    }
}

ProductBox* BoxButtons::HeldBox() const {
    const SimulationPlayerComponents* player = playerComponents.Get();
    return player ? player->playersCurrentBoxInHand.Get() : nullptr;
}

bool BoxButtons::IsOpen() const {
    const engine::GameObject* panel = buttons.Get();
    return panel && panel->ActiveSelf();
}

void BoxButtons::OpenButtons() {
    // The box held before keeps no wiring: its buttons would move a box already put down.
    coverClicked.Unsubscribe();
    placeClicked.Unsubscribe();
    throwClicked.Unsubscribe();
    ProductBox* box = HeldBox();
    // With empty hands the old wiring is already dropped, and the panel is hidden as well.
    if (!box) {
        CloseButtons();
        return;
    }
    // Each listener holds a handle, so a press after the box is gone does nothing.
    const engine::Ref<ProductBox> held = box;
    if (engine::Button* cover = coverButton.Get()) {
        coverClicked = cover->onClick.Subscribe([held] {
            if (ProductBox* b = held.Get()) b->OpenCloseCover();
        });
    }
    if (engine::Button* place = placeButton.Get()) {
        placeClicked = place->onClick.Subscribe([held] {
            if (ProductBox* b = held.Get()) b->PlaceInFloor();
        });
    }
    if (engine::Button* toss = throwButton.Get()) {
        throwClicked = toss->onClick.Subscribe([held] {
            if (ProductBox* b = held.Get()) b->PlayerThrowToFloor();
        });
    }
    if (engine::GameObject* panel = buttons.Get()) panel->SetActive(true);
    CheckCoverImage();
}

void BoxButtons::CloseButtons() {
    // Hides the panel only; the listeners stay until the next OpenButtons.
    if (engine::GameObject* panel = buttons.Get()) panel->SetActive(false);
}

void BoxButtons::CheckCoverImage() {
    engine::Image* picture = coverImage.Get();
    if (!picture) return;
    const ProductBox* box = HeldBox();
    // The picture shows what a press will do, not the cover's present state.
    picture->sprite = box && box->coverIsOpen ? closeCover : openCover;
}

}  // namespace game
