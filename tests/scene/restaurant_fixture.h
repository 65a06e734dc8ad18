// RestaurantTest: the restaurant built by the scene's own build steps, for the tests of every
// folder whose behaviour crosses the player, the day, the sign and the dirt. Launch() builds the
// boot scene's game-wide managers and then the restaurant at once (no loading bar), on the data as
// it is: keys written before it are what the store holds at launch. The fields point at the
// scene's own objects, so a test sees the values and wiring the game ships with.
//
// [SECTION] Launching   [SECTION] The scene's objects   [SECTION] Acting as the player
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "economy/day_night_cycle.h"
#include "economy/day_statistics.h"
#include "economy/money_values.h"
#include "economy/new_day_energy_ui.h"
#include "economy/simulation_money_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_test_driver.h"
#include "frame/interactable_layer.h"
#include "frame/music_components.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "player/clickable_ui_list.h"
#include "player/movement_controller.h"
#include "player/simulation_player.h"
#include "player/simulation_player_controller.h"
#include "player/simulation_rotation.h"
#include "player/target_look_control.h"
#include "scene/scenes.h"
#include "storage/temp_dir.h"
#include "upkeep/cleaning_brush.h"
#include "upkeep/dirt.h"
#include "upkeep/dirt_cleaning_canvas.h"
#include "upkeep/dirt_spawner.h"
#include "upkeep/open_close_board.h"
#include "upkeep/restaurant_door.h"

namespace restaurant_test {

using namespace engine;
using namespace game;

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kStationLayer = kInteractableObjectLayer;
inline constexpr uint64_t kSeed = 424242;
inline constexpr float kStandOff = 1.5f;  // metres the player stands from what it faces

class RestaurantTest : public ::testing::Test {
  protected:
    // ---------------------------------------------------------------- [SECTION] Launching
    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(kSeed);
        Screen::SetSize(1280, 720);
        RenderSettings::Reset();
        DataDirectory::SetPathForTests(dir.path);
        Prefs::Open(dir.File("prefs.json"));
        services = TestServices::Install();
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        Prefs::Close();
        Services::Reset();
        RenderSettings::Reset();
    }

    // Builds the boot scene's kept managers, then the restaurant, and runs the first frame.
    void Launch() {
        world = std::make_unique<World>();
        driver = std::make_unique<UITestDriver>(*world);
        RegisterScenes(*world);
        world->LoadScene(kBootSceneIndex);
        // One frame for the boot scene's components to wake before the restaurant replaces it (the
        // loading bar's 5 s never run).
        world->Step(kFrame);
        world->LoadScene(kGameSceneIndex);
        world->Step(kFrame);
        FindTheScenesObjects();
    }
    // The app quits and starts again on the same data.
    void Relaunch() {
        world->SendAppQuit();
        driver.reset();
        world.reset();
        ASSERT_TRUE(Prefs::Close());
        Prefs::Open(dir.File("prefs.json"));
        Launch();
    }
    // Drops the world without quitting it (a launch that is left behind).
    void Drop() {
        driver.reset();
        world.reset();
    }

    // ---------------------------------------------------------------- [SECTION] The scene's objects
    void FindTheScenesObjects() {
        gameRegistry = SimulationGameComponents::Instance();
        scene = SimulationSceneComponents::Instance();
        ASSERT_NE(gameRegistry, nullptr);
        ASSERT_NE(scene, nullptr);
        playerComponents = scene->playerComponents.Get();
        ASSERT_NE(playerComponents, nullptr) << "the scene has no playerComponents";
        uiComponents = scene->uiComponents.Get();
        ASSERT_NE(uiComponents, nullptr) << "the scene has no uiComponents";
        banner = gameRegistry->notificationManager.Get();
        money = gameRegistry->moneyManager.Get();
        ASSERT_NE(money, nullptr) << "the scene has no money";

        player = playerComponents->playerScript.Get();
        ASSERT_NE(player, nullptr) << "the scene has no player";
        movement = player->movementController.Get();
        look = player->rayController.Get();
        controller = world->FindComponent<SimulationPlayerController>(true);
        rotation = world->FindComponent<SimulationRotation>(true);
        ASSERT_TRUE(movement && look && controller && rotation) << "the player's parts";
        eye = playerComponents->playerCamera.Get();
        brush = playerComponents->cleaningBrush.Get();
        brushAnimator = brush ? brush->animator.Get() : nullptr;
        ClickableUIList* list = uiComponents->clickableUIList.Get();
        onScreenButtons = list && !list->clickableUIs.empty() ? list->clickableUIs.front().Get() : nullptr;

        cycle = scene->dayNightCycle.Get();
        ASSERT_NE(cycle, nullptr) << "the scene has no cycle";
        curtain = cycle->dayChangerScreen.Get();
        endButton = cycle->endButton.Get();
        endDayHand = cycle->endDayHand.Get();
        dayLabel = cycle->dayText.Get();
        clockLabel = cycle->timeText.Get();
        sun = cycle->sunLight.Get();
        sky = cycle->skyboxMaterial;
        buildingA = cycle->buildingAMaterial;
        buildingB = cycle->buildingBMaterial;
        statisticsComponent = scene->dayStatistics.Get();
        ASSERT_NE(statisticsComponent, nullptr) << "the scene has no statisticsComponent";
        statisticsPanel = statisticsComponent->ui.Get();
        statisticsBackground = statisticsComponent->uiBackground.Get();
        statDay = statisticsComponent->dayText.Get();
        income = statisticsComponent->incomeText.Get();
        cost = statisticsComponent->costText.Get();
        profit = statisticsComponent->profitText.Get();
        customers = statisticsComponent->totalCustomerText.Get();
        newDayButton = statisticsComponent->newDayButton.Get();
        reward = uiComponents->newDayEnergyUI.Get();
        ASSERT_NE(reward, nullptr) << "the scene has no reward";
        rewardPanel = reward->ui.Get();
        rewardButton = reward->button.Get();
        rewardDay = reward->dayText.Get();
        rewardEnergy = reward->energyText.Get();

        sign = world->FindComponent<OpenCloseBoard>(true);
        ASSERT_NE(sign, nullptr) << "the scene has no sign";
        door = sign->restaurantDoor.Get();
        ASSERT_NE(door, nullptr) << "the scene has no door";
        ASSERT_TRUE(uiComponents->clickableUIList && statisticsComponent->ui && reward->ui);
        doorAnimator = door->animator.Get();
        bell = door->audioSource.Get();
        music = scene->musicComponents.Get();

        spawner = scene->dirtSpawner.Get();
        ASSERT_NE(spawner, nullptr) << "the scene has no spawner";
        fillBar = uiComponents->dirtCleaningCanvas.Get();
        ASSERT_NE(fillBar, nullptr) << "the scene has no fillBar";
        fillPanel = fillBar->ui.Get();
        fillImage = fillBar->fillingImage.Get();
        stains.clear();
        for (const auto& stain : spawner->dirts) {
            if (stain) stains.push_back(stain->GetComponent<Dirt>());
        }
        ASSERT_FALSE(stains.empty()) << "the scene has no stains";
        const MoneyValues* values = scene->moneyValues.Get();
        dirtReward = values ? values->moneyToEarn_Dirt : 0.0f;
        startingMoney = money->startingMoney;
    }

    // ---------------------------------------------------------------- [SECTION] Acting as the player
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Step(kFrame);
    }
    Transform& Body() const { return playerComponents->player->GetTransform(); }

    // Puts the player's feet at `feet` facing `yawDegrees`, as a code move does: the capsule leaves
    // the world while the body is placed.
    void Teleport(Vector3 feet, float yawDegrees) {
        CharacterController* capsule = playerComponents->characterController.Get();
        if (capsule) capsule->SetEnabled(false);
        Body().SetPosition(feet);
        if (capsule) capsule->SetEnabled(true);
        Physics::SyncTransforms();
        rotation->SetLook(0.0f, yawDegrees);
        movement->ResetZero();
    }
    // Turns the view so the centre ray points at `point`; the look ray frames what it hits on the
    // next frame.
    void LookAt(Vector3 point) { rotation->LookAtPoint(point, eye->GetTransform()); }
    // Stands the player on the floor kStandOff from `point`, on the side it stands now, looking at it.
    void Face(Vector3 point) {
        Vector3 away = Body().Position() - point;
        away.y = 0.0f;
        away = away.Normalized();
        if (away == Vector3{}) away = {0.0f, 0.0f, 1.0f};
        const Vector3 feet{point.x + away.x * kStandOff, Body().Position().y, point.z + away.z * kStandOff};
        Teleport(feet, std::atan2(-away.x, -away.z) * math::kRad2Deg);
        LookAt(point);
    }
    void LookAway() { LookAt(eye->GetTransform().Position() + Vector3{0.0f, 10.0f, 0.01f}); }
    // Interact button down and up, as the on-screen button does.
    void Press() { controller->OnClickInteractButton(); }
    void Release() { controller->OnUpInteractButton(); }

    // The sign's state at a day's start: usable, as the day-started event leaves it.
    void MakeSignUsable() { sign->Activate(); }
    // Flips the sign as the player does (faced, looked at, pressed).
    void OpenSign() {
        Face(sign->GetTransform().Position());
        Frames(2);
        Press();
        Release();
    }
    std::vector<Dirt*> ActiveStains() const {
        std::vector<Dirt*> out;
        for (const auto& d : spawner->activeDirts) {
            if (d) out.push_back(d->GetComponent<Dirt>());
        }
        return out;
    }
    const std::vector<std::string>& Haptics() const { return services.haptics->Played(); }

    storage_test::TempDir dir;
    TestServices services;
    std::unique_ptr<World> world;
    std::unique_ptr<UITestDriver> driver;

    SimulationGameComponents* gameRegistry = nullptr;
    SimulationSceneComponents* scene = nullptr;
    SimulationPlayerComponents* playerComponents = nullptr;
    UIComponents* uiComponents = nullptr;
    NotificationManager* banner = nullptr;
    SimulationMoneyManager* money = nullptr;
    SimulationPlayer* player = nullptr;
    MovementController* movement = nullptr;
    TargetLookControl* look = nullptr;
    SimulationPlayerController* controller = nullptr;
    SimulationRotation* rotation = nullptr;
    GameObject* eye = nullptr;
    CleaningBrush* brush = nullptr;
    Animator* brushAnimator = nullptr;
    CanvasGroup* onScreenButtons = nullptr;
    DayNightCycle* cycle = nullptr;
    Image* curtain = nullptr;
    Button* endButton = nullptr;
    GameObject* endDayHand = nullptr;
    Label* dayLabel = nullptr;
    Label* clockLabel = nullptr;
    Light* sun = nullptr;
    std::shared_ptr<Material> sky, buildingA, buildingB;
    DayStatistics* statisticsComponent = nullptr;
    GameObject* statisticsPanel = nullptr;
    GameObject* statisticsBackground = nullptr;
    Label* statDay = nullptr;
    Label* income = nullptr;
    Label* cost = nullptr;
    Label* profit = nullptr;
    Label* customers = nullptr;
    Button* newDayButton = nullptr;
    NewDayEnergyUI* reward = nullptr;
    GameObject* rewardPanel = nullptr;
    Button* rewardButton = nullptr;
    Label* rewardDay = nullptr;
    Label* rewardEnergy = nullptr;
    OpenCloseBoard* sign = nullptr;
    RestaurantDoor* door = nullptr;
    Animator* doorAnimator = nullptr;
    AudioSource* bell = nullptr;
    MusicComponents* music = nullptr;
    DirtSpawner* spawner = nullptr;
    DirtCleaningCanvas* fillBar = nullptr;
    GameObject* fillPanel = nullptr;
    Image* fillImage = nullptr;
    std::vector<Dirt*> stains;  // every stain of the scene, in the spawner's order
    float dirtReward = 0.0f;    // dollars the player earns for a stain (the scene's money values)
    float startingMoney = 0.0f;
};

}  // namespace restaurant_test
