/*
 * Cycles a fixed set of badges through rising, fading flights. OpenPlusStackUI takes an idle
 * badge, places it at the start height and starts the fades and the move; the end of the move
 * returns it to the pool. A badge in flight is not idle, so overlapping calls use different
 * badges.
 */
#include "economy/plus_stack.h"

#include "engine/ui/graphics.h"
#include "engine/ui/ui_tweens.h"

namespace game {

namespace {

constexpr size_t kLabelChild = 0;
constexpr size_t kPictureChild = 1;

template <typename T>
T* ChildComponent(engine::GameObject& badge, size_t index) {
    engine::Transform* child = badge.GetTransform().GetChild(index);
    return child ? child->GetGameObject().GetComponent<T>() : nullptr;
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

}  // namespace

void PlusStack::OnCreate() {
    Initialize(kBadgeCount);
}

void PlusStack::OpenPlusStackUI(std::string_view /*tag*/) {
    // Badges destroyed behind the pool's back are dropped; an empty pool does not grow.
    engine::GameObject* badge = TakeIdle();
    if (!badge) return;

    engine::RectTransform& rect = engine::ui::RectOf(*badge);
    // An unset point counts as height 0.
    const float startY = startingPoint ? startingPoint->anchoredPosition.y : 0.0f;
    const float endY = endingPoint ? endingPoint->anchoredPosition.y : 0.0f;
    rect.anchoredPosition = {0.0f, startY};

    auto* label = ChildComponent<engine::Label>(*badge, kLabelChild);
    auto* picture = ChildComponent<engine::Image>(*badge, kPictureChild);
    if (picture) picture->sprite = stackImage;
    badge->SetActive(true);
    if (label) engine::ui::Fade(*label, 0.0f, kFadeSeconds);
    if (picture) engine::ui::Fade(*picture, 0.0f, kFadeSeconds);

    engine::Ref<PlusStack> self(this);
    engine::Ref<engine::GameObject> flying(badge);
    engine::Ref<engine::Label> labelRef(label);
    engine::Ref<engine::Image> pictureRef(picture);
    engine::ui::AnchorMove(rect, {0.0f, endY}, kMoveSeconds).OnComplete([self, flying, labelRef, pictureRef] {
        // The pool or the badge may have been destroyed during the flight.
        if (!self || !flying) return;
        self->CloseObjectAndAddList(flying.Get());
        // Opening a badge does not reset its opacity, so without this it would start its next
        // flight invisible. The fades end at 1.9 s and the move at 2 s, so no fade is left to undo
        // it.
        SetAlpha(labelRef.Get(), 1.0f);
        SetAlpha(pictureRef.Get(), 1.0f);
    });
}

}  // namespace game
