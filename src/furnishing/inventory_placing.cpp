/*
 * Connects an inventory slot to the object placer. The slot is written into the copy first, then
 * the copy's volume, renderers and colour go to one of two opening calls, chosen by its
 * fixed-angle flag.
 */
#include "furnishing/inventory_placing.h"

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "frame/registries.h"
#include "furnishing/inventory_item_ui.h"
#include "furnishing/object_placer.h"
#include "furnishing/placeable_object.h"

namespace game {

bool StartPlacing(engine::GameObject& copy, InventoryItemUI& slot) {
    ObjectPlacer* placer = FromScene(&SceneRegistry::objectPlacer);
    PlaceableInventory* placeable = copy.GetComponentInChildren<PlaceableInventory>(true);
    if (!placer || !placeable) return false;
    placeable->itemUI = &slot;
    engine::Color colour = engine::Color::White();
    // Only the first renderer's colour is passed on; the placer falls back on it when closing, for
    // a renderer that had no material to give back.
    const engine::MeshRenderer* first =
        placeable->renderers.empty() ? nullptr : placeable->renderers.front().Get();
    if (first && first->material) colour = first->material->color;
    if (placeable->freezeRotation) {
        placer->OpenPlacerForConstantYAngleObject(placeable->placementCollider.Get(), colour,
                                                  placeable->renderers, &copy, placeable->freezeRotationY);
    } else {
        placer->OpenPlacer(placeable->placementCollider.Get(), colour, placeable->renderers, &copy);
    }
    // True means the placer was asked to open, not that the piece was put down.
    return true;
}

}  // namespace game
