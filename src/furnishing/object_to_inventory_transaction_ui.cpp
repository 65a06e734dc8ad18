#include "furnishing/object_to_inventory_transaction_ui.h"

namespace game {

void ObjectToInventoryTransactionUI::Initialize(const engine::Sprite& sprite) {
    if (engine::Image* picture = image.Get()) picture->sprite = sprite;
    GetGameObject().SetActive(true);
}

}  // namespace game
