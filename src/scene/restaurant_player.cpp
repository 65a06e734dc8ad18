// The player: a body with a character controller (a capsule 1.8 high that steps and slides), the
// movement controller and its input, the hub, the look ray and the interact controller; the
// first-person camera as a child at eye height with the carry and placement points in front of
// it; and the cleaning brush that scrubs a stain while the player holds the interact button.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_graph.h"
#include "engine/physics/physics.h"
#include "player/move_input.h"
#include "player/movement_controller.h"
#include "player/simulation_player.h"
#include "player/simulation_player_controller.h"
#include "player/target_look_control.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "scene/scene_wiring.h"
#include "upkeep/cleaning_brush.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace L = layout;

constexpr float kStepOffset = 0.2f;    // metres: the curb (0.12) and thresholds, not a chair seat
constexpr float kSlopeLimit = 45.0f;   // degrees
constexpr float kFieldOfView = 60.0f;  // vertical degrees
// In portrait the view widens (to about 96 degrees vertical at 9:16) so the player still sees a
// table's width across the screen instead of a 36 degree slit.
constexpr float kMinHorizontalFieldOfView = 64.0f;
constexpr float kNearClip = 0.05f;  // metres: the carried tray stays in view
constexpr float kFarClip = 250.0f;
constexpr Vector3 kCarryPoint{0.0f, -0.45f, 0.6f};     // under and ahead of the eye
constexpr Vector3 kPlacementPoint{0.0f, -1.2f, 2.2f};  // on the floor two metres ahead
constexpr float kScrubSeconds = 0.4f;                  // one loop of the brush's scrub state
constexpr float kBrushBlendSeconds = 0.1f;
constexpr const char* kBrushIdle = "Idle";

std::shared_ptr<const engine::AnimatorGraph> BrushGraph() {
    static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
        auto g = std::make_shared<engine::AnimatorGraph>();
        g->AddState(kBrushIdle, 0.0f);
        g->AddState("Clean", kScrubSeconds, true);
        g->AddAnyStateTransition("Clean").WhenTrigger("Clean").Blend(kBrushBlendSeconds);
        g->AddAnyStateTransition(kBrushIdle).WhenTrigger("Close").Blend(0.0f);
        return g;
    }();
    return graph;
}

void BuildBrush(const Builder& b, RestaurantBuild& build) {
    const Materials& m = b.Mat();
    engine::GameObject* brush = Builder::Group("CleaningBrush", nullptr);
    engine::Animator* animator = brush->AddComponent<engine::Animator>();
    animator->SetGraph(BrushGraph());
    // The brush stands on the stain, tilted as if it were being pushed; seen only while it scrubs.
    engine::GameObject* model =
        Builder::Group("Model", &brush->GetTransform(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 25.0f});
    engine::Transform* t = &model->GetTransform();
    b.Block("Head", t, {-0.16f, 0.03f, -0.06f}, {0.16f, 0.09f, 0.06f}, m.bottleGreen);
    b.Block("Bristles", t, {-0.15f, 0.0f, -0.055f}, {0.15f, 0.03f, 0.055f}, m.linen);
    b.Shape("Handle", t, b.Mesh().cylinder, m.walnut, {0.0f, 0.55f, 0.0f}, {0.035f, 0.95f, 0.035f});
    StateVisibility* visibility = brush->AddComponent<StateVisibility>();
    visibility->animator = animator;
    visibility->target = model;
    visibility->visibleStateHash = engine::Animator::StringToHash("Clean");
    model->SetActive(false);
    CleaningBrush* component = brush->AddComponent<CleaningBrush>();
    component->animator = animator;
    build.cleaningBrush = component;
}

}  // namespace

void BuildPlayer(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::GameObject* body =
        Builder::Group("Player", nullptr, L::kPlayerSpawn, {L::kPlayerSpawnPitch, L::kPlayerSpawnYaw, 0.0f});
    body->SetLayer(kPlayerLayer);
    build.player = body;

    engine::CharacterController* capsule = body->AddComponent<engine::CharacterController>();
    capsule->center = {0.0f, L::kPlayerHeight * 0.5f, 0.0f};
    capsule->radius = L::kPlayerRadius;
    capsule->height = L::kPlayerHeight;
    capsule->skinWidth = L::kPlayerSkin;
    capsule->stepOffset = kStepOffset;
    capsule->slopeLimit = kSlopeLimit;
    build.characterController = capsule;

    MoveInput* input = body->AddComponent<MoveInput>();
    MovementController* movement = body->AddComponent<MovementController>();
    movement->GroundLayers = engine::LayerBit(kGroundLayer);
    SimulationPlayer* hub = body->AddComponent<SimulationPlayer>();
    TargetLookControl* look = body->AddComponent<TargetLookControl>();
    look->targetLayer = engine::LayerBit(kInteractableLayer);
    SimulationPlayerController* controller = body->AddComponent<SimulationPlayerController>();
    controller->targetLookControl = look;
    hub->movementController = movement;
    hub->rayController = look;
    build.moveInput = input;
    build.movement = movement;
    build.simulationPlayer = hub;
    build.lookControl = look;
    build.playerController = controller;

    engine::GameObject* eye = Builder::Group("Camera", &body->GetTransform(), {0.0f, L::kEyeHeight, 0.0f});
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->minHorizontalFieldOfView = kMinHorizontalFieldOfView;
    camera->nearClip = kNearClip;
    camera->farClip = kFarClip;
    // The floor-placement images show only while placing; door volumes are never drawn or touched.
    camera->cullingMask =
        engine::kAllLayers & ~engine::LayerBit(kPlacementLayer) & ~engine::LayerBit(kVolumeLayer);
    look->playerCamera = eye;
    build.playerCamera = eye;
    build.camera = camera;
    build.carryPoint = Builder::Group("CarryPoint", &eye->GetTransform(), kCarryPoint);
    build.placementPoint = Builder::Group("PlacementPoint", &eye->GetTransform(), kPlacementPoint);
    hub->stackParent = build.carryPoint;
    hub->placementItemParent = build.placementPoint;

    BuildBrush(b, build);
}

}  // namespace game::scene
