/*
 * Hides a list of scene objects and later shows them again from a per-entry memory, with the
 * closed flag keeping a second close from overwriting that memory with hidden states.
 */
#include "player/clickable_uis.h"

namespace game {

void ClickableUIs::CloseAllClickableUIs() {
    if (clickableUIsClosed) return;
    clickableUIsClosed = true;
    for (ClickableUI& entry : clickables) {
        engine::GameObject* object = entry.uiObject.Get();
        if (!object) continue;
        // Must be read before SetActive(false), after which ActiveInHierarchy() would be false.
        entry.isActive = object->ActiveInHierarchy();
        object->SetActive(false);
    }
}

void ClickableUIs::OpenAllClickableUIs() {
    clickableUIsClosed = false;
    for (const ClickableUI& entry : clickables) {
        engine::GameObject* object = entry.uiObject.Get();
        if (!object) continue;
        // A button switched on while the mode was open stays on.
        object->SetActive(entry.isActive || object->ActiveSelf());
    }
}

}  // namespace game
