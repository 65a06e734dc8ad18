#include "supplies/order_items.h"

namespace game {

void OrderItems::FindOrderItems(engine::Transform&) {}
void OrderItems::CloseAllOrderButtons(bool) {}
void OrderItems::OpenAllOrderButtons(bool) {}

}  // namespace game
