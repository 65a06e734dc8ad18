#include "furnishing/object_to_inventory_transaction_ui.h"

namespace game {

void ObjectToInventoryTransactionUI::Initialize(const engine::Sprite& sprite) {
    // The pictogram only: the icon keeps its authored ink and badge.
    if (engine::Image* picture = image.Get()) picture->sprite.name = sprite.name;
    GetGameObject().SetActive(true);
}

}  // namespace game
