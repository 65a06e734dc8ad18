/*
 * Supplies the preparation side's answers to KitchenSideEntry: what to tell the manager, and which
 * station lies across the counter.
 */
#include "kitchen/oven_preparetion_entry.h"

#include "frame/registries.h"
#include "kitchen/oven_cook_entry.h"
#include "kitchen/oven_manager.h"

namespace game {

void OvenPreparetionEntry::SetSideStations(OvenManager& manager) const {
    manager.PlayerIsInOvenPreparetion();
}

KitchenSideEntry* OvenPreparetionEntry::OtherSide() const {
    // The scene registry is asked only when this station's own kitchen reference is null.
    if (const KitchenComponents* kitchen = kitchenComponents.Get()) return kitchen->ovenCookEntry.Get();
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenCookEntry);
}

}  // namespace game
