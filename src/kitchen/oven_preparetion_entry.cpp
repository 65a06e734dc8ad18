#include "kitchen/oven_preparetion_entry.h"

namespace game {

void OvenPreparetionEntry::SetSideStations(OvenManager& /*manager*/) const {}
KitchenSideEntry* OvenPreparetionEntry::OtherSide() const {
    return nullptr;
}

}  // namespace game
