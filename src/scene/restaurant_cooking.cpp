// The cooking step: the cooking side on the back counter (three stewpots and three pans on the
// stoves with a knob each, the second stove an extension bought with energy, the raw pasta and raw
// meat areas with their deposit points and a starting stock) and the preparation side on the table
// in front of the pass (the cooked pasta and meat areas, the three topping areas, the kitchen plate
// with its spaghetti and steak models), and the pools of flying copies. Runs after the kitchen
// sides' step, so it hands its stations to the kitchen manager's lists and to the registry itself.
//
// [SECTION] Layout   [SECTION] Pieces   [SECTION] Plate models   [SECTION] Cooking side
// [SECTION] Preparation side   [SECTION] Wiring
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/ui/rect_transform.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/buying_new_pan_area.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/final_food.h"
#include "kitchen/food_ingredient_inside_kitchen_plate.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/kitchen_raw_food_entry.h"
#include "kitchen/oven_manager.h"
#include "kitchen/pan.h"
#include "kitchen/raw_food_area.h"
#include "kitchen/raw_food_entry.h"
#include "kitchen/raw_food_to_pan.h"
#include "kitchen/sauce_area.h"
#include "kitchen/sauce_to_plate.h"
#include "kitchen/stove_button.h"
#include "kitchen/tomato_sauce_pouring.h"
#include "menu/food.h"
#include "menu/food_ingredients.h"
#include "menu/food_list.h"
#include "menu/order_item_data.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector2;
using engine::Vector3;
using Kind = FoodIngredients::IngredientsList;
using Activation = FoodComponents::FoodIngredientActivationTypes;
namespace L = layout;
namespace p = palette;

// ---------------------------------------------------------------- [SECTION] Layout
// Metres. The back counter's top and front edge; the preparation table in front of the pass.
constexpr float kTop = L::kKitchenCounterHeight;
constexpr float kCounterFront = L::kBuildingBack - L::kKitchenCounterDepth;
constexpr float kPrepFront = L::kDividerZ + L::kWallThickness + 0.35f;  // the pass side of the table
constexpr float kPrepRowPass = kPrepFront + 0.2f;                       // toppings, plate, bell
constexpr float kPrepRowCook = kPrepFront + 0.52f;                      // cooked food, nearer the cook

// The burners, as the kitchen's stoves place them: front and back row of each stove.
constexpr float kBurnerFront = kCounterFront + 0.2f;
constexpr float kBurnerBack = kCounterFront + 0.52f;
struct PanSpot {
    const char* name;  // its registry name, which bought dishes use
    bool pasta;
    bool onExtension;
    bool activeFromStart;
    Vector3 position;
};
constexpr std::array<PanSpot, 6> kPans = {{
    {"stewpot1", true, false, true, {-6.4f, kTop, kBurnerFront}},
    {"stewpot2", true, false, false, {-6.4f, kTop, kBurnerBack}},
    {"pan1", false, false, false, {-5.6f, kTop, kBurnerFront}},
    {"pan2", false, false, false, {-5.6f, kTop, kBurnerBack}},
    {"stewpot3", true, true, false, {-4.5f, kTop, kBurnerFront}},
    {"pan3", false, true, false, {-3.7f, kTop, kBurnerFront}},
}};
constexpr float kPastaHeap = 0.03f;          // the cooking pasta's centre over the pot's food point (m)
constexpr float kKnobHeight = kTop - 0.16f;  // on the cupboard front under the stove
constexpr float kKnobOffset = 0.12f;         // sideways from its burner's column
constexpr float kPastaCookSeconds = 6.0f;    // the stewpot's clip: pasta's cooking time
constexpr float kMeatCookSeconds = 8.0f;     // the pan's clip: meat's cooking time

// The stove extension: the second stove, sold for energy.
constexpr uint8_t kExtensionEnergy = 5;
constexpr const char* kExtensionKey = "StoveExtension";
constexpr Vector3 kExtensionSign{-4.1f, 0.45f, kCounterFront - 0.03f};  // on the stove's cupboard

// Raw food: eight packs each on a shelf over the back of each stove, where the cooking side's view
// reaches them (the stoves fill the counter top under it).
constexpr float kShelfHeight = 1.22f;
constexpr float kShelfDepth = 0.3f;
constexpr Vector3 kRawPastaPosition{-6.0f, kShelfHeight, L::kBuildingBack - kShelfDepth * 0.5f};
constexpr Vector3 kRawMeatPosition{-4.1f, kShelfHeight, L::kBuildingBack - kShelfDepth * 0.5f};
constexpr int kRawSlots = 8;
constexpr int kStartingRawPasta = 6;
constexpr int kStartingRawMeat = 4;

// Preparation side.
constexpr Vector3 kPlatePosition{-2.7f, kTop, kPrepRowPass};
constexpr Vector3 kCookedPastaPosition{-3.6f, kTop, kPrepRowCook};
constexpr Vector3 kCookedMeatPosition{-1.9f, kTop, kPrepRowCook};
constexpr int kCookedSlots = 6;
constexpr Vector3 kTomatoPosition{-3.9f, kTop, kPrepRowPass};
constexpr Vector3 kParsleyPosition{-3.3f, kTop, kPrepRowPass};
constexpr Vector3 kMushroomPosition{-2.1f, kTop, kPrepRowPass};
constexpr int kToppingUnits = 8;        // parsley and mushrooms: one object a unit
constexpr uint8_t kTomatoLimit = 10;    // the tomato tub's units
constexpr uint8_t kToppingReserve = 2;  // kept free for units returned from the plate
constexpr uint8_t kStartingToppings = 4;

constexpr int kFlyingCopies = 3;  // copies in the air at once; the pools grow when more are

// ---------------------------------------------------------------- [SECTION] Pieces
// A station: on the interactable layer, with a box to tap or look at and an outline.
engine::GameObject* Station(const std::string& name, engine::Transform* parent, Vector3 position,
                            Vector3 volume, Vector3 centre) {
    engine::GameObject* object = Builder::Group(name, parent, position);
    object->SetLayer(kInteractableLayer);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = volume;
    box->center = centre;
    object->AddComponent<engine::Outline>()->SetEnabled(false);
    return object;
}

// The look of one item of food (LOOK: pasta a pale yellow heap of thin cylinders, meat a brown
// slab), as a stack slot, a flying copy or a plate's slot shows it.
void FoodLook(const Builder& b, engine::Transform* t, Kind kind, bool cooked) {
    const Materials& m = b.Mat();
    switch (kind) {
        case Kind::Pasta:
            if (cooked) {
                for (int i = 0; i < 4; ++i) {
                    b.Shape("Strand" + std::to_string(i + 1), t, b.Mesh().cylinder, m.pasta,
                            {0.0f, 0.012f + 0.006f * static_cast<float>(i % 2), 0.0f}, {0.01f, 0.12f, 0.01f},
                            {90.0f, 45.0f * static_cast<float>(i), 0.0f});
                }
            } else {
                // A pack of dry spaghetti: a bundle of straight sticks.
                b.Shape("Bundle", t, b.Mesh().cylinder, m.pasta, {0.0f, 0.02f, 0.0f}, {0.04f, 0.16f, 0.04f},
                        {90.0f, 0.0f, 0.0f});
            }
            break;
        case Kind::Meat:
            b.Shape("Slab", t, b.Mesh().box, cooked ? m.steak : m.runnerRed, {0.0f, 0.015f, 0.0f},
                    {0.12f, 0.03f, 0.08f});
            break;
        case Kind::Parsley:
            for (int i = 0; i < 3; ++i) {
                b.Shape("Fleck" + std::to_string(i + 1), t, b.Mesh().box, m.parsley,
                        {-0.02f + 0.02f * static_cast<float>(i), 0.006f, 0.01f * static_cast<float>(i % 2)},
                        {0.014f, 0.006f, 0.014f});
            }
            break;
        case Kind::Mushroom:
            b.Shape("Cap", t, b.Mesh().sphere, m.leftovers, {0.0f, 0.015f, 0.0f}, {0.04f, 0.025f, 0.04f});
            break;
        case Kind::TomatoSauce:
            b.Shape("Sauce", t, b.Mesh().roundCylinder, m.tomato, {0.0f, 0.006f, 0.0f},
                    {0.08f, 0.012f, 0.08f});
            break;
    }
}

template <typename P>
P* FlyingPool(const std::string& name, engine::Transform* parent, std::shared_ptr<const SceneKit> kit,
              Kind kind, bool cooked) {
    engine::GameObject* object = Builder::Group(name, parent);
    P* pool = object->AddComponent<P>();
    pool->poolObject = engine::Prefab{name + "Copy", [kit, kind, cooked, name](engine::Transform* under) {
                                          engine::GameObject* root =
                                              engine::CreateObject(name + "Copy", under);
                                          FoodLook(Builder(*kit), &root->GetTransform(), kind, cooked);
                                          return root;
                                      }};
    pool->spawnAtStart = true;
    pool->spawnAtStartCount = kFlyingCopies;
    return pool;
}

// "CookedPastaArea" -> "CookedPastaToPlate".
std::string StationName(const std::string& areaName) {
    const std::string suffix = "Area";
    const bool named = areaName.size() > suffix.size() && areaName.ends_with(suffix);
    return (named ? areaName.substr(0, areaName.size() - suffix.size()) : areaName) + "ToPlate";
}

const FoodIngredients* IngredientOfKind(const FoodList* list, Kind kind) {
    if (!list) return nullptr;
    for (const Food* food : list->foods) {
        for (const FoodIngredients* ingredient : food->ingredients) {
            if (ingredient && ingredient->ingredientsList == kind) return ingredient;
        }
    }
    return nullptr;
}

Food* FirstDish(const FoodList* list, bool steak) {
    if (!list) return nullptr;
    for (Food* food : list->foods) {
        if (steak ? food->IsSteak() : food->IsSpagetti()) return food;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Plate models
namespace {
struct ModelSlot {
    Kind kind;
    Activation activation;
};
constexpr std::array<ModelSlot, 4> kSpagettiSlots = {{{Kind::Pasta, Activation::Scale0To1},
                                                      {Kind::TomatoSauce, Activation::Scale0To1},
                                                      {Kind::Parsley, Activation::ScalePunch},
                                                      {Kind::Mushroom, Activation::ScalePunch}}};
constexpr std::array<ModelSlot, 3> kSteakSlots = {{{Kind::Meat, Activation::Scale0To1},
                                                   {Kind::Mushroom, Activation::ScalePunch},
                                                   {Kind::Parsley, Activation::ScalePunch}}};
// Each slot sits a little apart on the plate so toppings read at a glance.
constexpr std::array<Vector3, 4> kSlotOffsets = {
    {{0.0f, 0.02f, 0.0f}, {0.0f, 0.035f, 0.0f}, {0.04f, 0.045f, -0.03f}, {-0.05f, 0.04f, 0.03f}}};
}  // namespace

FinalFood* BuildPlateModel(const Builder& b, PlateModel model, engine::Transform* parent,
                           const FoodList* list) {
    const bool steak = model == PlateModel::Steak;
    engine::GameObject* root = Builder::Group(steak ? "SteakModel" : "SpagettiModel", parent);
    auto* food = root->AddComponent<FinalFood>();
    food->food = FirstDish(list, steak);
    const ModelSlot* slots = steak ? kSteakSlots.data() : kSpagettiSlots.data();
    const size_t count = steak ? kSteakSlots.size() : kSpagettiSlots.size();
    for (size_t i = 0; i < count; ++i) {
        const Kind kind = slots[i].kind;
        engine::GameObject* slot = Builder::Group(FoodIngredients::kKindNames[static_cast<int>(kind)],
                                                  &root->GetTransform(), kSlotOffsets[i]);
        FoodLook(b, &slot->GetTransform(), kind, true);
        auto* ingredient = slot->AddComponent<FoodIngredientInsideKitchenPlate>();
        ingredient->ingredient = IngredientOfKind(list, kind);
        ingredient->activationType = slots[i].activation;
        if (kind == Kind::TomatoSauce) {
            slot->AddComponent<TomatoSaucePouring>()->animator = slot->AddComponent<engine::Animator>();
        }
        food->foodIngredientsInPlate.push_back(ingredient);
        slot->SetActive(false);
    }
    return food;
}

namespace {

// ---------------------------------------------------------------- [SECTION] Cooking side
struct CookingSide {
    std::array<Pan*, 6> pans{};
    RawFoodArea* rawPasta = nullptr;
    RawFoodArea* rawMeat = nullptr;
    std::vector<engine::Ref<engine::Collider>> knobs;
};

Pan* BuildPan(const Builder& b, const PanSpot& spot, engine::Transform* parent) {
    const Materials& m = b.Mat();
    engine::GameObject* object = Builder::Group(spot.name, parent, spot.position);
    engine::Transform* t = &object->GetTransform();
    if (spot.pasta) {
        b.Shape("Pot", t, b.Mesh().cylinder, m.steelDark, {0.0f, 0.09f, 0.0f}, {0.26f, 0.18f, 0.26f});
    } else {
        b.Shape("Pan", t, b.Mesh().roundCylinder, m.steelDark, {0.0f, 0.03f, 0.0f}, {0.3f, 0.05f, 0.3f});
        b.Shape("Handle", t, b.Mesh().box, m.burner, {0.0f, 0.04f, -0.25f}, {0.03f, 0.02f, 0.2f});
    }
    auto* pan = object->AddComponent<Pan>();
    pan->foodCooking = Builder::Group("FoodCooking", t, {0.0f, spot.pasta ? 0.16f : 0.06f, 0.0f});
    // What simmers in the pot (pasta heaped just over the rim, so the cook sees it from the side) or
    // sizzles in the pan (a steak) while it cooks.
    engine::GameObject* cooking =
        spot.pasta ? b.Shape("CookingPasta", &pan->foodCooking->GetTransform(), b.Mesh().cylinder, m.pasta,
                             {0.0f, kPastaHeap, 0.0f}, {0.22f, 0.04f, 0.22f})
                   : b.Shape("CookingSteak", &pan->foodCooking->GetTransform(), b.Mesh().roundCylinder,
                             m.steak, {0.0f, 0.0f, 0.0f}, {0.2f, 0.03f, 0.14f});
    cooking->SetActive(false);
    pan->cookingFood = cooking;
    pan->animator = object->AddComponent<engine::Animator>();
    pan->cookAnimation.length = spot.pasta ? kPastaCookSeconds : kMeatCookSeconds;
    pan->panState = spot.activeFromStart ? Pan::PanStates::Active : Pan::PanStates::Deactive;

    // The progress bar floats over the pan, facing the cook.
    engine::RectTransform* canvas = ui::WorldCanvas(std::string(spot.name) + "Bar", t, {0.0f, 0.35f, 0.0f},
                                                    {0.0f, 0.0f, 0.0f}, {30.0f, 5.0f});
    const ui::Bar bar = ui::MakeBar("Track", "Fill", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 5.0f},
                                    p::kInk, p::kButtonGreen, 0.0f);
    pan->bar = &canvas->GetGameObject();
    pan->fillingImage = bar.fill;
    canvas->GetGameObject().SetActive(false);

    // The knob on the cupboard front, with its light beside it: a front burner's knob sits left of
    // the burner, a back burner's right of it, so the two of one column never overlap.
    const bool backRow = spot.position.z > kBurnerFront;
    const Vector3 knobAt{spot.position.x + (backRow ? kKnobOffset : -kKnobOffset), kKnobHeight,
                         kCounterFront - 0.02f};
    engine::GameObject* knobObject =
        Station(std::string(spot.name) + "Knob", parent, knobAt, {0.1f, 0.1f, 0.06f}, {0.0f, 0.0f, 0.0f});
    b.Shape("Dial", &knobObject->GetTransform(), b.Mesh().cylinder, m.steel, {}, {0.06f, 0.03f, 0.06f},
            {90.0f, 0.0f, 0.0f});
    b.Shape("Pointer", &knobObject->GetTransform(), b.Mesh().box, m.burner, {0.0f, 0.015f, -0.016f},
            {0.008f, 0.03f, 0.004f});
    engine::GameObject* light =
        b.Shape("Light", parent, b.Mesh().sphere, m.burner,
                {spot.position.x + 0.07f, kKnobHeight + 0.03f, kCounterFront - 0.02f}, {0.02f, 0.02f, 0.02f});
    auto* knob = knobObject->AddComponent<StoveButton>();
    knob->pan = pan;
    knob->lightRenderer = light->GetComponent<engine::MeshRenderer>();
    pan->stoveButton = knob;
    if (!spot.activeFromStart) object->SetActive(false);
    return pan;
}

RawFoodArea* BuildRawArea(const Builder& b, const std::string& name, Vector3 position, Kind kind, int stock,
                          Pool* pool, std::vector<Pan*> pans, engine::Transform* parent) {
    engine::GameObject* root = Builder::Group(name + "Area", parent, position);
    engine::Transform* t = &root->GetTransform();
    b.Block("Shelf", t, {-0.36f, -0.03f, -kShelfDepth * 0.5f}, {0.36f, 0.0f, kShelfDepth * 0.5f},
            b.Mat().steel);
    auto* area = root->AddComponent<RawFoodArea>();
    for (int i = 0; i < kRawSlots; ++i) {
        // Two rows of four packs, the front row first.
        const Vector3 at{-0.21f + 0.14f * static_cast<float>(i % 4), 0.0f,
                         -0.1f + 0.2f * static_cast<float>(i / 4)};
        engine::GameObject* slot = Builder::Group("Slot" + std::to_string(i + 1), t, at);
        FoodLook(b, &slot->GetTransform(), kind, false);
        area->rawFoods.push_back(slot);
    }
    area->currentRawFoodCount = static_cast<uint8_t>(stock);
    area->rawFoodPool = pool;

    // Inside the cooking side a tap on the packs sends one to a pot; outside, holding the deposit
    // point with a box empties it here.
    engine::GameObject* toPanObject =
        Station(name + "ToPan", t, {}, {0.66f, 0.2f, 0.3f}, {0.0f, 0.08f, 0.0f});
    auto* toPan = toPanObject->AddComponent<RawFoodToPan>();
    toPan->rawFoodArea = area;
    for (Pan* pan : pans) toPan->pans.push_back(pan);
    toPanObject->SetActive(false);
    engine::GameObject* entryObject =
        Station(name + "Deposit", t, {}, {0.7f, 0.3f, 0.34f}, {0.0f, 0.12f, 0.0f});
    auto* entry = entryObject->AddComponent<RawFoodEntry>();
    entry->rawFoodArea = area;
    // The interact button shows an opened box while the deposit is framed.
    entryObject->AddComponent<KitchenRawFoodEntry>()->actionSprite = engine::Sprite("box-open", p::kInk);
    area->rawFoodEntry = entryObject;
    area->rawFoodToPan = toPanObject;
    return area;
}

// ---------------------------------------------------------------- [SECTION] Preparation side
CookedFoodArea* BuildCookedArea(const Builder& b, const std::string& name, Vector3 position, Kind kind,
                                engine::Transform* parent) {
    engine::GameObject* root = Builder::Group(name, parent, position);
    engine::Transform* t = &root->GetTransform();
    b.Shape("Tray", t, b.Mesh().box, b.Mat().steel, {0.0f, 0.005f, 0.0f}, {0.5f, 0.01f, 0.32f});
    auto* area = root->AddComponent<CookedFoodArea>();
    for (int i = 0; i < kCookedSlots; ++i) {
        const Vector3 at{-0.16f + 0.16f * static_cast<float>(i % 3), 0.01f,
                         -0.07f + 0.14f * static_cast<float>(i / 3)};
        engine::GameObject* slot = Builder::Group("Slot" + std::to_string(i + 1), t, at);
        FoodLook(b, &slot->GetTransform(), kind, true);
        area->cookedFoods.push_back(slot);
    }
    return area;
}

SauceArea* BuildToppingArea(const Builder& b, const std::string& name, Vector3 position, Kind kind,
                            engine::Transform* parent) {
    engine::GameObject* root = Builder::Group(name, parent, position);
    engine::Transform* t = &root->GetTransform();
    b.Shape("Bowl", t, b.Mesh().cylinder, b.Mat().steel, {0.0f, 0.03f, 0.0f}, {0.26f, 0.06f, 0.26f});
    auto* area = root->AddComponent<SauceArea>();
    area->extraSauceCount = kToppingReserve;
    if (kind == Kind::TomatoSauce) {
        area->sauceType = SauceArea::SauceTypes::TomatoSuce;
        area->sauceLimit = kTomatoLimit;
        // The sauce level in its tub: its height scale follows the stock and it rises with it.
        engine::GameObject* level = Builder::Group("Level", t, {0.0f, 0.02f, 0.0f});
        b.Shape("Sauce", &level->GetTransform(), b.Mesh().roundCylinder, b.Mat().tomato, {0.0f, 0.005f, 0.0f},
                {0.22f, 0.01f, 0.22f});
        level->GetTransform().SetLocalScale({1.0f, SauceArea::kEmptyScaleY, 1.0f});
        area->sauces.push_back(level);
    } else {
        area->sauceType = SauceArea::SauceTypes::Part;
        for (int i = 0; i < kToppingUnits; ++i) {
            const Vector3 at{-0.06f + 0.04f * static_cast<float>(i % 4),
                             0.06f + 0.012f * static_cast<float>(i / 4),
                             -0.03f + 0.05f * static_cast<float>((i / 2) % 2)};
            engine::GameObject* unit = Builder::Group("Unit" + std::to_string(i + 1), t, at);
            FoodLook(b, &unit->GetTransform(), kind, true);
            area->sauces.push_back(unit);
        }
    }
    area->sauceJumpPoint = Builder::Group("JumpPoint", t, {0.0f, 0.12f, 0.0f});
    return area;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Wiring
void BuildCooking(RestaurantBuild& build) {
    const Builder b(build.kit);
    auto kit = std::make_shared<const SceneKit>(build.kit);
    engine::Transform* kitchen = &build.kitchen->GetTransform();
    engine::GameObject* cooking = Builder::Group("Cooking", kitchen);
    engine::Transform* c = &cooking->GetTransform();
    const FoodList* list = build.foodList.Get();

    engine::GameObject* pools = Builder::Group("FlyingPools", c);
    engine::Transform* pt = &pools->GetTransform();
    Pool* rawPastaPool = FlyingPool<RawSpagettiPool>("RawSpagettiPool", pt, kit, Kind::Pasta, false);
    Pool* rawMeatPool = FlyingPool<RawMeatPool>("RawMeatPool", pt, kit, Kind::Meat, false);
    Pool* cookedPastaPool = FlyingPool<CookedSpagettiPool>("CookedSpagettiPool", pt, kit, Kind::Pasta, true);
    Pool* cookedMeatPool = FlyingPool<CookedMeatPool>("CookedMeatPool", pt, kit, Kind::Meat, true);

    // ---- the cooking side
    engine::GameObject* stoves = Builder::Group("Stoves", c);
    engine::GameObject* extensionRoot = Builder::Group("StoveExtension", c);
    engine::GameObject* extensionPans = Builder::Group("Pans", &extensionRoot->GetTransform());
    std::array<Pan*, kPans.size()> pans{};
    auto* roster = cooking->AddComponent<PanRoster>();
    for (size_t i = 0; i < kPans.size(); ++i) {
        const PanSpot& spot = kPans[i];
        engine::Transform* parent =
            spot.onExtension ? &extensionPans->GetTransform() : &stoves->GetTransform();
        pans[i] = BuildPan(b, spot, parent);
        pans[i]->cookedFoodPool = spot.pasta ? cookedPastaPool : cookedMeatPool;
        roster->pans.push_back({spot.name, pans[i]});
    }
    // Pans on the extension are in use once bought and their dish is bought: shown under the
    // extension, they wait as Deactive until a dish brings them in.
    auto* extension = extensionRoot->AddComponent<BuyingNewPanArea>();
    extension->energyCount = kExtensionEnergy;
    extension->saveKey = kExtensionKey;
    extension->pansParent = extensionPans;
    for (size_t i = 0; i < kPans.size(); ++i) {
        if (kPans[i].onExtension) extension->pans.push_back(pans[i]);
    }
    engine::RectTransform* sign = ui::WorldCanvas("StoveExtensionSign", &extensionRoot->GetTransform(),
                                                  kExtensionSign, {0.0f, 0.0f, 0.0f}, {110.0f, 46.0f}, 6.0f);
    ui::AddRounded(*sign, p::kCard, 10.0f);
    extension->lockObject = &sign->GetGameObject();
    engine::Button* buy = ui::MakeButton("BuyingNewPanArea.button", sign, {0.5f, 0.5f}, {0.0f, 0.0f},
                                         {72.0f, 26.0f}, p::kButtonGreen, "", "lock");
    extension->button = buy;
    extension->energyLabel =
        ui::TextChild("BuyingNewPanArea.energyLabel", &engine::ui::RectOf(buy->GetGameObject()),
                      std::to_string(kExtensionEnergy), 22.0f, engine::Color::White());
    extensionPans->SetActive(false);

    CookingSide side;
    std::vector<Pan*> pastaPans, meatPans;
    for (size_t i = 0; i < kPans.size(); ++i) (kPans[i].pasta ? pastaPans : meatPans).push_back(pans[i]);
    for (Pan* pan : pans) side.knobs.push_back(pan->StoveButton()->GetComponent<engine::Collider>());
    side.rawPasta = BuildRawArea(b, "RawPasta", kRawPastaPosition, Kind::Pasta, kStartingRawPasta,
                                 rawPastaPool, pastaPans, c);
    side.rawMeat =
        BuildRawArea(b, "RawMeat", kRawMeatPosition, Kind::Meat, kStartingRawMeat, rawMeatPool, meatPans, c);

    // ---- the preparation side
    engine::GameObject* prep = Builder::Group("Preparation", c);
    engine::Transform* pr = &prep->GetTransform();
    engine::GameObject* plateRoot = Builder::Group("KitchenPlate", pr, kPlatePosition);
    b.Shape("Plate", &plateRoot->GetTransform(), b.Mesh().roundCylinder, b.Mat().plate, {0.0f, 0.009f, 0.0f},
            {0.27f, 0.018f, 0.27f});
    auto* plate = plateRoot->AddComponent<KitchenPlate>();
    FinalFood* spagettiModel = BuildPlateModel(b, PlateModel::Spagetti, &plateRoot->GetTransform(), list);
    FinalFood* steakModel = BuildPlateModel(b, PlateModel::Steak, &plateRoot->GetTransform(), list);
    plate->finalFoods = {spagettiModel, steakModel};
    plate->spagetti = spagettiModel->food;
    plate->steak = steakModel->food;

    CookedFoodArea* cookedPasta =
        BuildCookedArea(b, "CookedPastaArea", kCookedPastaPosition, Kind::Pasta, pr);
    CookedFoodArea* cookedMeat = BuildCookedArea(b, "CookedMeatArea", kCookedMeatPosition, Kind::Meat, pr);
    for (size_t i = 0; i < kPans.size(); ++i)
        pans[i]->cookedFoodArea = kPans[i].pasta ? cookedPasta : cookedMeat;
    std::vector<engine::Ref<engine::GameObject>> baseStations, toppingStations;
    struct Base {
        CookedFoodArea* area;
        Kind kind;
        Pool* pool;
        FinalFood* model;
    };
    for (const Base& base : {Base{cookedPasta, Kind::Pasta, cookedPastaPool, spagettiModel},
                             Base{cookedMeat, Kind::Meat, cookedMeatPool, steakModel}}) {
        engine::GameObject* object =
            Station(StationName(base.area->GetGameObject().Name()), &base.area->GetTransform(), {},
                    {0.52f, 0.12f, 0.34f}, {0.0f, 0.05f, 0.0f});
        auto* station = object->AddComponent<CookedFoodToPlate>();
        station->plate = plate;
        station->foodIngredient = IngredientOfKind(list, base.kind);
        station->cookedFoodArea = base.area;
        station->cookedFoodPool = base.pool;
        station->finalFood = base.model;
        base.area->cookedFoodToPlate = station;
        plate->cookedFoods.push_back(station);
        baseStations.push_back(object);
        object->SetActive(false);
    }

    SauceArea* tomato = BuildToppingArea(b, "TomatoSauceArea", kTomatoPosition, Kind::TomatoSauce, pr);
    SauceArea* parsley = BuildToppingArea(b, "ParsleyArea", kParsleyPosition, Kind::Parsley, pr);
    SauceArea* mushroom = BuildToppingArea(b, "MushroomArea", kMushroomPosition, Kind::Mushroom, pr);
    for (auto [area, kind] : {std::pair{tomato, Kind::TomatoSauce}, std::pair{parsley, Kind::Parsley},
                              std::pair{mushroom, Kind::Mushroom}}) {
        engine::GameObject* object = Station(StationName(area->GetGameObject().Name()), &area->GetTransform(),
                                             {}, {0.3f, 0.14f, 0.3f}, {0.0f, 0.06f, 0.0f});
        auto* station = object->AddComponent<SauceToPlate>();
        station->plate = plate;
        station->foodIngredient = IngredientOfKind(list, kind);
        station->sauceArea = area;
        area->sauceToPlate = object;
        plate->sauces.push_back(station);
        toppingStations.push_back(object);
        object->SetActive(false);
    }

    // ---- the registry and the kitchen manager
    SimulationSceneComponents* registry = build.registry.Get();
    KitchenComponents* holder = registry ? registry->kitchenComponents.Get() : nullptr;
    if (!holder) return;
    holder->rawPastaArea = side.rawPasta;
    holder->rawMeatArea = side.rawMeat;
    holder->stewpot1 = pans[0];
    holder->stewpot2 = pans[1];
    holder->pan1 = pans[2];
    holder->pan2 = pans[3];
    holder->stewpot3 = pans[4];
    holder->pan3 = pans[5];
    holder->cookedPastaArea = cookedPasta;
    holder->cookedMeatArea = cookedMeat;
    holder->tomatoSauceArea = tomato;
    holder->parsleyArea = parsley;
    holder->mushroomArea = mushroom;
    holder->kitchenPlate = plate;
    plate->orderingTablePlateArea = holder->orderingTablePlateArea;

    // Each deposit point takes either kind of raw food: the box in hand says which area it fills.
    RawFoodEntry* pastaEntry = side.rawPasta->rawFoodEntry->GetComponent<RawFoodEntry>();
    RawFoodEntry* meatEntry = side.rawMeat->rawFoodEntry->GetComponent<RawFoodEntry>();
    for (RawFoodArea* area : {side.rawPasta, side.rawMeat}) {
        auto* deposit = area->rawFoodEntry->GetComponent<KitchenRawFoodEntry>();
        deposit->pastaRawFoodEntry = pastaEntry;
        deposit->meatRawFoodEntry = meatEntry;
    }
    const FoodIngredients* pastaIngredient = IngredientOfKind(list, Kind::Pasta);
    const FoodIngredients* meatIngredient = IngredientOfKind(list, Kind::Meat);
    pastaEntry->rawFoodData = pastaIngredient ? pastaIngredient->boxRelated : nullptr;
    meatEntry->rawFoodData = meatIngredient ? meatIngredient->boxRelated : nullptr;

    // Fresh kitchen stock; a saved kitchen is restored over it by its loader.
    tomato->currentSauceCount = kStartingToppings;
    parsley->currentSauceCount = kStartingToppings;
    mushroom->currentSauceCount = kStartingToppings;

    if (OvenManager* manager = holder->ovenManager.Get()) {
        manager->foodEntries.push_back(side.rawPasta->rawFoodEntry);
        manager->foodEntries.push_back(side.rawMeat->rawFoodEntry);
        manager->foodCookingInteractables.push_back(side.rawPasta->rawFoodToPan);
        manager->foodCookingInteractables.push_back(side.rawMeat->rawFoodToPan);
        for (const auto& station : baseStations) manager->cookedFoodInteractables.push_back(station);
        for (const auto& station : toppingStations) manager->sauceInteractables.push_back(station);
        for (const auto& knob : side.knobs) manager->stoveButtons.push_back(knob);
    }
}

}  // namespace game::scene
