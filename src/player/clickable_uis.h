// ClickableUIs: the scene-bound buttons hidden while a full-screen mode is open. Closing remembers
// which of them were showing and hides them; opening restores what was remembered, and leaves on
// a button that something switched on in between. A second close before an open does nothing, so
// closing twice and opening once restores the buttons as they were before the first close.
#pragma once

#include <vector>

#include "frame/singleton.h"

namespace game {

class ClickableUIs : public Singleton<ClickableUIs> {
  public:
    struct ClickableUI {
        engine::Ref<engine::GameObject> uiObject;  // the button's object (scene data)
        bool isActive = false;                     // whether it was showing at the last close
    };

    std::vector<ClickableUI> clickables;  // scene data
    bool clickableUIsClosed = false;

    void CloseAllClickableUIs();
    void OpenAllClickableUIs();
};

}  // namespace game
