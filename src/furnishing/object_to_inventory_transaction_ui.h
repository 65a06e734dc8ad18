// ObjectToInventoryTransactionUI: one fly-in icon, the picture that travels from a piece of
// furniture on the screen to the inventory button. The inventory keeps the free ones in a list.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/sprite.h"

namespace game {

class ObjectToInventoryTransactionUI : public engine::Component {
  public:
    engine::Ref<engine::Image> image;

    // Sets the picture (its pictogram; ink and badge stay the icon's) and shows the icon.
    void Initialize(const engine::Sprite& sprite);
};

}  // namespace game
