// A small restaurant corner for the player's tests: the registries, a floor, the player's body with
// its camera, movement controller, look ray and interact controller, the on-screen controls (the
// joystick panel on the left half, the look panel on the right half, the interact button bottom
// right) and spy stations that log every frame operation they receive.
//
// Layers: the floor is 0 (the ground), the body 8, stations 15 (the interactable layer).
// The screen is 1280x720, so the screen canvas is the 1920x1080 reference.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/device/services.h"
#include "engine/device/test_services.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_driver.h"
#include "frame/registries.h"
#include "player/interact_button.h"
#include "player/interactable_object.h"
#include "player/move_input.h"
#include "player/movement_controller.h"
#include "player/simulation_movement.h"
#include "player/simulation_player.h"
#include "player/simulation_player_controller.h"
#include "player/simulation_rotation.h"
#include "player/target_look_control.h"
#include "storage/temp_dir.h"

namespace player_test {

using namespace engine;
using namespace game;

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kFloorLayer = 0;
inline constexpr int kBodyLayer = 8;
inline constexpr int kStationLayer = kInteractableObjectLayer;
inline constexpr float kSkin = 0.08f;       // the controller rests this far above the floor, metres
inline constexpr float kEyeHeight = 1.6f;   // camera above the body's origin, metres
inline constexpr float kMinPitch = -60.0f;  // degrees
inline constexpr float kMaxPitch = 60.0f;
inline constexpr Vector2 kRingSize{200.0f, 200.0f};  // canvas units

// A station that logs "<label>.<operation>" for each frame operation it receives.
class SpyStation : public InteractableObject {
  public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    bool condition = true;
    int interacts = 0;

    bool ConditionForFrame() override {
        Note("Condition");
        return condition;
    }
    void OpenFrame() override {
        Note("Open");
        InteractableObject::OpenFrame();
    }
    void CloseFrame() override {
        Note("Close");
        InteractableObject::CloseFrame();
    }
    void Interact() override {
        InteractableObject::Interact();
        ++interacts;
        Note("Interact");
    }
    void ButtonReleased() override { Note("Released"); }

  private:
    void Note(const char* what) {
        if (log) log->push_back(label + "." + what);
    }
};

class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Random::Seed(11);
        Screen::SetSize(1280, 720);
        DataDirectory::SetPathForTests(dir.path);
        Prefs::Open(dir.File("prefs.json"));
        services = TestServices::Install();
        world = std::make_unique<World>();
        driver = std::make_unique<UITestDriver>(*world);
        Build();
        world->Step(kFrame);  // creation steps, first layout
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        Prefs::Close();
        Services::Reset();
    }

    void Build() {
        CreationBatch batch;
        GameObject* registries = CreateObject("Registries");
        scene = registries->AddComponent<SimulationSceneComponents>();
        playerComponents = registries->AddComponent<SimulationPlayerComponents>();
        uiComponents = registries->AddComponent<UIComponents>();
        scene->playerComponents = playerComponents;
        scene->uiComponents = uiComponents;

        GameObject* floor = CreateObject("Floor");
        floor->SetLayer(kFloorLayer);
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};

        GameObject* body = CreateObject("Player");
        body->SetLayer(kBodyLayer);
        body->GetTransform().SetPosition({0, kSkin, 0});
        capsule = body->AddComponent<CharacterController>();
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        capsule->skinWidth = kSkin;
        input = body->AddComponent<MoveInput>();
        movement = body->AddComponent<MovementController>();
        movement->GroundLayers = LayerBit(kFloorLayer);
        player = body->AddComponent<SimulationPlayer>();
        look = body->AddComponent<TargetLookControl>();
        look->targetLayer = LayerBit(kStationLayer);
        playerController = body->AddComponent<SimulationPlayerController>();
        playerController->targetLookControl = look;
        player->movementController = movement;
        player->rayController = look;

        GameObject* eye = CreateObject("Camera", &body->GetTransform());
        eye->GetTransform().SetLocalPosition({0, kEyeHeight, 0});
        camera = eye->AddComponent<Camera>();
        look->playerCamera = eye;

        playerComponents->player = body;
        playerComponents->playerScript = player;
        playerComponents->playerCamera = eye;
        playerComponents->characterController = capsule;

        BuildControls(body);
        BuildInteractButton();
    }

    void BuildControls(GameObject* body) {
        RectTransform* root = ui::CreateUIObject("Controls");
        root->GetGameObject().AddComponent<Canvas>();
        playerComponents->controller = &root->GetGameObject();

        RectTransform* left = Panel(root, "JoystickPanel", {0, 0}, {0.5f, 1});
        joystick = left->GetGameObject().AddComponent<SimulationMovement>();
        joystick->containerRect = left;
        joystick->movementController = movement;
        RectTransform* ring = ui::CreateUIObject("Ring", left);
        ring->sizeDelta = kRingSize;
        ring->GetGameObject().AddComponent<Image>()->raycastTarget = false;
        RectTransform* knob = ui::CreateUIObject("Knob", ring);
        knob->sizeDelta = {80, 80};
        knob->GetGameObject().AddComponent<Image>()->raycastTarget = false;
        joystick->joystickBG = ring;
        joystick->joystickHandle = knob;
        input->ListenToJoystick(joystick->touchZoneOutputEvent);
        joystickSubscription =
            joystick->touchZoneOutputEvent.Subscribe([this](Vector2 v) { outputs.push_back(v); });

        RectTransform* right = Panel(root, "LookPanel", {0.5f, 0}, {1, 1});
        rotation = right->GetGameObject().AddComponent<SimulationRotation>();
        rotation->containerRect = right;
        rotation->player = body;
        rotation->movementController = movement;
        rotation->minYAngle = kMinPitch;
        rotation->maxYAngle = kMaxPitch;
        rotation->smoothTime = 0.02f;
    }

    void BuildInteractButton() {
        RectTransform* root = ui::CreateUIObject("Buttons");
        Canvas* canvas = root->GetGameObject().AddComponent<Canvas>();
        canvas->sortOrder = 10;  // above the touch panels
        RectTransform* rect = ui::CreateUIObject("InteractButton", root);
        rect->Place({1, 0}, {-150, 150}, {180, 180});
        Image* icon = rect->GetGameObject().AddComponent<Image>();
        interactButton = rect->GetGameObject().AddComponent<InteractButton>();
        interactButton->image = icon;
        interactButton->startingSprite = Sprite("hand");
        RectTransform* highlight = ui::CreateUIObject("Highlight", rect);
        highlight->GetGameObject().AddComponent<Image>()->raycastTarget = false;
        highlight->GetGameObject().SetActive(false);
        interactButton->outline = &highlight->GetGameObject();
        uiComponents->interactButton = interactButton;
        playerController->ListenTo(*interactButton);
    }

    static RectTransform* Panel(RectTransform* parent, const char* name, Vector2 anchorMin,
                                Vector2 anchorMax) {
        RectTransform* panel = ui::CreateUIObject(name, parent);
        panel->SetAnchors(anchorMin, anchorMax);
        panel->sizeDelta = {0, 0};
        Image* image = panel->GetGameObject().AddComponent<Image>();
        image->color = Color::Clear();
        return panel;
    }

    // A 1 m station box on the interactable layer at `position`, its outline off.
    SpyStation* Station(const std::string& label, Vector3 position) {
        CreationBatch batch;
        GameObject* object = CreateObject("Station" + label);
        object->SetLayer(kStationLayer);
        object->GetTransform().SetPosition(position);
        object->AddComponent<BoxCollider>()->size = {1, 1, 1};
        object->AddComponent<Outline>()->SetEnabled(false);
        auto* station = object->AddComponent<SpyStation>();
        station->log = &log;
        station->label = label;
        station->actionSprite = Sprite("bell");
        return station;
    }

    Vector3 Eye() const { return camera->GetTransform().Position(); }
    void LookAt(Vector3 point) { rotation->LookAtPoint(point, camera->GetTransform()); }
    void LookAt(const Component& target) { LookAt(target.GetTransform().Position()); }
    // The window pixel where a world point appears.
    Vector2 PixelsOf(Vector3 point) const {
        const Vector3 p = camera->WorldToScreenPoint(point);
        return {p.x, p.y};
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    Vector3 Feet() const { return player->GetTransform().Position(); }

    storage_test::TempDir dir;
    TestServices services;
    std::unique_ptr<World> world;
    std::unique_ptr<UITestDriver> driver;

    SimulationSceneComponents* scene = nullptr;
    SimulationPlayerComponents* playerComponents = nullptr;
    UIComponents* uiComponents = nullptr;
    CharacterController* capsule = nullptr;
    MoveInput* input = nullptr;
    MovementController* movement = nullptr;
    SimulationPlayer* player = nullptr;
    TargetLookControl* look = nullptr;
    SimulationPlayerController* playerController = nullptr;
    Camera* camera = nullptr;
    SimulationMovement* joystick = nullptr;
    SimulationRotation* rotation = nullptr;
    InteractButton* interactButton = nullptr;

    std::vector<std::string> log;  // spy stations' operations, in order
    std::vector<Vector2> outputs;  // every joystick output, in order
    Subscription joystickSubscription;
};

}  // namespace player_test
