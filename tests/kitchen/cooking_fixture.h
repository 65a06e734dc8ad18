// A small kitchen built in code: the registries, one raw pasta area feeding three stewpots, a
// cooked pasta area, tomato sauce (a level object) and parsley (one object a unit), the kitchen
// plate with a spaghetti model of three slots, and a pass of four slots. Dishes in catalogue
// order: pasta with tomato (available), pasta with tomato and parsley (not bought), steak.
// A fixture box stands in for the carried product box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "frame/notification_manager.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/final_food.h"
#include "kitchen/final_food_plate_entry.h"
#include "kitchen/food_ingredient_inside_kitchen_plate.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/kitchen_raw_food_entry.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/pan.h"
#include "kitchen/plate_pools.h"
#include "kitchen/raw_food_area.h"
#include "kitchen/raw_food_entry.h"
#include "kitchen/raw_food_to_pan.h"
#include "kitchen/sauce_area.h"
#include "kitchen/sauce_to_plate.h"
#include "kitchen/stove_button.h"
#include "kitchen/take_final_food_plate.h"
#include "menu/menu_fixture.h"
#include "player/simulation_player.h"
#include "player/target_look_control.h"

namespace cooking_test {

using Kind = game::FoodIngredients::IngredientsList;
using engine::GameObject;
using engine::Ref;

// What the deposit needs of a box: a count of items, a cover, a supply item.
class FixtureBox : public game::RawFoodBox {
  public:
    // Tests load this count by hand and read it back as the number of items sent: starting at 10
    // and ending at 2 means eight left the box.
    int items = 0;
    bool open = true;
    bool rawFood = true;
    // Compared by address in the tests: it points into the same boxes table as the pasta entry's
    // rawFoodData, so aiming it at another element makes the box carry a different supply.
    const game::OrderItemData* data = nullptr;
    int handRefreshes = 0;

    bool IsBoxEmpty() const override { return items == 0; }
    bool CoverIsOpen() const override { return open; }
    bool IsRawFood() const override { return rawFood; }
    const game::OrderItemData* Data() const override { return data; }
    void CloseLastItem() override {}
    // The count stops at zero, so a send from an empty box leaves it at 0 instead of going
    // negative and spoiling the sums the tests do on it.
    void LastItemSend() override {
        if (items > 0) --items;
    }
    // There is no hand to redraw here, so the call is only counted; the deposit test expects one
    // call for each item sent.
    void FindItem() override { ++handRefreshes; }
};

// Base of the cooking tests. SetUp builds a whole kitchen for each test, Run moves its world
// forward, and the Stock helpers fill areas without going through a box or a flight. The raw
// pointers are borrowed: Build fills them in, and the fixture itself never deletes what they point
// to.
class CookingKitchen : public menu_test::MenuTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStackSeconds = 0.3f;  // an item's flight from the hand
    static constexpr float kCookSeconds = 2.0f;   // the stewpots' clip length
    // Smaller than the 10 items the deposit tests put in the box, so the area fills up before the
    // box runs out.
    static constexpr int kRawSlots = 8;
    static constexpr int kCookedSlots = 4;
    static constexpr int kPassSlots = 4;

    // The order matters. The base is set up first, the dishes come next because Build copies them
    // into the food list and hands pastaTomato and steak to the plate, and the hook goes in last,
    // once the kitchen stands.
    void SetUp() override {
        MenuTest::SetUp();
        pastaTomato = &Dish("SpagettiTomato", {Kind::Pasta, Kind::TomatoSauce}, true);
        pastaTomatoParsley = &Dish("SpagettiTomatoParsley", {Kind::Pasta, Kind::TomatoSauce, Kind::Parsley});
        steak = &Dish("Steak", {Kind::Meat}, true);
        Build();
        // The hook is shared by all deposits and holds a pointer to this fixture. It reads the
        // boxInHand flag at each call, so a test can empty the hand halfway through just by
        // clearing the flag.
        game::KitchenRawFoodEntry::boxInHand = [this]() -> game::RawFoodBox* {
            return boxInHand ? &box : nullptr;
        };
    }

    // The hook is cleared before the base tears down; left in place it would outlive this fixture
    // and return the address of a box that is gone.
    void TearDown() override {
        game::KitchenRawFoodEntry::boxInHand = nullptr;
        MenuTest::TearDown();
    }

    void Run(float seconds) {
        // Rounds to the nearest whole frame instead of cutting off: 0.5 s gives 30 frames, and
        // 0.21 s is 12.6 frames, so 13 are run. Tests therefore keep a margin of some frames on
        // either side of a moment they check.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    static engine::Prefab Item(const std::string& name) {
        // The name is captured by value because the prefab is kept by a pool and called long after
        // this function has returned.
        return engine::Prefab{
            name, [name](engine::Transform* parent) { return engine::CreateObject(name, parent); }};
    }

    template <typename P = game::Pool>
    P* MakePool(const std::string& name, engine::Prefab prefab) {
        // The pool sits on an object of its own, named after its content, so "RawPasta" gives
        // "RawPastaPool". P is chosen by the caller where the registry wants a derived pool, as
        // with the finished plates.
        auto* pool = engine::CreateObject(name + "Pool")->AddComponent<P>();
        pool->poolObject = std::move(prefab);
        pool->spawnAtStart = true;
        pool->spawnAtStartCount = 4;
        return pool;
    }

    std::vector<Ref<GameObject>> Slots(const std::string& name, int count, engine::Transform* parent) {
        std::vector<Ref<GameObject>> slots;
        for (int i = 0; i < count; ++i) {
            // Slots are direct children of the parent, numbered from 0 and set 0.1 apart along x,
            // so slot 3 of "Raw" is "Raw3" at x = 0.3. Being direct children is what lets
            // ShownChildren count the filled ones of an area.
            GameObject* slot = engine::CreateObject(name + std::to_string(i), parent);
            slot->GetTransform().SetLocalPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
            slots.push_back(slot);
        }
        return slots;
    }

    // The spaghetti model's slots, child for child: pasta, tomato sauce, parsley.
    static constexpr Kind kModelSlots[] = {Kind::Pasta, Kind::TomatoSauce, Kind::Parsley};

    engine::Prefab FinishedPlate() {
        // Each call builds a fresh tree: the root that can be taken, a model below it, and the
        // model's slots. The slots follow kModelSlots just as those of the kitchen plate's model
        // do, so an index means the same ingredient in both; index 1 is tomato sauce.
        return engine::Prefab{"SpagettiPlate", [](engine::Transform* parent) {
                                  GameObject* root = engine::CreateObject("SpagettiPlate", parent);
                                  root->AddComponent<game::TakeFinalFoodPlate>();
                                  GameObject* copy = engine::CreateObject("Model", &root->GetTransform());
                                  auto* food = copy->AddComponent<game::FinalFood>();
                                  for (Kind k : kModelSlots) {
                                      GameObject* s = engine::CreateObject(
                                          game::FoodIngredients::kKindNames[int(k)], &copy->GetTransform());
                                      food->foodIngredientsInPlate.push_back(
                                          s->AddComponent<game::FoodIngredientInsideKitchenPlate>());
                                  }
                                  return root;
                              }};
    }

    void Build() {
        // The batch stays open until Build returns, because components are added first and get
        // their fields and links afterwards. The steps below also depend on each other: pools come
        // before the areas and pots that use them, pots before the sender that lists them, and the
        // plate before its stations.
        engine::CreationBatch batch;
        GameObject* gameRoot = engine::CreateObject("Game");
        auto* gameRegistry = gameRoot->AddComponent<game::SimulationGameComponents>();
        // Copied from the constant that the deposit test waits on, so the flight time and the
        // test's wait change together.
        gameRegistry->settingStackTimeInSeconds = kStackSeconds;
        gameRegistry->notificationManager = engine::CreateObject("Banner", &gameRoot->GetTransform())
                                                ->AddComponent<game::NotificationManager>();
        GameObject* sceneRoot = engine::CreateObject("Scene");
        scene = sceneRoot->AddComponent<game::SimulationSceneComponents>();
        kitchen = sceneRoot->AddComponent<game::KitchenComponents>();
        scene->kitchenComponents = kitchen;
        auto* foodHolder = sceneRoot->AddComponent<game::FoodComponents>();
        scene->foodComponents = foodHolder;
        auto* list = sceneRoot->AddComponent<game::FoodList>();
        // The list only borrows the dishes; the fixture's foods go on owning them and must outlive
        // the list's use.
        for (const auto& f : foods) list->foods.push_back(f.get());
        foodHolder->foodList = list;

        // The player: only its look matters here (the ray is off; tests aim it by hand).
        auto* playerHolder = sceneRoot->AddComponent<game::SimulationPlayerComponents>();
        scene->playerComponents = playerHolder;
        GameObject* body = engine::CreateObject("Player");
        auto* player = body->AddComponent<game::SimulationPlayer>();
        look = body->AddComponent<game::TargetLookControl>();
        // With the control disabled, the target a test writes into it stays put from frame to
        // frame, which a held deposit relies on.
        look->SetEnabled(false);
        player->rayController = look;
        playerHolder->playerScript = player;
        playerHolder->player = body;

        rawPastaPool = MakePool("RawPasta", Item("RawPasta"));
        cookedPastaPool = MakePool("CookedPasta", Item("CookedPasta"));
        kitchen->spagettiPool = MakePool<game::SpagettiPool>("Spagetti", FinishedPlate());

        // Cooking side.
        GameObject* rawRoot = engine::CreateObject("RawPastaArea");
        rawArea = rawRoot->AddComponent<game::RawFoodArea>();
        rawArea->rawFoods = Slots("Raw", kRawSlots, &rawRoot->GetTransform());
        rawArea->rawFoodPool = rawPastaPool;
        kitchen->rawPastaArea = rawArea;
        GameObject* cookedRoot = engine::CreateObject("CookedPastaArea");
        cookedArea = cookedRoot->AddComponent<game::CookedFoodArea>();
        cookedArea->cookedFoods = Slots("Cooked", kCookedSlots, &cookedRoot->GetTransform());
        kitchen->cookedPastaArea = cookedArea;
        for (int i = 0; i < 3; ++i) {
            GameObject* p = engine::CreateObject("Stewpot" + std::to_string(i + 1));
            auto* pan = p->AddComponent<game::Pan>();
            // All three pots deliver to this one area, so an item on its way from one pot takes
            // room away from the others.
            pan->cookedFoodArea = cookedArea;
            // This length is the cooking time, so a pot started at 0 s is still cooking at 1.9 s
            // and done by 2.1 s.
            pan->cookAnimation.length = kCookSeconds;
            pan->cookedFoodPool = cookedPastaPool;
            pan->foodCooking = engine::CreateObject("Food", &p->GetTransform());
            pan->cookingFood = engine::CreateObject("Simmering", &pan->foodCooking->GetTransform());
            // Starts hidden, since the tests read its active flag as the sign that food is cooking
            // in the pot.
            pan->cookingFood->SetActive(false);
            auto* knob = engine::CreateObject("Knob", &p->GetTransform())->AddComponent<game::StoveButton>();
            // Pot and knob point at each other: a press on the knob has to reach the pot, and the
            // tests reach the knob through the pot.
            knob->pan = pan;
            pan->stoveButton = knob;
            pans.push_back(pan);
        }
        toPan = engine::CreateObject("RawPastaToPan")->AddComponent<game::RawFoodToPan>();
        toPan->rawFoodArea = rawArea;
        // The order of this list is the order in which pots are filled, and it matches the
        // fixture's own pans, so pans[0] is the first to get an item.
        for (game::Pan* pan : pans) toPan->pans.push_back(pan);
        pastaEntry = engine::CreateObject("PastaEntry")->AddComponent<game::RawFoodEntry>();
        pastaEntry->rawFoodArea = rawArea;
        // The same table element goes into box.data below, which is why the fixture's box is
        // accepted by the pasta entry until a test swaps its supply.
        pastaEntry->rawFoodData = &boxes[int(Kind::Pasta)];
        deposit = engine::CreateObject("RawFoodDeposit")->AddComponent<game::KitchenRawFoodEntry>();
        deposit->pastaRawFoodEntry = pastaEntry;
        box.data = &boxes[int(Kind::Pasta)];

        // Preparation side.
        GameObject* plateRoot = engine::CreateObject("KitchenPlate");
        plate = plateRoot->AddComponent<game::KitchenPlate>();
        kitchen->kitchenPlate = plate;
        plate->spagetti = pastaTomato;
        plate->steak = steak;
        GameObject* modelRoot = engine::CreateObject("SpagettiModel", &plateRoot->GetTransform());
        model = modelRoot->AddComponent<game::FinalFood>();
        // The model starts as pasta with tomato but also has a parsley slot, an ingredient that
        // only pastaTomatoParsley lists among the dishes made in SetUp.
        model->food = pastaTomato;
        for (Kind k : kModelSlots) {
            GameObject* s =
                engine::CreateObject(game::FoodIngredients::kKindNames[int(k)], &modelRoot->GetTransform());
            auto* slot = s->AddComponent<game::FoodIngredientInsideKitchenPlate>();
            slot->ingredient = I(k);
            model->foodIngredientsInPlate.push_back(slot);
        }
        plate->finalFoods.push_back(model);

        toPlate = engine::CreateObject("CookedPastaToPlate")->AddComponent<game::CookedFoodToPlate>();
        toPlate->plate = plate;
        toPlate->foodIngredient = I(Kind::Pasta);
        toPlate->cookedFoodArea = cookedArea;
        // The pots draw cooked items from this same pool, so both ends of the cooked area work
        // with one stock of objects.
        toPlate->cookedFoodPool = cookedPastaPool;
        toPlate->finalFood = model;
        // The link runs both ways: the station takes from the area, and the area knows its
        // station.
        cookedArea->cookedFoodToPlate = toPlate;
        plate->cookedFoods.push_back(toPlate);

        GameObject* tomatoRoot = engine::CreateObject("TomatoSauceArea");
        tomato = tomatoRoot->AddComponent<game::SauceArea>();
        tomato->sauceType = game::SauceArea::SauceTypes::TomatoSuce;
        tomato->sauceLimit = 10;
        tomato->extraSauceCount = 2;
        GameObject* level = engine::CreateObject("Level", &tomatoRoot->GetTransform());
        level->GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
        tomato->sauces.push_back(level);
        kitchen->tomatoSauceArea = tomato;
        GameObject* parsleyRoot = engine::CreateObject("ParsleyArea");
        parsley = parsleyRoot->AddComponent<game::SauceArea>();
        parsley->sauceType = game::SauceArea::SauceTypes::Part;
        parsley->sauces = Slots("Parsley", 6, &parsleyRoot->GetTransform());
        kitchen->parsleyArea = parsley;
        // The pairs copy the two area pointers, so both must be assigned before this loop. Tomato
        // comes first, giving plate->sauces the order tomato, parsley, the same as in kModelSlots.
        for (auto [area, kind] : {std::pair{tomato, Kind::TomatoSauce}, std::pair{parsley, Kind::Parsley}}) {
            auto* station =
                engine::CreateObject(std::string(game::FoodIngredients::kKindNames[int(kind)]) + "ToPlate")
                    ->AddComponent<game::SauceToPlate>();
            station->plate = plate;
            station->foodIngredient = I(kind);
            station->sauceArea = area;
            plate->sauces.push_back(station);
        }

        // The pass.
        GameObject* passRoot = engine::CreateObject("Pass");
        pass = passRoot->AddComponent<game::OrderingTablePlateArea>();
        // The vector is a temporary that the loop keeps alive to its end. Each slot gets its entry
        // component before it joins platePoints, so no point on the pass is without one.
        for (const Ref<GameObject>& slot : Slots("Slot", kPassSlots, &passRoot->GetTransform())) {
            slot->AddComponent<game::FinalFoodPlateEntry>();
            pass->platePoints.push_back(slot);
        }
        plate->orderingTablePlateArea = pass;
        kitchen->orderingTablePlateArea = pass;
    }

    // Stock an area as a loader would: `count` items shown.
    void StockRaw(int count) {
        // There is no limit check here: the caller keeps the count within kRawSlots. Items count
        // as landed at once, with nothing left in the air.
        for (int i = 0; i < count; ++i) rawArea->AddRawFood();
    }
    void StockCooked(int count) {
        for (int i = 0; i < count; ++i) cookedArea->AddCookedFood();
    }

    // Warnings the banner showed so far containing `text`.
    int Banners(const std::string& text) const {
        // Counts log entries, so the same warning shown twice counts twice. The text has to follow
        // directly after "Banner: ", which makes the beginning of a message enough to match it.
        int n = 0;
        for (const engine::LogEntry& e : capture->Entries()) {
            if (e.message.find("Banner: " + text) != std::string::npos) ++n;
        }
        return n;
    }

    int ShownChildren(const GameObject& parent) const {
        int n = 0;
        // Looks at direct children only and at each one's own flag, so a hidden parent does not
        // lower the count. After five raw items stocked and three sent, it gives 2.
        for (engine::Transform* c : parent.GetTransform().Children())
            n += c->GetGameObject().ActiveSelf() ? 1 : 0;
        return n;
    }

    game::Food* pastaTomato = nullptr;
    game::Food* pastaTomatoParsley = nullptr;
    game::Food* steak = nullptr;
    game::SimulationSceneComponents* scene = nullptr;
    game::KitchenComponents* kitchen = nullptr;
    game::TargetLookControl* look = nullptr;
    game::Pool* rawPastaPool = nullptr;
    game::Pool* cookedPastaPool = nullptr;
    game::RawFoodArea* rawArea = nullptr;
    game::CookedFoodArea* cookedArea = nullptr;
    // Pots in fill order; Build appends them, so the vector must be empty when it runs.
    std::vector<game::Pan*> pans;
    game::RawFoodToPan* toPan = nullptr;
    game::RawFoodEntry* pastaEntry = nullptr;
    game::KitchenRawFoodEntry* deposit = nullptr;
    game::KitchenPlate* plate = nullptr;
    game::FinalFood* model = nullptr;
    game::CookedFoodToPlate* toPlate = nullptr;
    game::SauceArea* tomato = nullptr;
    game::SauceArea* parsley = nullptr;
    game::OrderingTablePlateArea* pass = nullptr;
    FixtureBox box;
    // When false the hook returns null, as for a player with empty hands.
    bool boxInHand = true;
};

}  // namespace cooking_test
