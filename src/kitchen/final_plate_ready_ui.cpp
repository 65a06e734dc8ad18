/*
 * Places a small panel over a finished plate and, for the ready panel, moves that plate onto the
 * tray. Open stores the plate that the button handler later acts on, and Close clears it, so a
 * click with no current plate does nothing.
 */
#include "kitchen/final_plate_ready_ui.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "kitchen/kitchen_links.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/take_final_food_plate.h"

namespace game {

void FinalPlatePanel::Open(TakeFinalFoodPlate& plate) {
    const engine::Transform& t = plate.GetTransform();
    if (engine::RectTransform* rect = panelRect.Get()) {
        // Offset along the plate's own up: a plate at height 1.0 with up (0, 1, 0) puts the panel
        // at 1.3.
        rect->GetTransform().SetPosition(t.Position() + t.Up() * kHeightOverPlate);
    }
    currentFinalPlate = &plate;
    if (engine::GameObject* root = ui.Get()) root->SetActive(true);
}

void FinalPlatePanel::Close() {
    currentFinalPlate = nullptr;
    if (engine::GameObject* root = ui.Get()) root->SetActive(false);
}

bool FinalPlatePanel::IsOpen() const {
    const engine::GameObject* root = ui.Get();
    return root && root->ActiveSelf();
}

void FinalPlateReadyUI::OnCreate() {
    if (engine::Button* b = button.Get()) click = b->onClick.Subscribe([this] { OnReadyButtonClicked(); });
}

void FinalPlateReadyUI::OnReadyButtonClicked() {
    TakeFinalFoodPlate* plate = currentFinalPlate.Get();
    // A full tray leaves the plate, the panel and the pass count as they were.
    if (!plate || !links::TrayHasFreePlace()) return;
    plate->PlayerTakingThePlate();
    // Counted off the pass only once it really went onto the tray (a box in hand refuses).
    if (plate->IsOnTray()) {
        if (auto* pass =
                FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::orderingTablePlateArea)) {
            pass->DecreasePlateCount();
        }
    }
}

}  // namespace game
