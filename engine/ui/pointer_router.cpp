// Pointer routing (see pointer_router.h).
//
// [SECTION] Delivery   [SECTION] Queries   [SECTION] Routing
#include "engine/ui/pointer_router.h"

#include <algorithm>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_registry.h"

namespace engine {

// ---------------------------------------------------------------- [SECTION] Delivery
namespace {

constexpr size_t kExpectedFingers = 10;

using PointerHook = void (Component::*)(const PointerEventData&);

// Every enabled pointer component of the object hears the event. Walks by index over the
// components present at the start: a handler may add components.
void Deliver(GameObject& object, PointerHook hook, const PointerEventData& event) {
    const auto& components = object.Components();
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->HandlesPointer() || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        (c->*hook)(event);
    }
}

// Whether every pointer component of the object is a widget that leaves drags to others (a
// button, a toggle): only then may a scroll view around it take the press over.
bool LetsDragsThrough(const GameObject& object) {
    bool any = false;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        if (!c->HandlesPointer() || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        const auto* s = dynamic_cast<const Selectable*>(c);
        if (!s) return false;
        any = true;
    }
    return any;
}

ScrollView* ScrollViewAbove(const GameObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        ScrollView* s = t->GetGameObject().GetComponent<ScrollView>();
        if (s && s->IsActiveAndEnabled()) return s;
    }
    return nullptr;
}

}  // namespace

UIPointerRouter& UIPointerRouter::Of(World& world) {
    UIPointerRouter& router = world.GetOrAddSystem<UIPointerRouter>();
    router.captures.reserve(kExpectedFingers);
    router.world = &world;
    return router;
}

void UIPointerRouter::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    const InputSystem* input = GetWorld().GetSystem<InputSystem>();
    if (!input || input->Pointers().empty()) return;
    UIRegistry& registry = UIRegistry::Of(GetWorld());
    registry.Refresh();
    bool fresh = true;
    for (const PointerInput& e : input->Pointers()) {
        // A handler of an earlier event may have opened or hidden a panel: a finger going down
        // later in the same frame sees the UI as it is now.
        if (e.phase == PointerPhase::Down && !fresh) registry.Refresh();
        fresh = false;
        switch (e.phase) {
            case PointerPhase::Down:
                Down(e);
                break;
            case PointerPhase::Move:
                Move(e);
                break;
            case PointerPhase::Up:
                Up(e);
                break;
        }
    }
}

// ---------------------------------------------------------------- [SECTION] Queries
GameObject* UIPointerRouter::HandlerAt(Vector2 pixels) const {
    UIRegistry* registry = UIRegistry::Find(GetWorld());
    if (!registry) return nullptr;
    UIRegistry::Hit hit;
    return registry->Raycast(pixels, hit) ? hit.handler : nullptr;
}

bool UIPointerRouter::IsOverUI(Vector2 pixels) const {
    UIRegistry* registry = UIRegistry::Find(GetWorld());
    if (!registry) return false;
    UIRegistry::Hit hit;
    return registry->Raycast(pixels, hit);
}

bool UIPointerRouter::IsPointerOnUI(int pointerId) const {
    const Capture* c = FindCapture(pointerId);
    return c && c->onUI;
}

GameObject* UIPointerRouter::CapturedObject(int pointerId) const {
    const Capture* c = FindCapture(pointerId);
    return c ? c->target.Get() : nullptr;
}

const UIPointerRouter::Capture* UIPointerRouter::FindCapture(int pointerId) const {
    for (const Capture& c : captures) {
        if (c.pointerId == pointerId) return &c;
    }
    return nullptr;
}

UIPointerRouter::Capture* UIPointerRouter::FindCapture(int pointerId) {
    return const_cast<Capture*>(static_cast<const UIPointerRouter*>(this)->FindCapture(pointerId));
}

GameObject* UIPointerRouter::RaycastScene(Vector2 pixels, float& distance) const {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(pixels), camera->farClip, camera->cullingMask, hit,
                          TriggerQuery::Collide) ||
        !hit.collider) {
        return nullptr;
    }
    distance = hit.distance;
    return &hit.collider->GetGameObject();
}

// ---------------------------------------------------------------- [SECTION] Routing
void UIPointerRouter::Down(const PointerInput& input) {
    // A finger that goes down twice lost its release somewhere: end the old press first.
    if (FindCapture(input.id)) Up({input.id, PointerPhase::Up, input.pixels});

    Capture capture;
    capture.pointerId = input.id;
    capture.pressPixels = input.pixels;
    capture.pressPosition = capture.lastPosition = Canvas::PixelsToReference(input.pixels);

    UIRegistry::Hit hit;
    const bool onUI = UIRegistry::Of(GetWorld()).Raycast(input.pixels, hit);
    float sceneDistance = std::numeric_limits<float>::infinity();
    GameObject* sceneObject = (!onUI || hit.world) ? RaycastScene(input.pixels, sceneDistance) : nullptr;
    if (onUI && (!hit.world || hit.distance <= sceneDistance)) {
        capture.onUI = true;
        capture.target = hit.handler;
    } else if (onUI && hit.yielded) {
        // The world widget stands behind a wall: the touch surface keeps the press.
        capture.onUI = true;
        capture.target = hit.surfaceHandler;
    } else {
        capture.target = sceneObject;
    }
    captures.push_back(capture);

    if (GameObject* target = capture.target.Get()) {
        PointerEventData event;
        event.pointerId = input.id;
        event.position = event.pressPosition = capture.pressPosition;
        event.screenPixels = input.pixels;
        Deliver(*target, &Component::OnPointerDown, event);
    }
}

void UIPointerRouter::Move(const PointerInput& input) {
    Capture* capture = FindCapture(input.id);
    if (!capture) return;  // a hovering mouse
    PointerEventData event;
    event.pointerId = input.id;
    event.position = Canvas::PixelsToReference(input.pixels);
    event.pressPosition = capture->pressPosition;
    event.delta = event.position - capture->lastPosition;
    event.screenPixels = input.pixels;
    capture->lastPosition = event.position;
    MaybeHandOver(*capture, event);
    if (GameObject* target = capture->target.Get()) Deliver(*target, &Component::OnDrag, event);
}

void UIPointerRouter::Up(const PointerInput& input) {
    auto it = std::find_if(captures.begin(), captures.end(),
                           [&](const Capture& c) { return c.pointerId == input.id; });
    if (it == captures.end()) return;
    const Capture capture = *it;
    captures.erase(it);
    GameObject* target = capture.target.Get();
    if (!target) return;
    PointerEventData event;
    event.pointerId = input.id;
    event.position = Canvas::PixelsToReference(input.pixels);
    event.pressPosition = capture.pressPosition;
    event.delta = event.position - capture.lastPosition;
    event.screenPixels = input.pixels;
    Deliver(*target, &Component::OnPointerUp, event);
}

void UIPointerRouter::MaybeHandOver(Capture& capture, const PointerEventData& event) {
    if (!capture.onUI || capture.handedOver) return;
    if (Distance(event.position, capture.pressPosition) < kDragThreshold) return;
    GameObject* target = capture.target.Get();
    if (!target || !LetsDragsThrough(*target)) return;
    ScrollView* scroll = ScrollViewAbove(*target);
    if (!scroll) return;
    capture.handedOver = true;
    for (const auto& owned : target->Components()) {
        if (auto* s = dynamic_cast<Selectable*>(owned.get())) s->CancelPress(capture.pointerId);
    }
    capture.target = &scroll->GetGameObject();
    // The scroll view starts from where the finger went down, so the content moves by the whole
    // way the finger has come.
    PointerEventData press = event;
    press.position = capture.pressPosition;
    press.screenPixels = capture.pressPixels;
    press.delta = {};
    Deliver(scroll->GetGameObject(), &Component::OnPointerDown, press);
}

}  // namespace engine
