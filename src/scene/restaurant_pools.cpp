// The pools the registries reach and their templates: dirty plates left at seats, the two
// finished plate models (steak, spaghetti), and the ticket cards with their ingredient icons.
// Every template is a function that builds a fresh copy; the pools make their copies once, hidden,
// under their own objects (LOOK: plates white discs, meat a brown slab, pasta a pale yellow heap of
// thin cylinders, tomato sauce red, parsley small green flecks).
#include <memory>
#include <string>

#include "customers/take_dirty_food_plate.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "engine/ui/layout_group.h"
#include "frame/pool.h"
#include "kitchen/plate_pools.h"
#include "kitchen/take_final_food_plate.h"
#include "menu/food_recipe.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace p = palette;

constexpr float kPlateDiameter = 0.27f;
constexpr float kPlateThickness = 0.018f;
constexpr float kPlateVolumeHeight = 0.08f;  // the plate and the food on it
constexpr int kPlateCopies = 5;              // plates in use at once rarely pass five; the pools grow by five
constexpr int kTicketCopies = 5;

using KitPtr = std::shared_ptr<const SceneKit>;

engine::GameObject* Plate(const Builder& b, const std::string& name, engine::Transform* parent) {
    engine::GameObject* root = engine::CreateObject(name, parent);
    b.Shape("Plate", &root->GetTransform(), b.Mesh().roundCylinder, b.Mat().plate,
            {0.0f, kPlateThickness * 0.5f, 0.0f}, {kPlateDiameter, kPlateThickness, kPlateDiameter});
    return root;
}

// A finished plate: its first child is a copy of the kitchen's plate model, shown slot by slot as
// the kitchen plate was made up; then the plate itself. The dish's ingredients are not known here
// (the menu comes later): a copy only ever shows children by index.
engine::Prefab FinishedPlate(KitPtr kit, PlateModel model, const char* name) {
    return {name, [kit, model, name](engine::Transform* parent) {
                const Builder b(*kit);
                engine::GameObject* root = engine::CreateObject(name, parent);
                BuildPlateModel(b, model, &root->GetTransform(), nullptr);
                b.Shape("Plate", &root->GetTransform(), b.Mesh().roundCylinder, b.Mat().plate,
                        {0.0f, kPlateThickness * 0.5f, 0.0f},
                        {kPlateDiameter, kPlateThickness, kPlateDiameter});
                // Looked at on the pass, the plate frames itself and opens its panel. A trigger: riding
                // on the tray in front of the camera it must never push the player's body.
                engine::BoxCollider* volume = root->AddComponent<engine::BoxCollider>();
                volume->isTrigger = true;
                volume->size = {kPlateDiameter, kPlateVolumeHeight, kPlateDiameter};
                volume->center = {0.0f, kPlateVolumeHeight * 0.5f, 0.0f};
                root->AddComponent<engine::Outline>()->SetEnabled(false);
                root->AddComponent<TakeFinalFoodPlate>()->actionSprite = engine::Sprite("tray", p::kInk);
                return root;
            }};
}

engine::Prefab SteakPlate(KitPtr kit) {
    return FinishedPlate(std::move(kit), PlateModel::Steak, "SteakPlate");
}

engine::Prefab SpaghettiPlate(KitPtr kit) {
    return FinishedPlate(std::move(kit), PlateModel::Spagetti, "SpagettiPlate");
}

engine::Prefab DirtyPlate(KitPtr kit) {
    return {"DirtyPlate", [kit](engine::Transform* parent) {
                const Builder b(*kit);
                engine::GameObject* root = Plate(b, "DirtyPlate", parent);
                b.Shape("Leftovers", &root->GetTransform(), b.Mesh().stains[0], b.Mat().leftovers,
                        {0.0f, kPlateThickness + 0.001f, 0.0f}, {0.14f, 1.0f, 0.12f});
                // The plate's station: a box to aim at, a trigger so nobody trips on it.
                engine::BoxCollider* box = root->AddComponent<engine::BoxCollider>();
                box->isTrigger = true;
                box->size = {kPlateDiameter, 0.08f, kPlateDiameter};
                box->center = {0.0f, 0.04f, 0.0f};
                root->AddComponent<engine::Outline>()->SetEnabled(false);
                root->AddComponent<TakeDirtyFoodPlate>()->actionSprite = engine::Sprite("tray", p::kInk);
                return root;
            }};
}

// A ticket card for the ticket strip: a cream card with the dish's picture and name, a row for
// its ingredient icons (they come from the ingredient icon pool) and a green tick once ready.
engine::Prefab TicketCard() {
    return {"TicketCard", [](engine::Transform* parent) {
                engine::GameObject* root = engine::CreateObject("TicketCard", parent);
                engine::RectTransform* rect = &engine::ui::RectOf(*root);
                rect->sizeDelta = {200.0f, 150.0f};
                ui::AddRounded(*rect, p::kCard, 18.0f);
                auto* card = root->AddComponent<FoodRecipe>();
                engine::RectTransform* picture =
                    ui::Node("Picture", rect, {0.0f, 1.0f}, {10.0f, -10.0f}, {56.0f, 56.0f});
                card->foodImage = ui::AddIcon(*picture, "plate", p::kInk, p::kBadge);
                engine::RectTransform* name =
                    ui::Node("Dish", rect, {0.0f, 1.0f}, {72.0f, -10.0f}, {118.0f, 56.0f});
                card->nameLabel = ui::AddLabel(*name, "", ui::kBodyText - 12.0f, p::kCardText);
                card->nameLabel->wrap = true;
                card->nameLabel->shrinkToFit = true;
                engine::RectTransform* content =
                    ui::Node("Content", rect, {0.5f, 0.0f}, {0.0f, 14.0f}, {184.0f, 56.0f});
                auto* row = content->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
                row->spacing = 6.0f;
                row->childAlignment = engine::LayoutGroup::Alignment::MiddleCenter;
                card->content = &content->GetGameObject();
                engine::RectTransform* ready =
                    ui::Node("Ready", rect, {1.0f, 1.0f}, {8.0f, 8.0f}, {40.0f, 40.0f});
                ui::AddIcon(*ready, "check", engine::Color::White(), p::kButtonGreen);
                ready->GetGameObject().SetActive(false);
                card->ready = &ready->GetGameObject();
                return root;
            }};
}

// One ingredient icon of a card; its graphic is on the first child, where the board fades it.
engine::Prefab IngredientIcon() {
    return {"IngredientIcon", [](engine::Transform* parent) {
                engine::GameObject* root = engine::CreateObject("IngredientIcon", parent);
                engine::RectTransform* rect = &engine::ui::RectOf(*root);
                rect->sizeDelta = {48.0f, 48.0f};
                engine::RectTransform* icon = ui::Fill("Icon", rect);
                root->AddComponent<FoodIngredientImage>()->image =
                    ui::AddIcon(*icon, "pasta", p::kInk, p::kBadge);
                return root;
            }};
}

template <typename PoolT>
PoolT* MakePool(const std::string& name, engine::Transform* parent, engine::Prefab prefab, bool atStart,
                int count) {
    engine::GameObject* object = engine::CreateObject(name, parent);
    PoolT* pool = object->AddComponent<PoolT>();
    pool->poolObject = std::move(prefab);
    pool->spawnAtStart = atStart;
    pool->spawnAtStartCount = count;
    return pool;
}

}  // namespace

void BuildPools(RestaurantBuild& build) {
    auto kit = std::make_shared<const SceneKit>(build.kit);
    engine::GameObject* managers = Builder::Group("Managers", nullptr);
    build.managers = managers;
    engine::GameObject* pools = Builder::Group("Pools", &managers->GetTransform());
    engine::Transform* t = &pools->GetTransform();
    build.dirtyPlatePool = MakePool<DirtyPlatePool>("DirtyPlatePool", t, DirtyPlate(kit), true, kPlateCopies);
    build.steakPool = MakePool<SteakPool>("SteakPool", t, SteakPlate(kit), true, kPlateCopies);
    build.spagettiPool = MakePool<SpagettiPool>("SpagettiPool", t, SpaghettiPlate(kit), true, kPlateCopies);
    build.pools = pools->AddComponent<Pools>();
    build.pools->dirtyPlatePool = build.dirtyPlatePool;

    // Ticket cards are UI: their pools sit on the button canvas. The ticket board makes them on
    // its first order, so none is made at start.
    engine::RectTransform* tickets = ui::Fill("TicketPools", &engine::ui::RectOf(*build.hud));
    build.foodRecipePool = MakePool<FoodRecipePool>("FoodRecipePool", &tickets->GetTransform(), TicketCard(),
                                                    false, kTicketCopies);
    build.foodIngredientImagePool = MakePool<FoodIngredientImagePool>(
        "FoodIngredientImagePool", &tickets->GetTransform(), IngredientIcon(), false, kTicketCopies);
    // UI pools need rectangles: the copies are laid out under them.
    engine::ui::RectOf(build.foodRecipePool->GetGameObject());
    engine::ui::RectOf(build.foodIngredientImagePool->GetGameObject());
}

}  // namespace game::scene
