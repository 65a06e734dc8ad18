// TakingOrderCanvas: the hold indicator while the player takes a table's orders (reached as
// UIComponents.takingOrderCanvas). OpenUI fills the indicator and each seat's fill ring from
// their current value to 1 over the given seconds, linearly; when the main fill completes the
// table's orders are taken. CloseUI (the button released, the table no longer framed) puts every
// ring back to 0 and stops the fills, so an interrupted hold takes nothing.
#pragma once

#include <vector>

#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"

namespace game {

class TableEntry;

class TakingOrderCanvas : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ui;                         // the hold indicator
    engine::Ref<engine::Image> fillingImage;                    // its fill, 0..1
    std::vector<engine::Ref<engine::Image>> seatFillingImages;  // the seats' rings being filled
    engine::TweenHandle fillTween;                              // the running main fill

    // Nothing without a table station; otherwise remembers the rings, fills and shows the indicator.
    void OpenUI(float seconds, TableEntry* tableEntry, const std::vector<engine::Ref<engine::Image>>& images);
    void StartFilling(float seconds, TableEntry* tableEntry);
    // Every ring back to 0, every fill stopped, the indicator hidden.
    void CloseUI();

    bool IsOpen() const;
    // The main fill now (0 when closed).
    float Fill() const;
    // The station whose orders the running fill will take, or null.
    TableEntry* FillingEntry() const;

  private:
    engine::Ref<TableEntry> fillingEntry;
    std::vector<engine::TweenHandle> seatTweens;
};

}  // namespace game
