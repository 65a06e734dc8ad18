// The menu step: the dish list from the loaded catalogue, under the managers, and the recipe shop
// entry the shop screens build. The app loads the catalogue at start-up and stops on a damaged
// one; a scene built without the app loads it on first use and, on a problem, logs it and leaves
// the list empty.
#include "scene/restaurant_menu.h"

#include "menu/food_list.h"
#include "menu/food_recipe_pack.h"
#include "menu/menu_catalogue.h"
#include "scene/catalogues.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

namespace p = palette;

constexpr engine::Vector2 kPackSize{300.0f, 380.0f};
constexpr engine::Vector2 kPackButtonSize{220.0f, 72.0f};
constexpr float kPackPicture = 150.0f;
constexpr engine::Color kLockShade{0.12f, 0.08f, 0.05f, 0.8f};  // dims the card under the padlock

}  // namespace

FoodRecipePack* BuildRecipePackEntry(const RecipePackData& data, engine::RectTransform* parent) {
    engine::RectTransform* rect = ui::Node("FoodRecipePack", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, kPackSize);
    ui::AddRounded(*rect, p::kCard, ui::kCardRadius);
    // The fields are set before the component wakes: its creation step reads them.
    engine::CreationBatch batch;
    auto* pack = rect->GetGameObject().AddComponent<FoodRecipePack>();
    pack->food = data.food;
    pack->price = data.price;
    pack->level = data.level;
    pack->belongingPans = data.belongingPans;

    engine::RectTransform* picture =
        ui::Node("FoodRecipePack.image", rect, {0.5f, 1.0f}, {0.0f, -20.0f}, {kPackPicture, kPackPicture});
    pack->image = ui::AddIcon(*picture, "plate", p::kInk, p::kBadge);
    engine::RectTransform* name = ui::Node("FoodRecipePack.nameLabel", rect, {0.5f, 0.5f}, {0.0f, -28.0f},
                                           {kPackSize.x - 24.0f, 56.0f});
    pack->nameLabel =
        ui::AddLabel(*name, "", ui::kBodyText, p::kCardText, engine::Label::Align::Center, true);
    pack->nameLabel->shrinkToFit = true;

    pack->button = ui::MakeButton("FoodRecipePack.button", rect, {0.5f, 0.0f}, {0.0f, 60.0f}, kPackButtonSize,
                                  p::kButtonGreen, "$");
    pack->buttonLabel = pack->button->GetGameObject().GetComponentInChildren<engine::Label>(true);

    engine::RectTransform* bought =
        ui::Node("FoodRecipePack.purchased", rect, {0.5f, 0.0f}, {0.0f, 60.0f}, {64.0f, 64.0f});
    ui::AddIcon(*bought, "check", engine::Color::White(), p::kButtonGreen);
    bought->GetGameObject().SetActive(false);
    pack->purchased = &bought->GetGameObject();

    // The lock covers the card, pointer included, and says from which level the dish is sold.
    engine::RectTransform* lock = ui::Fill("FoodRecipePack.lockObject", rect);
    ui::AddRounded(*lock, kLockShade, ui::kCardRadius, true);
    engine::RectTransform* padlock = ui::Node("Padlock", lock, {0.5f, 0.5f}, {0.0f, 95.0f}, {90.0f, 90.0f});
    ui::AddIcon(*padlock, "lock", p::kInk, p::kBadge);
    engine::RectTransform* caption = ui::Node("FoodRecipePack.lockLabel", lock, {0.5f, 0.5f}, {0.0f, -50.0f},
                                              {kPackSize.x - 24.0f, 48.0f});
    pack->lockLabel = ui::AddLabel(*caption, "", ui::kBodyText - 8.0f, engine::Color::White(),
                                   engine::Label::Align::Center, true);
    pack->lockLabel->shrinkToFit = true;
    lock->GetGameObject().SetActive(false);
    pack->lockObject = &lock->GetGameObject();
    return pack;
}

void BuildMenu(RestaurantBuild& build) {
    engine::GameObject* object = engine::CreateObject("FoodList", &build.managers->GetTransform());
    FoodList* list = object->AddComponent<FoodList>();
    if (const MenuCatalogue* menu = LoadedMenu()) list->foods = menu->FoodPointers();
    build.foodList = list;
}

}  // namespace game::scene
