// ClickableUIList: the on-screen button groups (interact button, inventory, shop, settings and the
// like) that every full-screen mode hides when it opens and shows when it closes, in pairs.
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class ClickableUIList : public engine::Component {
  public:
    std::vector<engine::Ref<engine::CanvasGroup>> clickableUIs;  // scene data

    // Every group: invisible, not interactable, lets touches through.
    void CloseClickableUIs();
    // Every group: visible, interactable, blocks touches.
    void OpenClickableUIs();
};

}  // namespace game
