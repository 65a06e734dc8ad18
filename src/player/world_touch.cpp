#include "player/world_touch.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace game {

namespace {
// Hits kept per touch ray; the capacity is reserved once so a touch does not allocate.
constexpr size_t kReservedHits = 16;
}  // namespace

WorldTouch& WorldTouch::Of(engine::World& world) {
    WorldTouch& system = world.GetOrAddSystem<WorldTouch>();
    if (system.hits.capacity() < kReservedHits) system.hits.reserve(kReservedHits);
    return system;
}

WorldTouch::Touch* WorldTouch::Find(int pointerId) {
    for (Touch& t : touches) {
        if (t.used && t.pointerId == pointerId) return &t;
    }
    return nullptr;
}

engine::GameObject* WorldTouch::Touched(int pointerId) const {
    for (const Touch& t : touches) {
        if (t.used && t.pointerId == pointerId) return t.target.Get();
    }
    return nullptr;
}

void WorldTouch::Down(const engine::PointerEventData& event) {
    // A finger that goes down again without an up (a lost event) first lifts from what it touched.
    if (Find(event.pointerId)) Up(event);

    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(event.screenPixels);
    engine::Physics::RaycastAll(ray, camera->farClip, camera->cullingMask, hits);
    engine::GameObject* target = nullptr;
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        // The camera sits inside the player's capsule: look past it.
        if (hit.collider->GetKind() == engine::Collider::Kind::Controller) continue;
        target = &hit.collider->GetGameObject();
        break;
    }
    if (!target) return;

    Touch* slot = nullptr;
    for (Touch& t : touches) {
        if (!t.used) {
            slot = &t;
            break;
        }
    }
    if (!slot) return;
    slot->used = true;
    slot->pointerId = event.pointerId;
    slot->target = target;
    Deliver(*target, Hook::Down, event);
}

void WorldTouch::Up(const engine::PointerEventData& event) {
    Touch* touch = Find(event.pointerId);
    if (!touch) return;
    // Free the slot first: a handler may start another touch.
    engine::GameObject* target = touch->target.Get();
    *touch = Touch{};
    if (target) Deliver(*target, Hook::Up, event);
}

void WorldTouch::OnPhase(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Input) return;
    bool any = false;
    for (const Touch& t : touches) any = any || t.used;
    if (!any) return;
    engine::InputSystem* input = engine::World::Current().GetSystem<engine::InputSystem>();
    if (!input) return;
    for (const engine::PointerInput& p : input->Pointers()) {
        if (p.phase != engine::PointerPhase::Up || !Find(p.id)) continue;
        engine::PointerEventData event;
        event.pointerId = p.id;
        event.screenPixels = p.pixels;
        event.position = engine::Canvas::PixelsToReference(p.pixels);
        Up(event);
    }
}

void WorldTouch::Deliver(engine::GameObject& target, Hook hook, const engine::PointerEventData& event) {
    // Copy the handlers first: one of them may add or remove components while it runs.
    std::array<engine::Ref<engine::Component>, kMaxHandlers> handlers;
    size_t count = 0;
    for (const auto& c : target.Components()) {
        if (count == handlers.size()) break;
        if (c->HandlesPointer() && c->IsCreated() && c->IsActiveAndEnabled()) handlers[count++] = c.get();
    }
    for (size_t i = 0; i < count; ++i) {
        engine::Component* c = handlers[i].Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (hook == Hook::Down) {
            c->OnPointerDown(event);
        } else {
            c->OnPointerUp(event);
        }
    }
}

}  // namespace game
