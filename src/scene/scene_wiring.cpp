#include "scene/scene_wiring.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace game::scene {

void ButtonAction::Bind(engine::Button& button, std::function<void()> action) {
    clicked = button.onClick.Subscribe(std::move(action));
}

void StateVisibility::Apply() {
    engine::GameObject* shown = target.Get();
    const engine::Animator* a = animator.Get();
    if (!shown || !a) return;
    const bool visible = a->IsInState(visibleStateHash);
    if (shown->ActiveSelf() != visible) shown->SetActive(visible);
}

void WorldLabelVisibility::OnCreate() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
}

bool WorldLabelVisibility::SeenFrom(engine::Vector3 eye) const {
    // A label a few millimetres in front of its wall: the ray stops short of it by this much so
    // the wall it hangs on does not hide it.
    constexpr float kClearance = 0.05f;
    const engine::Transform& t = GetTransform();
    const engine::Vector3 toEye = eye - t.Position();
    const float distance = toEye.Length();
    if (distance > maxDistance) return false;
    // Read from the side its forward points away from, as a screen canvas is read into the screen.
    if (engine::Dot(toEye, t.Forward()) >= 0.0f) return false;
    if (distance <= kClearance) return true;
    const engine::Ray ray{eye, (toEye * -1.0f) / distance};
    engine::RaycastHit hit;
    return !engine::Physics::Raycast(ray, distance - kClearance, occluders, hit,
                                     engine::TriggerQuery::Ignore);
}

void WorldLabelVisibility::OnLateUpdate() {
    engine::Canvas* c = canvas.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!c || !camera) return;
    const bool shown = SeenFrom(camera->GetTransform().Position());
    if (c->Enabled() != shown) c->SetEnabled(shown);
}

}  // namespace game::scene
