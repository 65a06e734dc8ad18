/*
 * Shows a label with an item's picture, name and pack count next to a point in the world. OpenUI
 * places and fills the label before it starts the growth from zero scale, and CloseUI stops that
 * growth and hides it. currentData holds the item on show, so repeated calls for it return early.
 */
#include "supplies/box_information_ui.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "menu/order_item_data.h"

namespace game {

bool BoxInformationUI::IsOpen() const {
    const engine::GameObject* label = ui.Get();
    return label && label->ActiveSelf();
}

void BoxInformationUI::OpenUI(const OrderItemData& data, engine::Vector3 boxPosition) {
    // Compares the item's address, not the box, so two boxes sharing one item data count as the
    // same.
    if (IsOpen() && currentData == &data) return;
    engine::GameObject* label = ui.Get();
    if (!label) return;
    currentData = &data;

    // Beside the box on screen, kept wholly inside it (canvas units, bottom left origin).
    if (auto* rect = label->GetComponent<engine::RectTransform>()) {
        engine::Vector2 point{0.0f, 0.0f};
        if (const engine::Camera* camera = engine::Camera::Main()) {
            const engine::Vector3 pixels = camera->WorldToScreenPoint(boxPosition);
            point = engine::Canvas::PixelsToReference({pixels.x, pixels.y});
        }
        // Added after the conversion, so the gap is in canvas units and does not depend on the
        // screen's resolution.
        point.x += kSideOffset;
        rect->anchoredPosition = engine::Canvas::KeepOnScreen(point, rect->sizeDelta * 0.5f);
    }
    if (engine::Image* picture = image.Get()) picture->sprite = data.itemImage;
    if (engine::Label* text = name.Get()) text->text = data.itemName;
    if (engine::Label* text = count.Get()) text->text = "Count: " + std::to_string(data.itemCount);

    scaleTween.Kill();
    label->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    label->SetActive(true);
    scaleTween = engine::tween::Scale(label->GetTransform(), {1.0f, 1.0f, 1.0f}, kScaleSeconds);
}

void BoxInformationUI::CloseUI() {
    engine::GameObject* label = ui.Get();
    if (!label || !label->ActiveSelf()) return;
    // Stopped before hiding, so no running growth goes on driving a hidden label.
    scaleTween.Kill();
    label->SetActive(false);
    currentData = nullptr;
}

}  // namespace game
