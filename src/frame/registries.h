// The registries through which every subsystem reaches its collaborators, and their holders.
//
// SimulationGameComponents is game-wide: it is created in the boot scene and kept across the load
// with its children (the game-wide managers live under it). SimulationSceneComponents belongs to the
// game scene. Both register before any other component of their scene runs its creation step.
// Every field is a reference set by the scene author, except rotationActive, playersHandItem and
// playersCurrentBoxInHand (written at run time) and interactableObjectLayer (its default). Fields
// of subsystems that are not built yet stay empty references.
//
// [SECTION] Forward declarations   [SECTION] Holders   [SECTION] Registries
// [SECTION] Typed accessors (how every folder reaches a collaborator)
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "frame/interactable_layer.h"
#include "frame/player_mode.h"
#include "frame/singleton.h"

namespace engine {
class CharacterController;
class Material;
}  // namespace engine

namespace game {

// ---------------------------------------------------------------- [SECTION] Forward declarations
class StarManager;
class TokenManager;
class SimulationMoneyManager;
class NotificationManager;
class EnergyManager;
class SoundManager;
class rvUIManager;
class Settings;
class SimulationPlayer;
class ProductBox;
class CleaningBrush;
class TrayManager;
class ServicePointManager;
class DayStatistics;
class DayNightCycle;
class ObjectPlacer;
class InventoryManager;
class RVSpawner;
class SimulationOnboarding;
class RestaurantManager;
class CustomerComponents;
class Pools;
class WorkerComponents;
class DirtSpawner;
class MoneyValues;
class ExpValues;
class CameraLayerToggle;
class RoadWayPointManager;
class CarSpawner;
class MusicComponents;
class ClickableUIList;
class InteractButton;
class GainMoneyCanvas;
class GainExpCanvas;
class BoxInformationUI;
class TakingFurnitureToInventoryUI;
class DirtCleaningCanvas;
class FinalPlateRemovingUI;
class FinalPlateReadyUI;
class TakingOrderCanvas;
class ProductSettings;
class NewDayEnergyUI;
class RawFoodArea;
class Pan;
class CookedFoodArea;
class SauceArea;
class OvenManager;
class OvenCookEntry;
class OvenPreparetionEntry;
class OvenBell;
class KitchenPlate;
class Pool;
class OrderingTablePlateArea;
class OrderedFoodSaveLoad;
class FoodList;
class FoodCanvasScrollView;
class FoodRecipePool;
class FoodIngredientImagePool;
class OrderManager;
class OrderDeliveryCanvas;
class OrderCartManager;
class OrderComputerManager;
class BoxButtons;
class BoxSaveLoad;
class Menu;

template <typename T>
using Ref = engine::Ref<T>;

// ---------------------------------------------------------------- [SECTION] Holders
class SimulationPlayerComponents : public engine::Component {
  public:
    Ref<engine::GameObject> player;        // the body: placement, pointers and boxes read its pose
    Ref<SimulationPlayer> playerScript;    // its state gates every interaction
    Ref<engine::GameObject> playerCamera;  // the first-person camera
    Ref<engine::CharacterController> characterController;  // off while inside a kitchen side
    Ref<engine::GameObject> playersHandItem;               // the single item shown in the hand (run time)
    Ref<ProductBox> playersCurrentBoxInHand;               // the box carried (run time)
    Ref<CleaningBrush> cleaningBrush;
    Ref<TrayManager> tray;
    Ref<engine::GameObject> controller;  // root of the on-screen movement and look controls

    // The player's side of PlayerMode (frame/player_mode.h), registered by the player at its
    // creation (run time). Null when none registered or its owner is gone.
    void RegisterPlayerMode(engine::Component& owner, PlayerMode& mode);
    PlayerMode* Mode() const { return modeOwner ? mode : nullptr; }

  private:
    Ref<engine::Component> modeOwner;
    PlayerMode* mode = nullptr;
};

class UIComponents : public engine::Component {
  public:
    Ref<ClickableUIList> clickableUIList;
    Ref<InteractButton> interactButton;
    Ref<GainMoneyCanvas> moneyGainingCanvas;
    Ref<GainExpCanvas> expGainingCanvas;
    Ref<BoxInformationUI> boxInformationUI;
    Ref<TakingFurnitureToInventoryUI> takingFurnitureToInventoryUI;
    Ref<DirtCleaningCanvas> dirtCleaningCanvas;
    Ref<FinalPlateRemovingUI> finalPlateRemovingUI;
    Ref<FinalPlateReadyUI> finalPlateReadyUI;
    Ref<TakingOrderCanvas> takingOrderCanvas;
    Ref<ProductSettings> productPriceSettings;
    Ref<NewDayEnergyUI> newDayEnergyUI;
};

class KitchenComponents : public engine::Component {
  public:
    std::shared_ptr<engine::Material> greenStoveButtonMaterial;
    std::shared_ptr<engine::Material> redStoveButtonMaterial;
    Ref<RawFoodArea> rawMeatArea;
    Ref<RawFoodArea> rawPastaArea;
    Ref<Pan> stewpot1;
    Ref<Pan> stewpot2;
    Ref<Pan> stewpot3;
    Ref<Pan> pan1;
    Ref<Pan> pan2;
    Ref<Pan> pan3;
    Ref<CookedFoodArea> cookedMeatArea;
    Ref<CookedFoodArea> cookedPastaArea;
    Ref<SauceArea> parsleyArea;
    Ref<SauceArea> mushroomArea;
    Ref<SauceArea> tomatoSauceArea;
    Ref<OvenManager> ovenManager;
    Ref<OvenCookEntry> ovenCookEntry;
    Ref<OvenPreparetionEntry> ovenPreparetionEntry;
    Ref<OvenBell> bell;
    Ref<KitchenPlate> kitchenPlate;
    Ref<Pool> steakPool;
    Ref<Pool> spagettiPool;
    Ref<OrderingTablePlateArea> orderingTablePlateArea;
};

// The price boards of the dishes.
class MenuComponents : public engine::Component {
  public:
    std::vector<Ref<Menu>> menuList;
    // Lets every price board re-check whether its dish can be cooked (after a dish is bought).
    void CheckAllMenusToOpenPricing();
};

class FoodComponents : public engine::Component {
  public:
    // How an ingredient shows when it lands on the kitchen plate; each slot of a plate model
    // carries one. Stored as numbers: never renumber.
    enum class FoodIngredientActivationTypes : int32_t { None = 0, ScalePunch = 1, Scale0To1 = 2 };

    Ref<OrderedFoodSaveLoad> orderedFoodSaveLoad;
    Ref<FoodList> foodList;
    Ref<FoodCanvasScrollView> foodCanvasScrollView;
    Ref<OrderingTablePlateArea> orderingTablePlateArea;  // the same object as the kitchen holder's
    Ref<MenuComponents> menuComponents;
    Ref<FoodRecipePool> foodRecipePool;
    Ref<FoodIngredientImagePool> foodIngredientImagePool;
};

class OrderComponents : public engine::Component {
  public:
    Ref<OrderManager> orderManager;
    Ref<OrderDeliveryCanvas> orderDeliveryCanvas;
    Ref<OrderCartManager> orderCartManager;
    Ref<OrderComputerManager> orderComputerManager;
};

class SimulationBoxComponents : public engine::Component {
  public:
    // A product box's cover: none (always open), one driven by an animator trigger, or separate
    // scene objects shown while closed. Stored as numbers: never renumber.
    enum class CoverTypes : int32_t { None = 0, Animated = 1, SceneObjects = 2 };

    Ref<BoxButtons> boxButtons;
    Ref<BoxSaveLoad> boxSaveLoad;
};

// ---------------------------------------------------------------- [SECTION] Registries
class SimulationGameComponents : public Singleton<SimulationGameComponents> {
  public:
    float settingStackTimeInSeconds = 0.0f;  // seconds: an item set onto a stack or a slot
    float gettingStackTimeInSeconds = 0.0f;  // seconds: an item taken from a stack into the hand
    Ref<StarManager> starManager;
    Ref<TokenManager> tokenManager;
    Ref<SimulationMoneyManager> moneyManager;
    Ref<NotificationManager> notificationManager;
    Ref<EnergyManager> energyManager;
    Ref<SoundManager> soundManager;
    Ref<game::rvUIManager> rvUIManager;
    Ref<Settings> settings;
    uint8_t interactableObjectLayer = kInteractableObjectLayer;  // the layer the look ray tests

    // Before every other registry and manager: even the scene registry reads the game one.
    int ExecutionPriority() const override { return kRegistryPriority - 2; }
    void OnCreate() override;
};

class SimulationSceneComponents : public Singleton<SimulationSceneComponents> {
  public:
    Ref<SimulationPlayerComponents> playerComponents;
    bool rotationActive = false;  // true while a look swipe is held; stations ignore taps then
    Ref<ServicePointManager> servicePoint;
    Ref<SimulationBoxComponents> boxComponents;
    Ref<DayStatistics> dayStatistics;
    Ref<DayNightCycle> dayNightCycle;
    Ref<UIComponents> uiComponents;
    Ref<OrderComponents> orderComponents;
    Ref<ObjectPlacer> objectPlacer;
    Ref<InventoryManager> inventoryManager;
    Ref<RVSpawner> rvSpawner;
    Ref<SimulationOnboarding> onboarding;
    Ref<FoodComponents> foodComponents;
    Ref<KitchenComponents> kitchenComponents;
    Ref<RestaurantManager> restaurantManager;
    Ref<CustomerComponents> customerComponents;
    Ref<Pools> pools;
    Ref<WorkerComponents> workerComponents;
    Ref<DirtSpawner> dirtSpawner;
    Ref<MoneyValues> moneyValues;
    Ref<ExpValues> expValues;
    Ref<CameraLayerToggle> cameraLayerToggle;
    Ref<RoadWayPointManager> roadWayPointManager;
    Ref<CarSpawner> carSpawner;
    Ref<MusicComponents> musicComponents;

    int ExecutionPriority() const override { return kRegistryPriority - 1; }
};

// ---------------------------------------------------------------- [SECTION] Typed accessors
// One null-safe call to a collaborator the registries point at, from any folder:
//
//     DayNightCycle* cycle = FromScene(&SceneRegistry::dayNightCycle);
//     CleaningBrush* brush = FromScene(&SceneRegistry::playerComponents,
//     &SimulationPlayerComponents::cleaningBrush); NotificationManager* banner =
//     FromGame(&GameRegistry::notificationManager);
//
// Each answers null when the registry has not registered, a holder on the way is missing, or the
// target is gone, so a caller checks one pointer and nothing else. They are templates so that the
// type is completed where the caller includes the collaborator's header: frame/ never needs it.
// A full-screen panel takes the player's control through PlayerMode (frame/player_mode.h).
using SceneRegistry = SimulationSceneComponents;
using GameRegistry = SimulationGameComponents;

template <typename T>
T* FromScene(Ref<T> SimulationSceneComponents::*field) {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    return scene ? (scene->*field).Get() : nullptr;
}

template <typename Holder, typename T>
T* FromScene(Ref<Holder> SimulationSceneComponents::*holder, Ref<T> Holder::*field) {
    const Holder* h = FromScene(holder);
    return h ? (h->*field).Get() : nullptr;
}

template <typename T>
T* FromGame(Ref<T> SimulationGameComponents::*field) {
    const SimulationGameComponents* registry = SimulationGameComponents::Instance();
    return registry ? (registry->*field).Get() : nullptr;
}

// Whether a look swipe is held (stations ignore taps then); false without a scene registry.
inline bool RotationActive() {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    return scene && scene->rotationActive;
}

}  // namespace game
