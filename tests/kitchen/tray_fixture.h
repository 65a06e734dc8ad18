// A small kitchen for the tray and ticket board tests: the registries and their holders, a
// warning banner, a menu of three dishes (a spaghetti, a steak and a soup that is neither), the
// two finished-plate pools whose plates carry a plate model with one slot per ingredient, the
// pass's list of finished plates, the card and icon pools, the ticket board with its strip, and
// the player's four-slot tray with its manager and saver.
//
// Nothing has woken when the constructor returns except the objects built inside it: the first
// Step runs the start steps, where both savers read their files, so a test writes a file first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "frame/notification_manager.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/final_food.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/food_ingredient_inside_kitchen_plate.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/ordered_food_save_load.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/plate_pools.h"
#include "kitchen/take_final_food_plate.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"
#include "kitchen/tray_save_load.h"
#include "menu/food.h"
#include "menu/food_ingredients.h"
#include "menu/food_list.h"
#include "menu/food_recipe.h"
#include "menu/order_item_data.h"
#include "services/test_env.h"

namespace tray_test {

using Kind = game::FoodIngredients::IngredientsList;

// A finished plate: the station on its root, the plate model as its first child, one hidden
// ingredient slot per kind under the model.
inline engine::Prefab PlatePrefab(const game::FoodIngredients* kinds) {
    // The builder keeps the raw pointer and reads through it at every spawn, so the array must
    // have kKindCount entries and stay in place for as long as plates are spawned. Kitchen passes
    // its own member array.
    return {"Plate", [kinds](engine::Transform* parent) {
                engine::GameObject* root = engine::CreateObject("Plate", parent);
                root->AddComponent<game::TakeFinalFoodPlate>();
                // The model has to stay the first child of the root: FinishedPlate and the tray
                // tests both reach it with GetChild(0).
                engine::GameObject* model = engine::CreateObject("Model", &root->GetTransform());
                auto* finalFood = model->AddComponent<game::FinalFood>();
                // Slots are created in the order of the kinds, which makes a slot's child index
                // equal to its kind's number. The restored-plate test looks slots up that way, so
                // nothing else may be added under the model before them.
                for (int k = 0; k < game::FoodIngredients::kKindCount; ++k) {
                    engine::GameObject* slot =
                        engine::CreateObject(game::FoodIngredients::kKindNames[k], &model->GetTransform());
                    auto* ingredient = slot->AddComponent<game::FoodIngredientInsideKitchenPlate>();
                    ingredient->ingredient = &kinds[k];
                    slot->SetActive(false);
                    finalFood->foodIngredientsInPlate.push_back(ingredient);
                }
                return root;
            }};
}

// A ticket card: its icon row and its ready mark.
inline engine::Prefab CardPrefab() {
    return {"Card", [](engine::Transform* parent) {
                engine::GameObject* root = engine::CreateObject("Card", parent);
                auto* card = root->AddComponent<game::FoodRecipe>();
                card->content = engine::CreateObject("Icons", &root->GetTransform());
                engine::GameObject* ready = engine::CreateObject("Ready", &root->GetTransform());
                // A newly built card starts as not ready; the mark stays hidden until something
                // switches it on.
                ready->SetActive(false);
                card->ready = ready;
                return root;
            }};
}

// An ingredient icon; its graphic on the first child, where the board fades it.
inline engine::Prefab IconPrefab() {
    return {"Icon", [](engine::Transform* parent) {
                engine::GameObject* root = engine::CreateObject("Icon", parent);
                engine::GameObject* graphic = engine::CreateObject("Graphic", &root->GetTransform());
                root->AddComponent<game::FoodIngredientImage>()->image =
                    graphic->AddComponent<engine::Image>();
                return root;
            }};
}

// P only chooses the component type, and it must offer the three fields set here. That type is
// what tells the steak and spaghetti pools apart, since both are given the same plate prefab. The
// prefab is taken by value and moved into the pool.
template <typename P>
P* MakePool(const std::string& name, engine::Prefab prefab) {
    auto* pool = engine::CreateObject(name)->AddComponent<P>();
    pool->poolObject = std::move(prefab);
    pool->spawnAtStart = true;
    // Four matches kSlots and kPassSlots, so one pool starts with enough plates to fill the tray
    // or the pass.
    pool->spawnAtStartCount = 4;
    return pool;
}

class Kitchen {
  public:
    static constexpr int kSlots = 4;
    static constexpr int kPassSlots = 4;

    // The order matters. Boxes and kinds are filled before the dishes, which store pointers to the
    // kinds; the dishes exist before BuildKitchen lists them; and BuildRegistries comes before the
    // other builders, because they write into the holders it creates.
    Kitchen() {
        for (int k = 0; k < game::FoodIngredients::kKindCount; ++k) {
            boxes[k].itemName = game::FoodIngredients::kKindNames[k];
            // The index doubles as the enum value, and I() relies on this to find an ingredient by
            // its kind. Each ingredient also gets the box with the same index.
            kinds[k].ingredientsList = static_cast<Kind>(k);
            kinds[k].boxRelated = &boxes[k];
        }
        // The order gives the dishes the indices 0, 1 and 2, which the tray tests write literally
        // in their saved files: 0 is the spaghetti, 1 the steak and 2 the soup. Moving or
        // inserting a dish changes what those files mean.
        spaghetti = Dish("SpagettiTomato", {Kind::Pasta, Kind::TomatoSauce});
        steak = Dish("SteakMushroom", {Kind::Meat, Kind::Mushroom});
        soup = Dish("ParsleySoup", {Kind::Parsley});

        // The batch lives until the constructor ends, so its scope spans the four builders below.
        // An object built for the scene should be created inside one of them and its fields set
        // there.
        engine::CreationBatch batch;
        BuildRegistries();
        BuildKitchen();
        BuildBoard();
        BuildTray();
    }

    const game::FoodIngredients* I(Kind kind) const { return &kinds[static_cast<int>(kind)]; }
    std::string File(const char* name) const { return sandbox.dir.File(name); }

    // Runs one frame (the first one wakes the start steps).
    void Frame() { world.Step(game_test::kFrame); }
    void Seconds(float seconds) { game_test::StepSeconds(world, seconds); }

    // A finished plate of `dish`, made as the bell makes one: in the pass's list of plates.
    engine::GameObject* FinishedPlate(game::Food* dish) {
        // A dish that is not a steak comes from the spaghetti pool, the soup included. The cast
        // gives both branches one type, because the two pool classes are siblings and the
        // conditional operator would not find their common base by itself.
        game::Pool* pool = dish->IsSteak() ? static_cast<game::Pool*>(steakPool) : spagettiPool;
        engine::GameObject* plate = pool->SpawnAndGetObject({});
        // Only the dish is recorded on the model; no ingredient slot is switched on here.
        plate->GetTransform().GetChild(0)->GetGameObject().GetComponent<game::FinalFood>()->food = dish;
        // The list grows but the pass's plate count is left alone, so a test about the count sets
        // it itself with SetCurrentPlateCount.
        pass->allFinalFoodsOnScene.push_back(plate);
        return plate;
    }
    // A dirty plate: a plain plate without the finished plate's station.
    engine::GameObject* DirtyPlate() { return engine::CreateObject("DirtyPlate"); }
    // Puts `plate` on tray slot `slot` at once, as a landed jump leaves it.
    void PutOnSlot(engine::GameObject* plate, int slot) {
        // Being a child of the slot is what puts a plate on the tray, so PlateAt finds it with no
        // jump and no frame in between. The slot must lie in 0..kSlots-1; it is not checked here.
        plate->GetTransform().SetParent(&tray->points[static_cast<size_t>(slot)]->GetTransform(), false);
    }
    game::FoodRecipe* Card(size_t ticket) const { return board->foodOrders.at(ticket).recipe.Get(); }
    float IconAlpha(size_t ticket, uint8_t icon) const {
        const engine::Image* image = Card(ticket)->GetIngredientImage(icon);
        // A missing icon gives -1, which lies outside the 0..1 range of an alpha, so it cannot
        // pass for an icon that has faded to 0. The ticket itself must exist and have its card.
        return image ? image->color.a : -1.0f;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the sandbox
    // exists before the world does and outlasts it.
    game_test::Sandbox sandbox;
    engine::World world;
    // Dishes, plates and ingredients hold pointers into these two arrays, and the arrays never
    // change size. A copied Kitchen would still point into the one it came from, so pass it by
    // reference, as the tests' helpers do.
    game::OrderItemData boxes[game::FoodIngredients::kKindCount];
    game::FoodIngredients kinds[game::FoodIngredients::kKindCount];
    // Each dish has its own allocation, so growing the vector moves only the owning pointers. The
    // raw pointers below, and those in FoodList, stay valid.
    std::vector<std::unique_ptr<game::Food>> dishes;
    game::Food* spaghetti = nullptr;
    game::Food* steak = nullptr;
    game::Food* soup = nullptr;

    // The builders fill in the pointers from here down. They do not own what they point to, and
    // the fixture deletes nothing through them.
    game::NotificationManager* banner = nullptr;
    game::SimulationSceneComponents* scene = nullptr;
    game::FoodList* foodList = nullptr;
    game::SteakPool* steakPool = nullptr;
    game::SpagettiPool* spagettiPool = nullptr;
    game::OrderingTablePlateArea* pass = nullptr;
    game::KitchenPlate* kitchenPlate = nullptr;
    game::FoodCanvasScrollView* board = nullptr;
    game::OrderedFoodSaveLoad* tickets = nullptr;
    engine::ScrollView* scroll = nullptr;
    game::Tray* tray = nullptr;
    game::TrayManager* trays = nullptr;
    game::TraySaveLoad* traySave = nullptr;

  private:
    game::Food* Dish(const std::string& name, std::initializer_list<Kind> recipe) {
        auto food = std::make_unique<game::Food>();
        food->name = name;
        food->itemName = name;
        food->activeFromStart = true;
        for (Kind k : recipe) food->ingredients.push_back(I(k));
        dishes.push_back(std::move(food));
        // After the move the local pointer is empty, so the address has to be read back from the
        // vector.
        return dishes.back().get();
    }

    void BuildRegistries() {
        engine::GameObject* gameRoot = engine::CreateObject("SimulationGameComponents");
        auto* gameRegistry = gameRoot->AddComponent<game::SimulationGameComponents>();
        engine::GameObject* bannerObject = engine::CreateObject("Banner", &gameRoot->GetTransform());
        banner = bannerObject->AddComponent<game::NotificationManager>();
        banner->notificationText =
            engine::CreateObject("Text", &bannerObject->GetTransform())->AddComponent<engine::Label>();
        gameRegistry->notificationManager = banner;

        engine::GameObject* sceneRoot = engine::CreateObject("SimulationSceneComponents");
        scene = sceneRoot->AddComponent<game::SimulationSceneComponents>();
        auto holder = [&](const char* name) {
            return engine::CreateObject(name, &sceneRoot->GetTransform());
        };
        // The holders start without their contents. BuildKitchen fills the kitchen and food ones,
        // BuildBoard adds the board and its saver to the food one, and BuildTray sets the player's
        // tray.
        scene->playerComponents = holder("Player")->AddComponent<game::SimulationPlayerComponents>();
        scene->kitchenComponents = holder("Kitchen")->AddComponent<game::KitchenComponents>();
        scene->foodComponents = holder("Food")->AddComponent<game::FoodComponents>();
    }

    void BuildKitchen() {
        foodList = engine::CreateObject("FoodList")->AddComponent<game::FoodList>();
        // FoodList keeps the order of the dishes, so a dish's index here is the number a tray file
        // stores for it.
        for (const auto& dish : dishes) foodList->foods.push_back(dish.get());
        steakPool = MakePool<game::SteakPool>("SteakPool", PlatePrefab(kinds));
        spagettiPool = MakePool<game::SpagettiPool>("SpagettiPool", PlatePrefab(kinds));
        engine::GameObject* passObject = engine::CreateObject("Pass");
        pass = passObject->AddComponent<game::OrderingTablePlateArea>();
        for (int i = 0; i < kPassSlots; ++i)
            pass->platePoints.push_back(engine::CreateObject("PassSlot", &passObject->GetTransform()));
        kitchenPlate = engine::CreateObject("KitchenPlate")->AddComponent<game::KitchenPlate>();

        game::KitchenComponents& kitchen = *scene->kitchenComponents;
        kitchen.steakPool = steakPool;
        kitchen.spagettiPool = spagettiPool;
        kitchen.orderingTablePlateArea = pass;
        kitchen.kitchenPlate = kitchenPlate;
        game::FoodComponents& foods = *scene->foodComponents;
        foods.foodList = foodList;
        // The same pass is registered in both holders, so code that reaches it through either one
        // sees a single list of plates and a single count.
        foods.orderingTablePlateArea = pass;
        foods.foodRecipePool = MakePool<game::FoodRecipePool>("FoodRecipePool", CardPrefab());
        foods.foodIngredientImagePool = MakePool<game::FoodIngredientImagePool>("IconPool", IconPrefab());
    }

    void BuildBoard() {
        engine::GameObject* root = engine::CreateObject("FoodCanvasScrollView");
        engine::RectTransform* strip = engine::ui::CreateUIObject("Strip", &engine::ui::RectOf(*root));
        scroll = strip->GetGameObject().AddComponent<engine::ScrollView>();
        engine::RectTransform* viewport = engine::ui::CreateUIObject("Viewport", strip);
        engine::RectTransform* content = engine::ui::CreateUIObject("Content", viewport);
        scroll->viewport = viewport;
        scroll->content = content;
        engine::RectTransform* buttonRect = engine::ui::CreateUIObject("Button", strip);
        engine::RectTransform* badge = engine::ui::CreateUIObject("Badge", buttonRect);
        board = root->AddComponent<game::FoodCanvasScrollView>();
        // The strip, not the root, is what ui names. The board and its saver sit on the root above
        // it, so switching the strip off leaves both of them active.
        board->ui = &strip->GetGameObject();
        board->viewport = viewport;
        board->scrollRect = scroll;
        board->content = &content->GetGameObject();
        // The badge and its number are one object, the label being a component of the badge, so
        // hiding the badge hides the count with it.
        board->foodCountImage = &badge->GetGameObject();
        board->foodCount = badge->GetGameObject().AddComponent<engine::Label>();
        board->button = buttonRect->GetGameObject().AddComponent<engine::Button>();
        board->buttonText =
            engine::ui::CreateUIObject("Caption", buttonRect)->GetGameObject().AddComponent<engine::Label>();
        board->buttonRect = buttonRect;
        tickets = root->AddComponent<game::OrderedFoodSaveLoad>();
        scene->foodComponents->foodCanvasScrollView = board;
        scene->foodComponents->orderedFoodSaveLoad = tickets;
    }

    void BuildTray() {
        engine::GameObject* hand = engine::CreateObject("Hand");
        engine::GameObject* trayObject = engine::CreateObject("Tray", &hand->GetTransform());
        tray = trayObject->AddComponent<game::Tray>();
        for (int i = 0; i < kSlots; ++i)
            tray->points.push_back(
                engine::CreateObject("Slot" + std::to_string(i), &trayObject->GetTransform()));
        // The manager and the saver sit on the hand, the tray's parent, so switching off the tray
        // object does not switch them off as well.
        trays = hand->AddComponent<game::TrayManager>();
        // This is the only tray, which makes 0 the one valid trayIndex in a saved file.
        trays->trays.push_back(tray);
        trays->currentTray = tray;
        traySave = hand->AddComponent<game::TraySaveLoad>();
        traySave->trayManager = trays;
        scene->playerComponents->tray = trays;
    }
};

}  // namespace tray_test
