/*
 * Supplies the shared entry code with the cooking side's stations and with the entry that takes
 * over on crossing.
 */
#include "kitchen/oven_cook_entry.h"

#include "frame/registries.h"
#include "kitchen/oven_manager.h"
#include "kitchen/oven_preparetion_entry.h"

namespace game {

void OvenCookEntry::SetSideStations(OvenManager& manager) const {
    manager.PlayerIsInOvenCooking();
}

KitchenSideEntry* OvenCookEntry::OtherSide() const {
    if (const KitchenComponents* kitchen = kitchenComponents.Get())
        return kitchen->ovenPreparetionEntry.Get();
    // Used while kitchenComponents is not set.
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenPreparetionEntry);
}

}  // namespace game
