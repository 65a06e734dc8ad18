// BoxInformationUI: the label beside a box the player looks at: the item's picture, its name and
// "Count: " + the units a pack holds. It opens kSideOffset canvas units right of the box's screen
// point and grows from nothing over kScaleSeconds; looking at the same item again while it shows
// changes nothing.
#pragma once

#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

namespace game {

class OrderItemData;

class BoxInformationUI : public engine::Component {
  public:
    static constexpr float kSideOffset = 300.0f;  // canvas units right of the box
    static constexpr float kScaleSeconds = 0.5f;  // scaled time

    engine::Ref<engine::GameObject> ui;  // the label; its rect is placed at the box
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Label> count;
    const OrderItemData* currentData = nullptr;  // the item shown; owned by the catalogue
    engine::TweenHandle scaleTween;

    void OpenUI(const OrderItemData& data, engine::Vector3 boxPosition);
    void CloseUI();
    bool IsOpen() const;
};

}  // namespace game
