/*
 * A function-local static runs the four registration groups on the first call; later calls find it
 * initialised and return.
 */
#include "frame/game_icons.h"

#include "frame/food_icons.h"

namespace game {

void RegisterGameIcons() {
    static const bool registered = [] {
        icons::RegisterKitchenIcons();
        icons::RegisterInterfaceIcons();
        icons::RegisterPeopleAndPlaceIcons();
        RegisterFoodIcons();
        return true;
    }();
    (void)registered;
}

}  // namespace game
