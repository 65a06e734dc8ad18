// Snapshot sections of the subsystems that have their own file.
#pragma once

#include "engine/core/world.h"
#include "engine/storage/json.h"

namespace app {

// "player": position, yaw, pitch, state, looking, carrying.
void AddPlayerSection(engine::World& world, engine::Json& out);
// "day", "stats", "sign", "dirt".
void AddDaySections(engine::World& world, engine::Json& out);
// "doorLine", "paymentLine", "customers", "tables".
void AddCustomerSections(engine::World& world, engine::Json& out);
// "counter": usage, currentCustomer, offered, screen and the payment's sums.
void AddCounterSection(engine::World& world, engine::Json& out);

}  // namespace app
