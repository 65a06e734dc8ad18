#include "checkout/money_instantiate_system.h"

namespace game {

void MoneyInstantiateSystem::OnStart() {}
void MoneyInstantiateSystem::SpawnOne() {}

}  // namespace game
