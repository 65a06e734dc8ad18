#include "supplies/take_product_box.h"

#include "frame/registries.h"
#include "kitchen/tray_manager.h"
#include "supplies/box_information_ui.h"
#include "supplies/product_box.h"

namespace game {

namespace {
void OpenBoxLabel(const ProductBox& box) {
    BoxInformationUI* label = FromScene(&SceneRegistry::uiComponents, &UIComponents::boxInformationUI);
    if (const OrderItemData* data = box.Data(); label && data)
        label->OpenUI(*data, box.GetTransform().Position());
}

void CloseBoxLabel() {
    if (BoxInformationUI* label = FromScene(&SceneRegistry::uiComponents, &UIComponents::boxInformationUI))
        label->CloseUI();
}
}  // namespace

bool TakeProductBox::ConditionForFrame() {
    const ProductBox* target = box.Get();
    return target && target->State() == ProductBox::States::Loose;
}

void TakeProductBox::OpenFrame() {
    InteractableObject::OpenFrame();
    if (const ProductBox* target = box.Get(); target && IsFramed()) OpenBoxLabel(*target);
}

void TakeProductBox::CloseFrame() {
    InteractableObject::CloseFrame();
    CloseBoxLabel();
}

void TakeProductBox::Interact() {
    ProductBox* target = box.Get();
    // Only a box lying about: one already in hands, being placed or falling into the trash stays.
    if (!target || target->State() != ProductBox::States::Loose) return;
    InteractableObject::Interact();
    // Carrying is exclusive: the tray in hand refuses the box (the tray shows the warning).
    if (const TrayManager* tray =
            FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::tray)) {
        if (!tray->CanTakeBox()) return;
    }
    if (ProductBox* held = FromScene(&SceneRegistry::playerComponents,
                                     &SimulationPlayerComponents::playersCurrentBoxInHand)) {
        if (held != target) held->LeaveBox();
    }
    CloseFrame();
    target->TakenToPlayersHand();
}

}  // namespace game
