/*
 * Moves the brush to a stain and switches its animator between scrubbing and closing, clearing the
 * opposite trigger so the latest request wins.
 */
#include "upkeep/cleaning_brush.h"

namespace game {

void CleaningBrush::Clean(engine::Vector3 position) {
    GetTransform().SetPosition(position);
    if (engine::Animator* a = animator.Get()) {
        a->ResetTrigger(CloseHash);
        a->SetTrigger(CleanHash);
    }
}

void CleaningBrush::Close() {
    if (engine::Animator* a = animator.Get()) {
        a->ResetTrigger(CleanHash);
        a->SetTrigger(CloseHash);
    }
}

}  // namespace game
