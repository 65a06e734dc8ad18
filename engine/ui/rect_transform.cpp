/*
 * Turns anchors, offsets and pivot into placement settings, and answers questions about where the
 * object ended up. The setters write only those settings, so a change reaches rect_ with the next
 * layout pass. The queries read what that pass stored: rect_ goes through toCanvas_ onto the
 * canvas plane, and the canvas maps the plane to window pixels. Hit tests walk the same chain
 * backwards.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_registry.h"

namespace engine {

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - OffsetMin();
    // With pivot 0.5, size 100 and position 0 the offsets are -50 and 50. Setting the minimum to
    // -30 gives shift 20, size 80 and position 10, so the maximum stays at 10 + 40 = 50.
    sizeDelta -= shift;
    anchoredPosition += Vector2{shift.x * (1.0f - pivot.x), shift.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - OffsetMax();
    sizeDelta += shift;
    anchoredPosition += Vector2{shift.x * pivot.x, shift.y * pivot.y};
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsetMin({inset, inset});
    // The maximum offset is measured from the top right anchor, so going inwards is negative. An
    // inset of 10 makes sizeDelta -20, and a parent 200 wide gives a width of 180.
    SetOffsetMax({-inset, -inset});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Vector2 RectTransform::PivotPosition() const {
    return {rect_.x + rect_.width * pivot.x, rect_.y + rect_.height * pivot.y};
}

Vector2 RectTransform::AnchoredPositionFor(Vector2 point) const {
    UIRect parentRect;
    if (const Transform* parent = GetTransform().Parent()) {
        if (const auto* parentRectTransform = parent->GetGameObject().GetComponent<RectTransform>()) {
            parentRect = parentRectTransform->Rect();
        }
    }
    const Vector2 size = parentRect.Size();
    // The pivot picks a point between the two anchor points. Anchors 0 and 1, pivot 0.25 and a
    // parent 400 wide starting at x 0 give 100, so a point at x 130 returns 30.
    const Vector2 reference{parentRect.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * size.x,
                            parentRect.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * size.y};
    return {point.x - reference.x, point.y - reference.y};
}

UIRect RectTransform::LocalRect() const {
    const Vector2 p = PivotPosition();
    return {rect_.x - p.x, rect_.y - p.y, rect_.width, rect_.height};
}

bool RectTransform::IsLaidOut() const {
    const UIRegistry* registry = UIRegistry::Find(GetGameObject().GetWorld());
    // An object the latest pass skipped keeps an older pass number, which marks its stored
    // rectangle as stale.
    return registry && layoutPass_ == registry->Pass() && canvas_.IsSet();
}

bool RectTransform::ScreenPointToLocal(Vector2 pixels, Vector2& local) const {
    const Canvas* canvas = canvas_.Get();
    if (!canvas || !IsLaidOut()) return false;
    Vector2 plane;
    if (!canvas->ScreenToPlane(pixels, plane)) return false;
    Affine2 inverse;
    // A transform without an inverse, such as one scaled to zero, has no local point to give, so
    // the object cannot be hit.
    if (!toCanvas_.Invert(inverse)) return false;
    local = inverse.Apply(plane) - PivotPosition();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const {
    Vector2 local;
    if (!ScreenPointToLocal(pixels, local) || !LocalRect().Contains(local)) return false;
    if (!clipped_) return true;
    // clip_ lies in the canvas plane, so the pivot-relative point is mapped forward again before
    // the test.
    return clip_.Contains(toCanvas_.Apply(local + PivotPosition()));
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Vector2 local[4] = {rect_.Min(), {rect_.x, rect_.YMax()}, rect_.Max(), {rect_.XMax(), rect_.y}};
    const Canvas* canvas = canvas_.Get();
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = toCanvas_.Apply(local[i]);
        if (canvas && canvas->IsWorldSpace()) {
            corners[i] = canvas->GetTransform().TransformPoint({p.x, p.y, 0.0f});
        } else {
            corners[i] = {p.x, p.y, 0.0f};
        }
    }
}

bool RectTransform::GetScreenCorners(Vector2 corners[4]) const {
    const Canvas* canvas = canvas_.Get();
    if (!canvas) return false;
    const Vector2 local[4] = {rect_.Min(), {rect_.x, rect_.YMax()}, rect_.Max(), {rect_.XMax(), rect_.y}};
    bool all = true;
    // PlaneToScreen stands before `&& all` so that a failed corner does not stop the later ones
    // from being computed.
    for (int i = 0; i < 4; ++i) all = canvas->PlaneToScreen(toCanvas_.Apply(local[i]), corners[i]) && all;
    return all;
}

bool RectTransform::ScreenCenter(Vector2& pixels) const {
    const Canvas* canvas = canvas_.Get();
    return canvas && canvas->PlaneToScreen(toCanvas_.Apply(rect_.Center()), pixels);
}

void RectTransform::ForceLayout() {
    UIRegistry::Of(World::Current()).Refresh();
}

Vector2 RectTransform::LayoutSize() {
    // The base is captured once, so later writes to sizeDelta do not change it. Each axis chooses
    // alone: a first size of 100 x 40 with preferredWidth 80 and no preferredHeight gives 80 x 40.
    if (!layoutBaseSet_) {
        layoutBase_ = sizeDelta;
        layoutBaseSet_ = true;
    }
    return {preferredWidth >= 0.0f ? preferredWidth : layoutBase_.x,
            preferredHeight >= 0.0f ? preferredHeight : layoutBase_.y};
}

namespace ui {
RectTransform* CreateUIObject(std::string name, RectTransform* parent) {
    GameObject* object = CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
    if (parent) object->SetLayer(parent->GetGameObject().Layer());
    return object->AddComponent<RectTransform>();
}

RectTransform& RectOf(GameObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}
}  // namespace ui

}  // namespace engine
