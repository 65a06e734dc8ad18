// RestaurantBuild: what the restaurant's build steps hand on to one another. One load of the game
// scene runs one step a frame (engine::SceneBuildSteps); a step that makes something a later step
// wires keeps it here. The last step (managers) connects the registries, the holders and the
// managers to everything the earlier steps made.
//
// Steps, in order: past the onboarding (a stand-in until it exists), environment, street, shell,
// entrance, dining room, kitchen, worker room, inner doors, dirt, player, controls, panels, pools,
// menu, managers, tables, customers, kitchen sides and pass, cooking (it fills the sides' station
// lists), counter, staff.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "scene/scene_kit.h"

namespace game {
class CleaningBrush;
class DayStatistics;
class DemoBell;
class DemoLamp;
class DirtCleaningCanvas;
class DirtyPlatePool;
class FoodIngredientImagePool;
class FinalFood;
class FoodList;
class FoodRecipePool;
class GainExpCanvas;
class GainMoneyCanvas;
class InteractButton;
class MoveInput;
class MovementController;
class NewDayEnergyUI;
class OpenCloseBoard;
class OrderItemData;
class Pools;
class RestaurantManager;
class SimulationSceneComponents;
class RestaurantDoor;
class Settings;
class SimulationMovement;
class SimulationPlayer;
class SimulationPlayerController;
class SimulationRotation;
class SpagettiPool;
class SteakPool;
class TakeOpenCloseBoard;
class HangOpenCloseBoard;
class InventoryItemDatas;
class InventoryManager;
class TargetLookControl;
}  // namespace game

namespace game::scene {

template <typename T>
using Ref = engine::Ref<T>;

struct RestaurantBuild {
    SceneKit kit = SceneKit::Make();

    // ---- roots and rooms
    Ref<engine::GameObject> restaurant, street, interfaceRoot, managers;
    Ref<engine::GameObject> diningRoom, kitchen, workerRoom, entrance;
    Ref<engine::Light> sun;
    std::vector<Ref<engine::Light>> streetLamps;  // off by day (DayLight)

    // ---- stations and doors
    Ref<RestaurantDoor> restaurantDoor;
    Ref<OpenCloseBoard> sign;
    Ref<TakeOpenCloseBoard> tutorialBoard;
    Ref<HangOpenCloseBoard> boardHook;
    Ref<DemoBell> demoBell;
    Ref<DemoLamp> demoLamp;
    std::vector<Ref<engine::GameObject>> stains;
    std::vector<Ref<engine::GameObject>> dirtPoints;
    std::vector<Ref<engine::GameObject>> cleaningEffects;

    // ---- the player
    Ref<engine::GameObject> player, playerCamera, carryPoint, placementPoint;
    Ref<engine::Camera> camera;
    Ref<engine::CharacterController> characterController;
    Ref<MoveInput> moveInput;
    Ref<MovementController> movement;
    Ref<SimulationPlayer> simulationPlayer;
    Ref<TargetLookControl> lookControl;
    Ref<SimulationPlayerController> playerController;
    Ref<CleaningBrush> cleaningBrush;

    // ---- on-screen controls and buttons
    Ref<engine::GameObject> controls;  // root of the movement and look panels
    Ref<SimulationMovement> joystick;
    Ref<SimulationRotation> rotation;
    Ref<engine::CanvasGroup> joystickOverlay;
    Ref<InteractButton> interactButton;
    std::vector<Ref<engine::CanvasGroup>> clickableGroups;
    Ref<engine::GameObject> hud;  // the game scene's button canvas
    Ref<engine::Button> settingsButton;
    Ref<engine::Button> endButton;
    Ref<engine::GameObject> endDayHand;
    Ref<DirtCleaningCanvas> dirtCleaningCanvas;
    Ref<GainMoneyCanvas> moneyGain;
    Ref<GainExpCanvas> expGain;

    // ---- panels
    Ref<Settings> settings;
    Ref<DayStatistics> dayStatistics;
    Ref<NewDayEnergyUI> newDayEnergyUI;
    Ref<engine::Image> curtain;

    // ---- pools
    Ref<Pools> pools;  // the holder the scene registry reaches
    Ref<DirtyPlatePool> dirtyPlatePool;
    Ref<SteakPool> steakPool;
    Ref<SpagettiPool> spagettiPool;
    Ref<FoodRecipePool> foodRecipePool;
    Ref<FoodIngredientImagePool> foodIngredientImagePool;

    // ---- the menu (restaurant_menu.cpp)
    Ref<FoodList> foodList;

    // ---- the kitchen sides: the preparation table's top centre, in front of the pass (kitchen)
    Ref<engine::GameObject> preparationTableTop;

    // ---- the registry (managers) and the dining room's seating (tables, then customers)
    Ref<SimulationSceneComponents> registry;
    Ref<RestaurantManager> restaurantManager;

    // ---- the inventory (restaurant_inventory.cpp, after the managers): the furniture's step
    // registers the kinds of furniture in its registry
    Ref<InventoryManager> inventoryManager;
    Ref<InventoryItemDatas> inventoryItemDatas;
};

// The steps (restaurant_*.cpp).
void BuildEnvironment(RestaurantBuild& build);
void BuildStreet(RestaurantBuild& build);
void BuildShell(RestaurantBuild& build);
void BuildEntrance(RestaurantBuild& build);
void BuildDiningRoom(RestaurantBuild& build);
void BuildKitchen(RestaurantBuild& build);
void BuildWorkerRoom(RestaurantBuild& build);
void BuildInnerDoors(RestaurantBuild& build);
void BuildDirt(RestaurantBuild& build);
void BuildPlayer(RestaurantBuild& build);
void BuildControls(RestaurantBuild& build);
void BuildPanels(RestaurantBuild& build);
void BuildPools(RestaurantBuild& build);
void BuildMenu(RestaurantBuild& build);
void BuildManagers(RestaurantBuild& build);
void BuildPlacement(RestaurantBuild& build);  // after the managers: it registers the placer
void BuildTables(RestaurantBuild& build);
void BuildCustomers(RestaurantBuild& build);
void BuildTrayAndTickets(RestaurantBuild& build);  // after the managers (restaurant_tray.cpp)
void BuildCooking(RestaurantBuild& build);

// The two plate models: a FinalFood whose children are its hidden ingredient slots, in slot order,
// and whose dish is the catalogue's first dish of that base. The kitchen plate holds one of each;
// every finished plate carries a copy as its first child, laid out child for child the same.
enum class PlateModel { Spagetti, Steak };
FinalFood* BuildPlateModel(const Builder& b, PlateModel model, engine::Transform* parent,
                           const FoodList* list);
void BuildPass(RestaurantBuild& build);
void BuildCounter(RestaurantBuild& build);
void BuildSupplies(RestaurantBuild& build);  // restaurant_supplies.cpp, after the managers
void BuildStaff(RestaurantBuild& build);
void BuildBoxes(RestaurantBuild& build);  // restaurant_boxes.cpp, after the kitchen sides and the staff
// The box template of one supply item, by its asset name (restaurant_boxes.cpp; the supplies step
// hands them to the delivery queue).
engine::Prefab BoxTemplate(std::shared_ptr<const SceneKit> kit, const std::string& asset,
                           const OrderItemData* item);
void BuildBoxUI(RestaurantBuild& build);      // restaurant_box_ui.cpp, after the controls and the managers
void BuildInventory(RestaurantBuild& build);  // restaurant_inventory.cpp, after the managers
void BuildFurniture(RestaurantBuild& build);  // restaurant_furniture.cpp, after the tables
void BuildShopPacks(RestaurantBuild& build);  // restaurant_shop.cpp, after the staff

}  // namespace game::scene
