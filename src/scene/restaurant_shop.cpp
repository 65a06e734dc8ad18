#include "scene/restaurant_build.h"

namespace game::scene {

void BuildShop(RestaurantBuild& /*build*/) {}

}  // namespace game::scene
