/*
 * Switches a whole list of canvas groups on or off; no earlier state is remembered, so opening
 * gives a group full alpha even if it was half faded before closing.
 */
#include "player/clickable_ui_list.h"

#include "engine/ui/canvas.h"

namespace game {

namespace {
void SetGroups(std::vector<engine::Ref<engine::CanvasGroup>>& groups, bool open) {
    for (const engine::Ref<engine::CanvasGroup>& ref : groups) {
        engine::CanvasGroup* group = ref.Get();
        if (!group) continue;
        group->alpha = open ? 1.0f : 0.0f;
        group->interactable = open;
        group->blocksRaycasts = open;
    }
}
}  // namespace

void ClickableUIList::CloseClickableUIs() {
    SetGroups(clickableUIs, false);
}

void ClickableUIList::OpenClickableUIs() {
    SetGroups(clickableUIs, true);
}

}  // namespace game
