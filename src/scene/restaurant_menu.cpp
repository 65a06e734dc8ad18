// The menu step: the dish list from the loaded catalogue, under the managers. The catalogue is
// loaded at start-up by the app, which stops on a damaged one; a scene built without the app
// (tests, tools) loads it here, and on a problem logs it and leaves the list empty.
#include "engine/core/log.h"
#include "menu/food_list.h"
#include "menu/menu_catalogue.h"
#include "scene/catalogues.h"
#include "scene/restaurant_build.h"

namespace game::scene {

void BuildMenu(RestaurantBuild& build) {
    std::string error;
    if (!LoadCatalogues(&error)) engine::Log::Error("The menu catalogue cannot be used: " + error);
    engine::GameObject* object = engine::CreateObject("FoodList", &build.managers->GetTransform());
    FoodList* list = object->AddComponent<FoodList>();
    if (const MenuCatalogue* menu = LoadedMenu()) list->foods = menu->FoodPointers();
    build.foodList = list;
}

}  // namespace game::scene
