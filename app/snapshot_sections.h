// Snapshot sections of the subsystems that have their own file.
#pragma once

#include "engine/core/world.h"
#include "engine/storage/json.h"

namespace app {

// "player": position, yaw, pitch, state, looking, carrying, box.
void AddPlayerSection(engine::World& world, engine::Json& out);
// "day", "stats", "sign", "dirt".
void AddDaySections(engine::World& world, engine::Json& out);
// "doorLine", "paymentLine", "customers", "tables".
void AddCustomerSections(engine::World& world, engine::Json& out);
// "kitchen": side, usage, the areas' stock, pans, plate, stations.
void AddKitchenSection(engine::World& world, engine::Json& out);

// "tray", "tickets".
void AddTraySections(engine::World& world, engine::Json& out);
// "pass": count, slots (each the plate's path and dish, or null).
void AddPassSection(engine::World& world, engine::Json& out);
// "counter": usage, currentCustomer, offered, screen and the payment's sums.
void AddCounterSection(engine::World& world, engine::Json& out);
// "computer", "orders", "delivery" (snapshot_supplies.cpp).
void AddSupplySections(engine::World& world, engine::Json& out);
// "boxes", "boxButtons", "boxLabel" (snapshot_boxes.cpp).
void AddBoxSections(engine::World& world, engine::Json& out);

// "star", "energy", "energyLabel", "energyCapacity".
void AddStarSections(engine::World& world, engine::Json& out);

// "staff", "workers".
void AddStaffSections(engine::World& world, engine::Json& out);

// "placement": active, object, areaType, valid, inside, position, yaw, turning.
void AddPlacementSection(engine::World& world, engine::Json& out);
// "inventory": slotCount, open, items (slot, item, quantity, button), nextSlotCost.
void AddInventorySection(engine::World& world, engine::Json& out);
// "furniture", "furnitureRecords", "shop" (snapshot_furniture.cpp).
void AddFurnitureSections(engine::World& world, engine::Json& out);

}  // namespace app
