// PlayerInTheRestaurant: the player as the scene builds it (restaurant_test::RestaurantTest), with
// its controls: the joystick and look panels and the interact button the scene lays out, the
// scene's pitch limits, and a stretch of open sidewalk for the walks. SpyStation, put in front of
// the player, logs every frame operation it receives. The screen is 1280x720, so the screen canvas
// is the 1920x1080 reference.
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
#include "scene/restaurant_fixture.h"
#include "scene/restaurant_layout.h"
#include "storage/temp_dir.h"

namespace player_test {

using namespace engine;
using namespace game;

using restaurant_test::kFrame;
using restaurant_test::kStationLayer;
inline constexpr float kSkin = game::layout::kPlayerSkin;  // the controller rests this far above the floor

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

// The player in the restaurant the scene builds, standing where the scene puts it.
class PlayerInTheRestaurant : public restaurant_test::RestaurantTest {
  protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        Launch();
        input = playerComponents->player->GetComponent<MoveInput>();
        camera = eye->GetComponent<Camera>();
        interactButton = uiComponents->interactButton.Get();
        joystick = world->FindComponent<SimulationMovement>(true);
        capsule = playerComponents->characterController.Get();
        ASSERT_TRUE(input && camera && interactButton && joystick && capsule)
            << "the scene's player and controls";
        joystickSubscription =
            joystick->touchZoneOutputEvent.Subscribe([this](Vector2 v) { outputs.push_back(v); });
        // Canvas points on the scene's two touch panels, clear of the buttons over them.
        const UIRect stickPanel = joystick->containerRect->Rect();
        stickPress = stickPanel.Center();
        stickCorner = {stickPanel.x + stickPanel.width * 0.2f, stickPanel.y + stickPanel.height * 0.3f};
        const UIRect lookPanel = rotation->containerRect->Rect();
        lookPress = lookPanel.Center();
        minPitch = rotation->minYAngle;
        maxPitch = rotation->maxYAngle;
    }

    // Stands the player on the open sidewalk in front of the restaurant, facing +X along it, so a
    // walk of a few metres meets nothing.
    void StandOnTheSidewalk() {
        Teleport(kSidewalk, 90.0f);
        Frames(2);
        outputs.clear();
    }
    // The feet relative to where StandOnTheSidewalk put them.
    Vector3 Feet() const { return playerComponents->player->GetTransform().Position() - kSidewalk; }
    static constexpr Vector3 kSidewalk{-5.0f, kSkin,
                                       -3.0f};  // 3 m in front of the building, left of the door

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
    Vector3 Eye() const { return eye->GetTransform().Position(); }
    // The window pixel where a world point appears.
    Vector2 PixelsOf(Vector3 point) const {
        const Vector3 p = camera->WorldToScreenPoint(point);
        return {p.x, p.y};
    }

    MoveInput* input = nullptr;
    Camera* camera = nullptr;
    InteractButton* interactButton = nullptr;
    SimulationMovement* joystick = nullptr;
    CharacterController* capsule = nullptr;
    Vector2 stickPress, stickCorner, lookPress;  // canvas units
    float minPitch = 0.0f, maxPitch = 0.0f;      // degrees, the scene's limits
    std::vector<std::string> log;                // spy stations' operations, in order
    std::vector<Vector2> outputs;                // every joystick output, in order
    Subscription joystickSubscription;
};

}  // namespace player_test
