// Snapshot section "player".
#include "engine/core/math.h"
#include "frame/registries.h"
#include "player/interactable_object.h"
#include "player/movement_controller.h"
#include "player/simulation_player.h"
#include "player/simulation_rotation.h"
#include "player/target_look_control.h"
#include "snapshot_sections.h"
#include "supplies/product_box.h"

namespace app {

void AddPlayerSection(engine::World& world, engine::Json& out) {
    game::SimulationSceneComponents* scene = game::SimulationSceneComponents::Instance();
    game::SimulationPlayerComponents* holder = scene ? scene->playerComponents.Get() : nullptr;
    engine::GameObject* body = holder ? holder->player.Get() : nullptr;
    // Any missing link in the chain from scene to components to body ends here, and no "player"
    // key is written. Past this point holder is known to be non-null, so the lines below use it
    // unchecked.
    if (!body) return;
    engine::Json p = engine::Json::Object();
    p["position"] = engine::FromVector3(body->GetTransform().Position());
    // Yaw is the rotation about Y and pitch the one about X. Both keys are absent, not zero, when
    // no such component is found.
    if (auto* rotation = world.FindComponent<game::SimulationRotation>(true)) {
        p["yaw"] = rotation->currentRotationY;
        p["pitch"] = rotation->currentRotationX;
    }
    game::SimulationPlayer* player = holder->playerScript.Get();
    p["state"] = player ? std::string(player->StateName()) : std::string("None");
    // Stays null unless the player script, its ray controller and a looked-at object are all
    // there; "carrying" and "box" below follow the same pattern.
    engine::Json looking;
    if (player && player->rayController) {
        if (game::InteractableObject* target = player->rayController->interactableObjectLooking.Get()) {
            looking = target->GetGameObject().Path();
        }
    }
    p["looking"] = looking;
    engine::Json carrying;
    if (engine::GameObject* item = holder->playersHandItem.Get()) carrying = item->Path();
    p["carrying"] = carrying;
    engine::Json box;
    if (const game::ProductBox* held = holder->playersCurrentBoxInHand.Get())
        box = held->GetGameObject().Path();
    p["box"] = box;
    // The controller must sit on the body object itself; otherwise "speed" is left out.
    if (auto* movement = body->GetComponent<game::MovementController>()) p["speed"] = movement->_speed;
    out["player"] = std::move(p);
}

}  // namespace app
