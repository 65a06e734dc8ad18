// Scripted play's hands on the player. The QA shortcuts (goto, look) move and turn the body the
// way the game's own code does when it places the player (controller off, pose set, look state
// and speed reset); the on-screen controls are driven with fingers through the real UI.
#include "player_control.h"

#include <cmath>

#include "engine/nav/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "frame/registries.h"
#include "player/interact_button.h"
#include "player/movement_controller.h"
#include "player/simulation_movement.h"
#include "player/simulation_player.h"
#include "player/simulation_rotation.h"

namespace app {

namespace {
using engine::Vector2;
using engine::Vector3;

constexpr float kGotoDistance = 1.5f;   // metres from the target
constexpr float kFloorBelowAim = 1.0f;  // metres: where the floor is looked for under a target's middle
constexpr float kFloorSearch = 1.5f;    // metres (each axis) the walkable floor may lie from there
constexpr float kSpotSlack = 0.35f;     // metres a spot may shift sideways to reach the floor
constexpr float kBodyRadius = 0.3f;     // metres: the space a standing player needs
constexpr float kKneeHeight = 0.5f;     // metres: the two heights that space is checked at
constexpr float kChestHeight = 1.3f;
constexpr int kGotoDirections = 16;        // directions tried around the target when the first is blocked
constexpr float kStickTravelUnits = 1.0f;  // reference units: the stick's (X, Y) is a drag of this length
constexpr Vector2 kStickAnchor{360.0f, 300.0f};   // canvas point where the stick finger lands
constexpr Vector2 kSwipeAnchor{1500.0f, 600.0f};  // canvas point where a look swipe starts

game::SimulationPlayerComponents* Holder() {
    game::SimulationSceneComponents* scene = game::SimulationSceneComponents::Instance();
    return scene ? scene->playerComponents.Get() : nullptr;
}

engine::GameObject* Body(std::string* why) {
    game::SimulationPlayerComponents* holder = Holder();
    engine::GameObject* body = holder ? holder->player.Get() : nullptr;
    if (!body && why) *why = "there is no player in this scene";
    return body;
}

Vector3 AimPoint(engine::GameObject& target) {
    if (auto* collider = target.GetComponent<engine::Collider>()) return collider->Bounds().center;
    if (auto* child = target.GetComponentInChildren<engine::Collider>()) return child->Bounds().center;
    return target.GetTransform().Position();
}

uint32_t AllButLayer(int layer) {
    return engine::kAllLayers & ~engine::LayerBit(layer);
}

// A walkable floor point near `spot` (on the navigation mesh, so never a counter top or a roof)
// where a standing player fits.
bool StandingSpot(engine::World& world, Vector3 spot, int bodyLayer, Vector3& standing) {
    engine::NavigationSystem* nav = engine::NavigationSystem::Find(world);
    if (!nav || !nav->HasMesh()) return false;
    Vector3 onMesh;
    if (!nav->SamplePosition({spot.x, spot.y - kFloorBelowAim, spot.z}, kFloorSearch, onMesh)) return false;
    if ((onMesh - spot).Horizontal().Length() > kSpotSlack) return false;
    const uint32_t mask = AllButLayer(bodyLayer);
    for (float h : {kKneeHeight, kChestHeight}) {
        if (engine::Physics::CheckSphere({onMesh.x, onMesh.y + h, onMesh.z}, kBodyRadius, mask)) return false;
    }
    standing = onMesh;
    return true;
}
}  // namespace

bool GotoTarget(engine::World& world, engine::GameObject& target, std::string* why) {
    engine::GameObject* body = Body(why);
    if (!body) return false;
    engine::Transform& t = body->GetTransform();
    const Vector3 aim = AimPoint(target);
    Vector3 away = (t.Position() - aim).Horizontal();
    if (away.SqrLength() < 1e-6f) away = target.GetTransform().Forward().Horizontal();
    if (away.SqrLength() < 1e-6f) away = Vector3::Back();
    away = away.Normalized();

    auto* controller = body->GetComponent<engine::CharacterController>();
    const bool controllerWasOn = controller && controller->Enabled();
    if (controller) controller->SetEnabled(false);  // so the body itself never blocks the search
    engine::Physics::SyncTransforms();
    Vector3 chosen;
    bool found = false;
    for (int i = 0; i < kGotoDirections && !found; ++i) {
        // The side the player comes from first, then ever wider turns either way.
        const float turn =
            (i % 2 == 1 ? 1.0f : -1.0f) * static_cast<float>((i + 1) / 2) * (360.0f / kGotoDirections);
        const Vector3 dir = engine::Quaternion::AngleAxis(turn, Vector3::Up()) * away;
        const Vector3 spot = aim.Horizontal() + dir * kGotoDistance + Vector3{0, aim.y, 0};
        found = StandingSpot(world, spot, body->Layer(), chosen);
    }
    if (!found) {
        if (controller) controller->SetEnabled(controllerWasOn);
        if (why) *why = "no free floor 1.5 m around '" + target.Name() + "'";
        return false;
    }
    t.SetPosition(chosen);
    if (controller) controller->SetEnabled(controllerWasOn);
    engine::Physics::SyncTransforms();

    const Vector3 toTarget = (aim - chosen).Horizontal();
    const float yaw = std::atan2(toTarget.x, toTarget.z) * engine::math::kRad2Deg;
    if (auto* rotation = world.FindComponent<game::SimulationRotation>(true)) rotation->SetLook(0.0f, yaw);
    if (auto* movement = body->GetComponent<game::MovementController>()) movement->ResetZero();
    return true;
}

bool LookAtTarget(engine::World& world, engine::GameObject& target, std::string* why) {
    auto* rotation = world.FindComponent<game::SimulationRotation>(true);
    game::SimulationPlayerComponents* holder = Holder();
    engine::GameObject* eye = holder ? holder->playerCamera.Get() : nullptr;
    if (!rotation || !eye) {
        if (why) *why = "there is no player look in this scene";
        return false;
    }
    rotation->LookAtPoint(AimPoint(target), eye->GetTransform());
    return true;
}

bool SetInteractButton(engine::UITestDriver& driver, engine::World& world, bool down, std::string* why) {
    // The finger comes up even when the button has left the screen since it went down.
    if (!down) {
        driver.Release(kInteractPointer);
        return true;
    }
    auto* button = world.FindComponent<game::InteractButton>(false);
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        if (why) *why = "the interact button is not on screen";
        return false;
    }
    Vector2 pixels;
    if (!driver.CenterPixels(*rect, pixels)) {
        if (why) *why = "the interact button is not laid out";
        return false;
    }
    driver.PressAtPixels(pixels, kInteractPointer);
    return true;
}

bool HoldStick(engine::UITestDriver& driver, engine::World& world, float x, float y, std::string* why) {
    // The joystick found last time, while it is still shown: finding it walks the whole scene,
    // which a played day's hundred stick commands would otherwise pay for each time.
    static engine::Ref<game::SimulationMovement> joystick;
    const bool shown = joystick && &joystick->GetGameObject().GetWorld() == &world &&
                       joystick->GetGameObject().ActiveInHierarchy();
    if (!shown) joystick = world.FindComponent<game::SimulationMovement>(false);
    if (!joystick) {
        if (why) *why = "the joystick is not on screen";
        return false;
    }
    driver.PressAt(kStickAnchor, kStickPointer);
    driver.DragTo(kStickAnchor + Vector2{x, y} * kStickTravelUnits, kStickPointer);
    return true;
}

void ReleaseStick(engine::UITestDriver& driver) {
    driver.Release(kStickPointer);
}

bool Swipe(engine::UITestDriver& driver, engine::World& world, float dx, float dy, int frames,
           std::string* why) {
    if (!world.FindComponent<game::SimulationRotation>(false)) {
        if (why) *why = "the look area is not on screen";
        return false;
    }
    driver.PressAt(kSwipeAnchor, kSwipePointer);
    driver.DragTo(kSwipeAnchor + Vector2{dx, dy}, kSwipePointer, frames);
    driver.Release(kSwipePointer);
    return true;
}

bool TargetScreenPixel(engine::World& /*world*/, engine::GameObject& target, Vector2& pixels,
                       std::string* why) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        if (why) *why = "no camera sees the scene";
        return false;
    }
    const Vector3 p = camera->WorldToScreenPoint(AimPoint(target));
    if (p.z <= 0.0f) {
        if (why) *why = "'" + target.Name() + "' is behind the camera";
        return false;
    }
    pixels = {p.x, p.y};
    return true;
}

}  // namespace app
