// A small restaurant for the day and upkeep tests: the registries, the player (camera, look ray,
// interact controller, brush), the entrance sign and doors, stains with their spawner and fill bar,
// the day cycle with its statistics and reward panels, the money and the warning banner.
//
// The data directory is a fresh folder that survives Relaunch(), so a test writes keys, launches,
// plays, relaunches on the same data and looks again. The screen is 1280x720. Layers: the floor 0,
// stations 15 (the interactable layer).
//
// [SECTION] Constants   [SECTION] Fixture   [SECTION] Building   [SECTION] Helpers
#pragma once

#include <gtest/gtest.h>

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
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_test_driver.h"
#include "frame/music_components.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "player/clickable_ui_list.h"
#include "player/movement_controller.h"
#include "player/simulation_player.h"
#include "player/simulation_player_controller.h"
#include "player/target_look_control.h"
#include "services/game_sounds.h"
#include "storage/temp_dir.h"
#include "upkeep/cleaning_brush.h"
#include "upkeep/dirt.h"
#include "upkeep/dirt_cleaning_canvas.h"
#include "upkeep/dirt_spawner.h"
#include "upkeep/open_close_board.h"
#include "upkeep/restaurant_door.h"

namespace upkeep_test {

using namespace engine;
using namespace game;

// ---------------------------------------------------------------- [SECTION] Constants
inline constexpr float kFrame = 1.0f / 60.0f;
// The look mask in BuildPlayer and the layer of the stains both come from this constant. If they
// came from different layers, the look ray could no longer pick out a stain.
inline constexpr int kStationLayer = kInteractableObjectLayer;
// SetUp reseeds the shared generator with this before each test, so the draws in one test don't
// depend on which tests ran earlier.
inline constexpr uint64_t kSeed = 424242;
inline constexpr float kEyeHeight = 1.6f;   // metres
inline constexpr float kDirtReward = 5.0f;  // dollars per stain the player cleans
inline constexpr float kStartingMoney = 100.0f;
inline constexpr int kStainCount = 6;
// Two more than kStainCount, so there is a point for every stain with two to spare.
inline constexpr int kPointCount = 8;
inline constexpr float kStainAlpha = 0.8f;  // the stains' authored opacity
// The configured day spans 12 hours, from 9 to 21, and darkening begins 8 hours in, which leaves
// the last 4 hours for the evening light.
inline constexpr int kStartHour = 9;
inline constexpr int kEndHour = 21;
inline constexpr int kDarkeningHour = 17;
inline constexpr float kEveningIntensity = 0.3f;
inline constexpr uint8_t kDailyEnergy = 5;
// Three clearly different colours stand for profit, loss and zero, so a test on the profit label
// can tell which branch chose the colour.
inline const Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};
inline const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
inline const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// ---------------------------------------------------------------- [SECTION] Fixture
class RestaurantTest : public ::testing::Test {
  protected:
    // Resets process-wide state but builds no world. Each test, or a derived SetUp, calls Launch()
    // itself, which leaves room to write preference keys that the components will find when they
    // start.
    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(kSeed);
        Screen::SetSize(1280, 720);
        RenderSettings::Reset();
        // The data directory and the preference file both lie in this test's own folder, so keys
        // stored by one test can't reach another. Both are set before any component exists.
        DataDirectory::SetPathForTests(dir.path);
        Prefs::Open(dir.File("prefs.json"));
        services = TestServices::Install();
    }
    // Tears down in dependency order: the driver refers to the world, so it goes first, and the
    // components go with the world while the preference store and the services are still in place.
    void TearDown() override {
        driver.reset();
        world.reset();
        Prefs::Close();
        Services::Reset();
    }

    // Builds the restaurant on the data as it is (keys written before are what the store holds at
    // launch) and runs the first frame.
    void Launch() {
        // Assumes no world is alive. The assignment would construct the new World before
        // destroying an old one, so anyone launching again resets the driver and then the world
        // first, as Relaunch() does.
        world = std::make_unique<World>();
        driver = std::make_unique<UITestDriver>(*world);
        Build();
        // Build has returned by now, so its creation batch is over and the components step with
        // their links already set.
        world->Step(kFrame);
    }
    // The app quits and starts again on the same data.
    void Relaunch() {
        // The quit message has to go out while the world still exists, because components save
        // their state in response to it. Destroying the world first would drop, for example, the
        // saved state of the entrance doors.
        world->SendAppQuit();
        driver.reset();
        world.reset();
        ASSERT_TRUE(Prefs::Close());
        // The store is closed and opened again from the same file, so the next launch sees what
        // was saved there and not what the previous run held in memory.
        Prefs::Open(dir.File("prefs.json"));
        Launch();
    }

    // ---------------------------------------------------------------- [SECTION] Building
    void Build() {
        // Holds back the waking of components until Build ends. The fields and cross references
        // below are assigned after AddComponent, so without the batch a component could wake with
        // them still null.
        CreationBatch batch;
        GameObject* registries = CreateObject("Registries");
        gameRegistry = registries->AddComponent<SimulationGameComponents>();
        // The scene, player and UI registries share one object. They are linked here, and the
        // builders called below fill in the rest of their pointers as the parts come into being.
        scene = CreateObject("SceneRegistry")->AddComponent<SimulationSceneComponents>();
        playerComponents = scene->GetGameObject().AddComponent<SimulationPlayerComponents>();
        uiComponents = scene->GetGameObject().AddComponent<UIComponents>();
        scene->playerComponents = playerComponents;
        scene->uiComponents = uiComponents;

        GameObject* bannerObject = CreateObject("Banner");
        banner = bannerObject->AddComponent<NotificationManager>();
        banner->notificationText =
            CreateObject("BannerText", &bannerObject->GetTransform())->AddComponent<Label>();
        gameRegistry->notificationManager = banner;
        money = CreateObject("Money")->AddComponent<SimulationMoneyManager>();
        // Set inside the batch, so the manager already has its starting sum when it wakes.
        money->startingMoney = kStartingMoney;
        gameRegistry->moneyManager = money;
        auto* values = CreateObject("MoneyValues")->AddComponent<MoneyValues>();
        values->moneyToEarn_Dirt = kDirtReward;
        scene->moneyValues = values;

        // Order matters: BuildHud has to come before BuildDay and BuildDirt, which copy its
        // buttons, labels, panels and fill image into their components. Swapped round, a first
        // launch would hand them null pointers.
        BuildPlayer();
        BuildHud();
        BuildEntrance();
        BuildDay();
        BuildDirt();
    }

    void BuildPlayer() {
        GameObject* body = CreateObject("Player");
        player = body->AddComponent<SimulationPlayer>();
        movement = body->AddComponent<MovementController>();
        look = body->AddComponent<TargetLookControl>();
        // The mask holds the station layer alone, so an object on another layer, such as a sign
        // that is out of use, is not a target for the look ray.
        look->targetLayer = LayerBit(kStationLayer);
        controller = body->AddComponent<SimulationPlayerController>();
        controller->targetLookControl = look;
        player->movementController = movement;
        player->rayController = look;
        // The eye is a child of the body, so it moves with the player, while LookAt() and
        // LookAway() turn the eye alone and leave the body's heading as it is.
        eye = CreateObject("Camera", &body->GetTransform());
        eye->GetTransform().SetLocalPosition({0, kEyeHeight, 0});
        look->playerCamera = eye;
        playerComponents->player = body;
        playerComponents->playerScript = player;
        playerComponents->playerCamera = eye;

        // The brush hangs from the body and not from the eye, so turning the view does not swing
        // it about.
        GameObject* brushObject = CreateObject("Brush", &body->GetTransform());
        brush = brushObject->AddComponent<CleaningBrush>();
        brushAnimator = brushObject->AddComponent<Animator>();
        brush->animator = brushAnimator;
        playerComponents->cleaningBrush = brush;
    }

    // Builds the widgets under a single canvas. Panels that the game shows later are completed
    // first and then deactivated, so each test starts with the curtain, the end button, the
    // statistics, the reward and the fill bar hidden.
    void BuildHud() {
        RectTransform* root = ui::CreateUIObject("Hud");
        root->GetGameObject().AddComponent<Canvas>();

        RectTransform* buttons = ui::CreateUIObject("OnScreenButtons", root);
        buttons->Stretch();
        onScreenButtons = buttons->GetGameObject().AddComponent<CanvasGroup>();
        auto* list = CreateObject("ClickableUIList")->AddComponent<ClickableUIList>();
        list->clickableUIs.emplace_back(onScreenButtons);
        uiComponents->clickableUIList = list;

        RectTransform* curtainRect = ui::CreateUIObject("DayChangerScreen", root);
        curtainRect->Stretch();
        curtain = curtainRect->GetGameObject().AddComponent<Image>();
        // The curtain starts both fully transparent and inactive, so activating it does not darken
        // the screen until something raises its alpha.
        curtain->color = Color(0, 0, 0, 0);
        curtainRect->GetGameObject().SetActive(false);

        endButton = MakeButton(root, "EndButton", {0.5f, 0.2f});
        endButton->GetGameObject().SetActive(false);
        endDayHand = CreateObject("EndDayHand");
        endDayHand->SetActive(false);
        dayLabel = MakeLabel(root, "DayText");
        clockLabel = MakeLabel(root, "TimeText");

        RectTransform* backdrop = ui::CreateUIObject("StatisticsBackground", root);
        backdrop->Stretch();
        backdrop->GetGameObject().AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
        // The backdrop is a sibling of the statistics panel, not its parent, so the two have
        // separate active flags and DayStatistics is given both.
        statisticsBackground = &backdrop->GetGameObject();
        statisticsBackground->SetActive(false);
        RectTransform* statistics = ui::CreateUIObject("StatisticsPanel", root);
        statistics->Stretch(100);
        statisticsPanel = &statistics->GetGameObject();
        statDay = MakeLabel(statistics, "Day");
        income = MakeLabel(statistics, "Income");
        cost = MakeLabel(statistics, "Cost");
        profit = MakeLabel(statistics, "Profit");
        customers = MakeLabel(statistics, "Customers");
        newDayButton = MakeButton(statistics, "NewDayButton", {0.5f, 0.3f});
        statisticsPanel->SetActive(false);

        RectTransform* energyPanel = ui::CreateUIObject("EnergyPanel", root);
        energyPanel->Stretch(200);
        rewardPanel = &energyPanel->GetGameObject();
        rewardDay = MakeLabel(energyPanel, "RewardDay");
        rewardEnergy = MakeLabel(energyPanel, "RewardEnergy");
        rewardButton = MakeButton(energyPanel, "RewardButton", {0.5f, 0.4f});
        rewardPanel->SetActive(false);

        RectTransform* fill = ui::CreateUIObject("FillBar", root);
        fillPanel = &fill->GetGameObject();
        fillImage = MakeFillImage(fill, "Fill");
        fillPanel->SetActive(false);
    }

    void BuildEntrance() {
        GameObject* doorObject = CreateObject("EntranceDoors");
        door = doorObject->AddComponent<RestaurantDoor>();
        doorAnimator = doorObject->AddComponent<Animator>();
        door->animator = doorAnimator;
        bell = doorObject->AddComponent<AudioSource>();
        // The clip below is looked up by name, so the game's sounds are registered before the
        // lookup.
        game::RegisterGameSounds();
        bell->clip = Synth::Clip("bell");
        door->audioSource = bell;

        GameObject* signObject = CreateObject("OpenCloseBoard");
        // With the player at the origin, the eye is at (0, 1.6, 0) and the sign is level with it,
        // 3 m ahead. Half of the collider's 0.2 m depth brings the near face to 2.9 m.
        signObject->GetTransform().SetPosition({0, kEyeHeight, 3});
        signObject->AddComponent<BoxCollider>()->size = {1, 1, 0.2f};
        signObject->AddComponent<Outline>()->SetEnabled(false);
        // No layer is assigned here, unlike for the stains. The board picks its own from its
        // stored state: the station layer when usable, another one when not, and the sign tests
        // check this.
        sign = signObject->AddComponent<OpenCloseBoard>();
        sign->restaurantDoor = door;
        sign->open = CreateObject("OpenFace", &signObject->GetTransform());
        sign->close = CreateObject("ClosedFace", &signObject->GetTransform());
        // The closed face is left active and the open one hidden, which matches a closed sign
        // before the board has read its keys.
        sign->open->SetActive(false);

        auto* musicObject = CreateObject("Music");
        // The component's entranceDoorBellAudioSource stays unset here; the test that needs that
        // delayed bell adds its own source.
        music = musicObject->AddComponent<MusicComponents>();
        scene->musicComponents = music;
    }

    // Wires the cycle first, because the statistics component keeps a pointer to it. The widgets
    // used here were made by BuildHud.
    void BuildDay() {
        GameObject* cycleObject = CreateObject("DayNightCycle");
        cycle = cycleObject->AddComponent<DayNightCycle>();
        cycle->startHour = kStartHour;
        cycle->endHour = kEndHour;
        cycle->darkeningStartHour = kDarkeningHour;
        cycle->eveningIntensity = kEveningIntensity;
        sky = Material::Sky();
        // Each building gets a material of its own, so a change made to one does not show on the
        // other or on the sky.
        buildingA = Material::Create();
        buildingB = Material::Create();
        cycle->skyboxMaterial = sky;
        cycle->buildingAMaterial = buildingA;
        cycle->buildingBMaterial = buildingB;
        sun = CreateObject("Sun")->AddComponent<Light>();
        cycle->sunLight = sun;
        cycle->endButton = endButton;
        cycle->dayChangerScreen = curtain;
        cycle->dayText = dayLabel;
        cycle->timeText = clockLabel;
        cycle->endDayHand = endDayHand;
        scene->dayNightCycle = cycle;

        statisticsComponent = CreateObject("DayStatistics")->AddComponent<DayStatistics>();
        statisticsComponent->dayNightCycle = cycle;
        statisticsComponent->ui = statisticsPanel;
        statisticsComponent->uiBackground = statisticsBackground;
        statisticsComponent->dayText = statDay;
        statisticsComponent->incomeText = income;
        statisticsComponent->costText = cost;
        statisticsComponent->profitText = profit;
        statisticsComponent->totalCustomerText = customers;
        statisticsComponent->profitGreenColor = kGreen;
        statisticsComponent->profitRedColor = kRed;
        statisticsComponent->profitZeroColor = kGrey;
        statisticsComponent->newDayButton = newDayButton;
        scene->dayStatistics = statisticsComponent;

        reward = CreateObject("NewDayEnergyUI")->AddComponent<NewDayEnergyUI>();
        reward->ui = rewardPanel;
        reward->dayText = rewardDay;
        reward->energyText = rewardEnergy;
        reward->button = rewardButton;
        reward->energy = kDailyEnergy;
        uiComponents->newDayEnergyUI = reward;
    }

    void BuildDirt() {
        GameObject* spawnerObject = CreateObject("DirtSpawner");
        spawner = spawnerObject->AddComponent<DirtSpawner>();
        scene->dirtSpawner = spawner;
        auto shared = Material::Create(Color(0.4f, 0.3f, 0.2f, kStainAlpha));
        // Build runs again on every relaunch, and the pointers from the last run belong to a
        // destroyed world. Without the clear, the new stains would be appended after dangling
        // ones.
        stains.clear();
        for (int i = 0; i < kStainCount; ++i) {
            GameObject* stain = CreateObject("Stain" + std::to_string(i));
            stain->SetLayer(kStationLayer);
            stain->AddComponent<BoxCollider>()->size = {0.8f, 0.05f, 0.8f};
            stain->AddComponent<Outline>()->SetEnabled(false);
            auto* renderer = stain->AddComponent<MeshRenderer>();
            renderer->material = shared;  // one material for all: fading must not leak
            Dirt* dirt = stain->AddComponent<Dirt>();
            dirt->meshRenderers.emplace_back(renderer);
            // The spawner gets the object while the fixture keeps its Dirt component. Both lists
            // are filled in the same order, so stains[i] belongs to spawner->dirts[i].
            spawner->dirts.emplace_back(stain);
            stains.push_back(dirt);
        }
        // The row is centred on the player: i = 0 gives x = (0 - 3.5) * 1.5 = -5.25 and i = 7
        // gives 5.25. At z = 2.5 it lies half a metre nearer than the sign.
        for (int i = 0; i < kPointCount; ++i) {
            GameObject* point = CreateObject("Point" + std::to_string(i));
            // In a row in front of the player, 1.5 m apart.
            point->GetTransform().SetPosition({(static_cast<float>(i) - 3.5f) * 1.5f, 0, 2.5f});
            spawner->points.emplace_back(point);
        }

        GameObject* canvasObject = CreateObject("DirtCleaningCanvas");
        fillBar = canvasObject->AddComponent<DirtCleaningCanvas>();
        fillBar->ui = fillPanel;
        fillBar->fillingImage = fillImage;
        for (int i = 0; i < 2; ++i) {
            GameObject* effect = CreateObject("CleaningVFX" + std::to_string(i));
            // The effects start inactive, so one that is active later was switched on during the
            // test.
            effect->SetActive(false);
            fillBar->cleaingVFXs.emplace_back(effect);
        }
        uiComponents->dirtCleaningCanvas = fillBar;
    }

    // The caller chooses only the parent, name and anchor; the zero offset and the 300 by 120 size
    // are common to the test buttons.
    static Button* MakeButton(RectTransform* parent, const char* name, Vector2 anchor) {
        RectTransform* rect = ui::CreateUIObject(name, parent);
        rect->Place(anchor, {0, 0}, {300, 120});
        rect->GetGameObject().AddComponent<Image>();
        return rect->GetGameObject().AddComponent<Button>();
    }
    static Label* MakeLabel(RectTransform* parent, const char* name) {
        return ui::CreateUIObject(name, parent)->GetGameObject().AddComponent<Label>();
    }
    static Image* MakeFillImage(RectTransform* parent, const char* name) {
        Image* image = ui::CreateUIObject(name, parent)->GetGameObject().AddComponent<Image>();
        // Starts the bar empty, so any fill a test reads came from cleaning.
        image->fillAmount = 0.0f;
        return image;
    }

    // ---------------------------------------------------------------- [SECTION] Helpers
    void Run(float seconds) {
        // Adding a half before the cut rounds to the nearest frame: 3.1 s gives 186.5 and so 186
        // steps. Without it, a product that falls a hair below 54 would lose a frame. The 60 has
        // to agree with kFrame, and less than half a frame runs no step.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Step(kFrame);
    }
    // Turns the player's eye to a world point; the look ray frames what it hits on the next frame.
    void LookAt(Vector3 point) { eye->GetTransform().LookAt(point); }
    // Aims almost straight up, away from sign and stains. The 0.01 forward keeps the direction
    // from being exactly parallel to the up axis, where a look rotation has no defined roll.
    void LookAway() { eye->GetTransform().LookAt(eye->GetTransform().Position() + Vector3{0, 1, 0.01f}); }
    // Interact button down and up, as the on-screen button does.
    void Press() { controller->OnClickInteractButton(); }
    void Release() { controller->OnUpInteractButton(); }

    // The sign's clean-floor state: the stains off the floor, usable, as a fresh day leaves it.
    void MakeSignUsable() { sign->Activate(); }
    // Flips the sign open as the player does (looked at and pressed).
    void OpenSign() {
        // The frame between turning and pressing is needed because the look ray picks its target
        // during a step; a press straight away would act on whatever was framed before. This is
        // only an attempt: the sign stays closed if it refuses, so tests check isOpen afterwards.
        LookAt(sign->GetTransform().Position());
        Frames(1);
        Press();
        Release();
    }
    // Returns a fresh vector, so a caller can clean the stains while looping over it even if the
    // spawner's own list shrinks. Empty entries are skipped.
    std::vector<Dirt*> ActiveStains() const {
        std::vector<Dirt*> out;
        for (const auto& d : spawner->activeDirts) {
            if (d) out.push_back(d->GetComponent<Dirt>());
        }
        return out;
    }
    const std::vector<std::string>& Haptics() const { return services.haptics->Played(); }

    // Members are destroyed in reverse order of declaration, so the folder, declared first,
    // outlives the services and the world that use it.
    storage_test::TempDir dir;
    TestServices services;
    // Declared before the driver, which holds a reference to it, so the driver is also the first
    // to go when the fixture is destroyed.
    std::unique_ptr<World> world;
    std::unique_ptr<UITestDriver> driver;

    // The raw pointers from here on are borrowed from the world. Build assigns them anew at each
    // launch, and they dangle once the world is reset, so a test must read them again after
    // Relaunch() and not keep a copy.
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
    GameObject* eye = nullptr;
    CleaningBrush* brush = nullptr;
    Animator* brushAnimator = nullptr;
    CanvasGroup* onScreenButtons = nullptr;
    Image* curtain = nullptr;
    Button* endButton = nullptr;
    GameObject* endDayHand = nullptr;
    Label* dayLabel = nullptr;
    Label* clockLabel = nullptr;
    GameObject* statisticsBackground = nullptr;
    GameObject* statisticsPanel = nullptr;
    Label* statDay = nullptr;
    Label* income = nullptr;
    Label* cost = nullptr;
    Label* profit = nullptr;
    Label* customers = nullptr;
    Button* newDayButton = nullptr;
    GameObject* rewardPanel = nullptr;
    Label* rewardDay = nullptr;
    Label* rewardEnergy = nullptr;
    Button* rewardButton = nullptr;
    GameObject* fillPanel = nullptr;
    Image* fillImage = nullptr;
    RestaurantDoor* door = nullptr;
    Animator* doorAnimator = nullptr;
    AudioSource* bell = nullptr;
    OpenCloseBoard* sign = nullptr;
    MusicComponents* music = nullptr;
    DayNightCycle* cycle = nullptr;
    // Owned jointly with the components, so these outlive a world reset until the next Build
    // replaces them.
    std::shared_ptr<Material> sky, buildingA, buildingB;
    Light* sun = nullptr;
    DayStatistics* statisticsComponent = nullptr;
    NewDayEnergyUI* reward = nullptr;
    DirtSpawner* spawner = nullptr;
    std::vector<Dirt*> stains;
    DirtCleaningCanvas* fillBar = nullptr;
};

}  // namespace upkeep_test
