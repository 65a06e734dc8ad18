#include "player/ui_place.h"

#include "engine/ui/rect_transform.h"

namespace game {

bool PlaceAtScreenPoint(engine::RectTransform& rect, engine::Vector2 pixels) {
    engine::Transform* parentTransform = rect.GetTransform().Parent();
    if (!parentTransform) return false;
    const engine::RectTransform* parent =
        parentTransform->GetGameObject().GetComponent<engine::RectTransform>();
    engine::Vector2 point;
    if (!parent || !parent->ScreenPointToLocal(pixels, point)) return false;

    // Both the point and the parent's local rectangle are relative to the parent's pivot; the
    // anchored position is measured from the anchors' reference point (see rect_transform.h).
    const engine::UIRect area = parent->LocalRect();
    const engine::Vector2 size = area.Size();
    const engine::Vector2 anchorMinPoint{area.x + rect.anchorMin.x * size.x,
                                         area.y + rect.anchorMin.y * size.y};
    const engine::Vector2 anchorMaxPoint{area.x + rect.anchorMax.x * size.x,
                                         area.y + rect.anchorMax.y * size.y};
    const engine::Vector2 reference{
        engine::math::LerpUnclamped(anchorMinPoint.x, anchorMaxPoint.x, rect.pivot.x),
        engine::math::LerpUnclamped(anchorMinPoint.y, anchorMaxPoint.y, rect.pivot.y)};
    rect.anchoredPosition = point - reference;
    return true;
}

}  // namespace game
