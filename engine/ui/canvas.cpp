/*
 * Registers canvases with the world's UI systems and converts points between window pixels, screen
 * canvas units and a world canvas's plane. Screen conversions rest on one scale, worked out from
 * the window size on each call, so a resize leaves nothing stale here. PlaneToScreen and
 * ScreenToPlane branch on the render mode: a screen canvas needs that scale alone, a world canvas
 * its transform and the main camera.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_system.h"
#include "engine/ui/ui_registry.h"

namespace engine {
namespace {
// How much the screen canvas follows the width (0) or the height (1) of the window: halfway keeps
// both 16:9 and taller or wider windows readable.
constexpr float kMatchWidthOrHeight = 0.5f;
// Shared by all canvases and raised before use, so the first one enabled gets 1. Enabling a canvas
// again gives it a new, higher number.
uint64_t gEnableSequence = 0;
}  // namespace

void Canvas::OnEnable() {
    enableSequence_ = ++gEnableSequence;
    World& world = GetGameObject().GetWorld();
    ui::RectOf(GetGameObject());
    UIRegistry::Of(world).AddCanvas(*this);
    UIPointerRouter::Of(world);
    UIDrawSystem::Of(world);
}

void Canvas::OnDisable() {
    // Find may give null, and then there is nothing to leave.
    if (UIRegistry* registry = UIRegistry::Find(GetGameObject().GetWorld())) registry->RemoveCanvas(*this);
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        // A disabled canvas is passed over but the climb goes on, so an enabled one further up
        // still wins.
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
    }
    return root;
}

float Canvas::ScreenScaleFactor() {
    // Averaging logarithms makes doubling one side and halving the other cancel out. A 3840x1080
    // window gives ln 2 and 0, halfway 0.347, so a scale of 1.414.
    const float w = std::log(static_cast<float>(Screen::Width()) / Screen::kReferenceWidth);
    const float h = std::log(static_cast<float>(Screen::Height()) / Screen::kReferenceHeight);
    return std::exp(math::LerpUnclamped(w, h, kMatchWidthOrHeight));
}

Vector2 Canvas::ScreenCanvasSize() {
    const float s = ScreenScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Vector2 Canvas::KeepOnScreen(Vector2 centre, Vector2 halfSize) {
    const Vector2 screen = ScreenCanvasSize();
    // The low edge is tested last, so it wins when both overflow: on a 1920 wide screen, centre
    // 960 with half size 1000 becomes 920, then 1000.
    if (centre.x + halfSize.x > screen.x) centre.x = screen.x - halfSize.x;
    if (centre.x - halfSize.x < 0.0f) centre.x = halfSize.x;
    if (centre.y + halfSize.y > screen.y) centre.y = screen.y - halfSize.y;
    if (centre.y - halfSize.y < 0.0f) centre.y = halfSize.y;
    return centre;
}

Vector2 Canvas::PixelsToReference(Vector2 pixels) {
    const float s = ScreenScaleFactor();
    // Y is flipped in pixels before scaling: at 1280x720, pixel (640, 180) becomes (960, 810).
    return {pixels.x / s, (static_cast<float>(Screen::Height()) - pixels.y) / s};
}

Vector2 Canvas::ReferenceToPixels(Vector2 reference) {
    const float s = ScreenScaleFactor();
    return {reference.x * s, static_cast<float>(Screen::Height()) - reference.y * s};
}

bool Canvas::PlaneToScreen(Vector2 planePoint, Vector2& pixels, float* depth) const {
    if (!IsWorldSpace()) {
        pixels = ReferenceToPixels(planePoint);
        if (depth) *depth = 1.0f;
        return true;
    }
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vector3 world = GetTransform().TransformPoint({planePoint.x, planePoint.y, 0.0f});
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // Both outputs are written before the near plane test, so they change even when the result is
    // false.
    pixels = {screen.x, screen.y};
    if (depth) *depth = screen.z;
    return screen.z >= camera->nearClip;
}

bool Canvas::ScreenToPlane(Vector2 pixels, Vector2& planePoint, float* distance) const {
    if (!IsWorldSpace()) {
        planePoint = PixelsToReference(pixels);
        if (distance) *distance = 0.0f;
        return true;
    }
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(pixels);
    const Transform& t = GetTransform();
    const Vector3 normal = t.Forward();
    const float along = Dot(ray.direction, normal);
    // A plane seen exactly edge on has no sensible point under the finger.
    constexpr float kEdgeOn = 1e-6f;
    if (std::fabs(along) < kEdgeOn) return false;
    // Solves Dot(origin + d * direction - position, normal) = 0 for d. The normal's sign cancels,
    // so either face of the canvas can be hit.
    const float d = Dot(t.Position() - ray.origin, normal) / along;
    if (d < 0.0f) return false;
    const Vector3 local = t.InverseTransformPoint(ray.GetPoint(d));
    planePoint = {local.x, local.y};
    if (distance) *distance = d;
    return true;
}

}  // namespace engine
