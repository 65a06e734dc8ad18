#include "supplies/order_truck.h"

namespace game {

void OrderTruck::Come() {}
void OrderTruck::Left() {}

}  // namespace game
