// The last step: the scene registry and its holders, the scene's managers, and every reference
// between them and what the earlier steps made. Fields whose subsystem is not built yet (the star
// levels, energy, customers, the kitchen's stations, supplies, furnishing, staff, onboarding,
// offers, traffic) stay empty until their components exist.
//
// [SECTION] Registry and holders   [SECTION] Managers   [SECTION] Cross links
#include <string>

#include "economy/day_night_cycle.h"
#include "economy/day_statistics.h"
#include "economy/gain_canvas.h"
#include "economy/money_values.h"
#include "economy/new_day_energy_ui.h"
#include "economy/star_level.h"
#include "engine/audio/synth.h"
#include "frame/music_components.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "frame/settings.h"
#include "kitchen/plate_pools.h"
#include "menu/food_list.h"
#include "player/camera_layer_toggle.h"
#include "player/clickable_ui_list.h"
#include "player/clickable_uis.h"
#include "player/interact_button.h"
#include "player/simulation_player.h"
#include "scene/boot_scene.h"
#include "scene/day_light.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "upkeep/dirt.h"
#include "upkeep/dirt_cleaning_canvas.h"
#include "upkeep/dirt_spawner.h"
#include "upkeep/take_open_close_board.h"

namespace game::scene {

namespace {

namespace p = palette;

// The day: 9 AM to 10 PM over the clock's 120 s, darkening from 5 PM.
constexpr uint8_t kStartHour = 9;
constexpr uint8_t kEndHour = 22;
constexpr uint8_t kDarkeningStartHour = 17;
constexpr float kEveningSunIntensity = 0.35f;
constexpr uint8_t kReadyDishExp = 2;  // ExpValues.expToEarn_ReadyFood: points a dish sent to the pass
constexpr float kDirtPay = 2.0f;      // MoneyValues.moneyToEarn_Dirt, dollars a stain
constexpr float kBuyRestaurantPrice =
    -100.0f;  // MoneyValues.moneyToPay_BuyRestaurant: the onboarding's purchase
constexpr float kCleaningSecondsPerUpgrade = 0.25f;  // DirtCleaningCanvas.speedDecreaseValuePerUpgrade
constexpr float kAmbientVolume = 0.35f;
constexpr float kEntranceBellVolume = 0.8f;

template <typename T>
T* Holder(const std::string& name, engine::Transform* parent) {
    return engine::CreateObject(name, parent)->AddComponent<T>();
}

engine::Label* KeptLabel(std::string_view path) {
    engine::GameObject* object = FindKept(path);
    return object ? object->GetComponent<engine::Label>() : nullptr;
}

// ---------------------------------------------------------------- [SECTION] Registry and holders
void BuildPlayerHolder(RestaurantBuild& build, SimulationPlayerComponents& holder) {
    holder.player = build.player;
    holder.playerScript = build.simulationPlayer;
    holder.playerCamera = build.playerCamera;
    holder.characterController = build.characterController;
    holder.cleaningBrush = build.cleaningBrush;
    holder.controller = build.controls;
}

void BuildUIHolder(RestaurantBuild& build, UIComponents& holder, ClickableUIList& list) {
    holder.clickableUIList = &list;
    holder.interactButton = build.interactButton;
    holder.moneyGainingCanvas = build.moneyGain;
    holder.expGainingCanvas = build.expGain;
    holder.dirtCleaningCanvas = build.dirtCleaningCanvas;
    holder.newDayEnergyUI = build.newDayEnergyUI;
}

void BuildKitchenHolder(RestaurantBuild& build, KitchenComponents& holder) {
    holder.greenStoveButtonMaterial = engine::Material::Create(p::kStoveButtonGreen);
    holder.redStoveButtonMaterial = engine::Material::Create(p::kStoveButtonRed);
    holder.steakPool = build.steakPool.Get();
    holder.spagettiPool = build.spagettiPool.Get();
}

void BuildFoodHolder(RestaurantBuild& build, FoodComponents& holder) {
    holder.menuComponents = Holder<MenuComponents>("MenuComponents", &holder.GetTransform());
    holder.foodRecipePool = build.foodRecipePool;
    holder.foodIngredientImagePool = build.foodIngredientImagePool;
    holder.foodList = build.foodList;
}

// ---------------------------------------------------------------- [SECTION] Managers
DayNightCycle* BuildDayNightCycle(RestaurantBuild& build, engine::Transform* managers) {
    DayNightCycle* cycle = Holder<DayNightCycle>("DayNightCycle", managers);
    cycle->startHour = kStartHour;
    cycle->endHour = kEndHour;
    cycle->darkeningStartHour = kDarkeningStartHour;
    cycle->eveningIntensity = kEveningSunIntensity;
    cycle->skyboxMaterial = engine::RenderSettings::skybox;
    cycle->buildingAMaterial = build.kit.materials.buildingA;
    cycle->buildingBMaterial = build.kit.materials.buildingB;
    cycle->sunLight = build.sun;
    cycle->endButton = build.endButton;
    cycle->dayChangerScreen = build.curtain;
    cycle->dayText = KeptLabel(kKeptDayText);
    cycle->timeText = KeptLabel(kKeptTimeText);
    cycle->endDayHand = build.endDayHand;
    return cycle;
}

// The outdoors at every hour: ambient, the houses' tint, the street lamps and lit windows.
void BuildDayLight(RestaurantBuild& build, engine::Transform* managers, engine::Ref<DayNightCycle> cycle) {
    const Materials& mat = build.kit.materials;
    DayLight* light = Holder<DayLight>("DayLight", managers);
    light->cycle = cycle;
    light->facade = mat.buildingA;
    light->dayAmbient = palette::kAmbient;
    light->nightAmbient = palette::kNightAmbient;
    for (const MaterialPtr& house :
         {mat.buildingB, mat.houseOchre, mat.houseSalmon, mat.houseYellow, mat.houseSage})
        light->tinted.push_back({house, house->color, house->emission});
    for (const MaterialPtr& piece : {mat.roofTile, mat.shutter, mat.darkWindow, mat.litWindow})
        light->tinted.push_back({piece, piece->color, piece->emission});
    light->glowing.push_back({mat.streetGlow, palette::kLampGlow});
    light->glowing.push_back({mat.litWindow, palette::kWindowLight});
    for (const auto& lamp : build.streetLamps) light->lamps.push_back({lamp, palette::kStreetLampNight});
}

MusicComponents* BuildMusic(engine::Transform* managers) {
    MusicComponents* music = Holder<MusicComponents>("MusicComponents", managers);
    engine::GameObject* ambientObject = engine::CreateObject("AmbientSource", &music->GetTransform());
    engine::AudioSource* ambient = ambientObject->AddComponent<engine::AudioSource>();
    ambient->clip = engine::Synth::Clip("ambience");
    ambient->loop = true;
    // Always playing, as the scene's music does; Settings turns its volume down while music is off.
    ambient->playOnEnable = true;
    ambient->volume = kAmbientVolume;
    engine::GameObject* bellObject = engine::CreateObject("EntranceDoorBell", &music->GetTransform());
    engine::AudioSource* bell = bellObject->AddComponent<engine::AudioSource>();
    bell->clip = engine::Synth::Clip("doorBell");
    bell->volume = kEntranceBellVolume;
    music->ambientSource = ambient;
    music->entranceDoorBellAudioSource = bell;
    return music;
}

DirtSpawner* BuildDirtSpawner(RestaurantBuild& build, engine::Transform* managers) {
    DirtSpawner* spawner = Holder<DirtSpawner>("DirtSpawner", managers);
    spawner->dirts = build.stains;
    spawner->points = build.dirtPoints;
    if (DirtCleaningCanvas* canvas = build.dirtCleaningCanvas.Get()) {
        canvas->cleaingVFXs = build.cleaningEffects;
        canvas->speedDecreaseValuePerUpgrade = kCleaningSecondsPerUpgrade;
    }
    return spawner;
}

}  // namespace

void BuildManagers(RestaurantBuild& build) {
    // ---- the registry and its holders, each on a child named after its class
    engine::GameObject* registryObject = Builder::Group("SimulationSceneComponents", nullptr);
    engine::Transform* r = &registryObject->GetTransform();
    SimulationSceneComponents* registry = registryObject->AddComponent<SimulationSceneComponents>();
    build.registry = registry;
    auto* player = Holder<SimulationPlayerComponents>("SimulationPlayerComponents", r);
    auto* ui = Holder<UIComponents>("UIComponents", r);
    auto* kitchen = Holder<KitchenComponents>("KitchenComponents", r);
    auto* food = Holder<FoodComponents>("FoodComponents", r);
    auto* orders = Holder<OrderComponents>("OrderComponents", r);
    auto* boxes = Holder<SimulationBoxComponents>("SimulationBoxComponents", r);
    registry->playerComponents = player;
    registry->uiComponents = ui;
    registry->kitchenComponents = kitchen;
    registry->foodComponents = food;
    registry->orderComponents = orders;
    registry->boxComponents = boxes;

    // ---- the managers
    engine::Transform* m = &build.managers->GetTransform();
    ClickableUIList* list = Holder<ClickableUIList>("ClickableUIList", m);
    list->clickableUIs = build.clickableGroups;
    // Its list of scene-bound buttons (a box's buttons, world-space buttons) fills as they arrive.
    Holder<ClickableUIs>("ClickableUIs", m);
    BuildPlayerHolder(build, *player);
    BuildUIHolder(build, *ui, *list);
    BuildKitchenHolder(build, *kitchen);
    BuildFoodHolder(build, *food);

    registry->dayNightCycle = BuildDayNightCycle(build, m);
    BuildDayLight(build, m, registry->dayNightCycle);
    registry->dayStatistics = build.dayStatistics;
    if (DayStatistics* statistics = build.dayStatistics.Get())
        statistics->dayNightCycle = registry->dayNightCycle;
    registry->musicComponents = BuildMusic(m);
    registry->dirtSpawner = BuildDirtSpawner(build, m);
    MoneyValues* values = Holder<MoneyValues>("MoneyValues", m);
    values->moneyToEarn_Dirt = kDirtPay;
    values->moneyToPay_BuyRestaurant = kBuyRestaurantPrice;
    registry->moneyValues = values;
    ExpValues* expValues = Holder<ExpValues>("ExpValues", m);
    expValues->expToEarn_ReadyFood = kReadyDishExp;
    registry->expValues = expValues;
    CameraLayerToggle* layers = Holder<CameraLayerToggle>("CameraLayerToggle", m);
    layers->mainCamera = build.camera;
    registry->cameraLayerToggle = layers;
    registry->pools = build.pools;

    // ---- cross links
    if (TakeOpenCloseBoard* board = build.tutorialBoard.Get()) board->stackPoint = build.carryPoint;
    // Settings lives in the game scene (its creation step reads the scene's music and joystick
    // overlay); the game-wide registry points at it for as long as the game scene lives.
    if (SimulationGameComponents* game = SimulationGameComponents::Instance())
        game->settings = build.settings;
}

}  // namespace game::scene
