// FullScreenPanel: marks the root of a panel that takes over the screen (settings, statistics,
// the supply computer, ...), so that tools can tell which panels are open.
#pragma once

#include <string>

#include "engine/core/world.h"

namespace game {

class FullScreenPanel : public engine::Component {
  public:
    std::string panelName;  // "Settings", "DayStatistics", ...
};

}  // namespace game
