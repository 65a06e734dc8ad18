/*
 * Accepts an empty box from the player or a worker and passes the throw to boxCalls with a landing
 * point. The outline colour and the player's throw share one test, HoldsEmptyBox, so they cannot
 * disagree about the same box.
 */
#include "kitchen/trash_entry.h"

#include "engine/render/outline.h"
#include "frame/registries.h"

namespace game {

bool TrashEntry::ConditionForFrame() {
    if (engine::Outline* o = outline.Get()) o->color = HoldsEmptyBox() ? kAcceptColor : kRefuseColor;
    return true;
}

void TrashEntry::Interact() {
    // This test also proves boxCalls and playerComponents non-null, which the dereferences below
    // rely on.
    if (!HoldsEmptyBox()) return;
    InteractableObject::Interact();
    const engine::GameObject* point = trashPoint.Get();
    boxCalls->PlayerThrowToTrash(*playerComponents,
                                 point ? point->GetTransform().Position() : GetTransform().Position());
}

void TrashEntry::TakeTrashFromWorker(ProductBox& box) {
    if (!boxCalls) return;
    const engine::GameObject* point = trashPoint.Get();
    // Without a trashPoint the box falls to the trash can's own position.
    boxCalls->WorkerThrowToTrash(box, point ? point->GetTransform().Position() : GetTransform().Position());
}

bool TrashEntry::HoldsEmptyBox() const {
    const SimulationPlayerComponents* player = playerComponents.Get();
    return boxCalls && player && boxCalls->HoldsEmptyBox(*player);
}

}  // namespace game
