// InventoryButton: the top bar's inventory button and the panel it opens. Opening takes the
// player's control (PlayerMode) and hides the button's highlight; closing gives it back, except
// that the on-screen buttons stay hidden while the object placer holds a piece.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"

namespace game {

class InventoryButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;         // opens
    engine::Ref<engine::Button> closeButton;    // closes
    engine::Ref<engine::GameObject> inventory;  // the panel

    void OnCreate() override;

    void Open();
    void Close();
    bool IsOpen() const;

  private:
    engine::Subscription opened;
    engine::Subscription closed;
};

}  // namespace game
