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

namespace {
// A label a few millimetres in front of its wall: the ray stops short of it by this much so the wall
// it hangs on does not hide it.
constexpr float kClearance = 0.05f;
// Labels created together take turns casting, one phase each.
int gNextPhase = 0;
}  // namespace

void WorldLabelVisibility::OnCreate() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    framesSinceCast = -(gNextPhase++ % kMinRecastFrames);
}

bool WorldLabelVisibility::InFront(engine::Vector3 eye, float& distance) const {
    const engine::Transform& t = GetTransform();
    const engine::Vector3 toEye = eye - t.Position();
    distance = toEye.Length();
    if (distance > maxDistance) return false;
    // Read from the side its forward points away from, as a screen canvas is read into the screen.
    return engine::Dot(toEye, t.Forward()) < 0.0f;
}

bool WorldLabelVisibility::Unobstructed(engine::Vector3 eye, float distance) const {
    if (distance <= kClearance) return true;
    const engine::Vector3 toLabel = (GetTransform().Position() - eye) / distance;
    engine::RaycastHit hit;
    return !engine::Physics::Raycast({eye, toLabel}, distance - kClearance, occluders, hit,
                                     engine::TriggerQuery::Ignore);
}

bool WorldLabelVisibility::SeenFrom(engine::Vector3 eye) const {
    float distance = 0.0f;
    return InFront(eye, distance) && Unobstructed(eye, distance);
}

void WorldLabelVisibility::OnLateUpdate() {
    engine::Canvas* c = canvas.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!c || !camera) return;
    const engine::Vector3 eye = camera->GetTransform().Position();
    ++framesSinceCast;
    float distance = 0.0f;
    bool shown = InFront(eye, distance);
    if (shown) {
        const bool moved = (eye - castEye).SqrLength() > kRecastDistance * kRecastDistance;
        if (!hasCast || framesSinceCast >= kMaxRecastFrames ||
            (moved && framesSinceCast >= kMinRecastFrames)) {
            castClear = Unobstructed(eye, distance);
            castEye = eye;
            hasCast = true;
            framesSinceCast = 0;
            ++raysCast;
        }
        shown = castClear;
    }
    if (c->Enabled() != shown) c->SetEnabled(shown);
}

}  // namespace game::scene
