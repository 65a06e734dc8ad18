/*
 * Registers the three icon sets once per run, however often the function is called.
 */
#include "scene/game_icons.h"

namespace game {

void RegisterGameIcons() {
    static const bool registered = [] {
        icons::RegisterKitchenIcons();
        icons::RegisterInterfaceIcons();
        icons::RegisterPeopleAndPlaceIcons();
        return true;
    }();
    (void)registered;
}

}  // namespace game
