#include "kitchen/oven_cook_entry.h"

namespace game {

void OvenCookEntry::SetSideStations(OvenManager& /*manager*/) const {}
KitchenSideEntry* OvenCookEntry::OtherSide() const {
    return nullptr;
}

}  // namespace game
