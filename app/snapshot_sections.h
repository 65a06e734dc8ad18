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

// "star", "energy", "energyLabel", "energyCapacity".
void AddStarSections(engine::World& world, engine::Json& out);

// "staff", "workers".
void AddStaffSections(engine::World& world, engine::Json& out);

}  // namespace app
