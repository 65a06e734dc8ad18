// PlusStack: a pool of kBadgeCount rising "+" badges. Each badge is a UI object whose first child
// is a label and whose second child a picture; `startingPoint` and `endingPoint` are UI points under
// the badges' parent, of which only the height (anchored y) is used. No other subsystem calls it; a
// scene control may.
#pragma once

#include <string_view>

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "frame/pool.h"

namespace game {

class PlusStack : public Pool {
  public:
    static constexpr int kBadgeCount = 5;
    static constexpr float kFadeSeconds = 1.9f;  // the badge fades out just before it lands
    static constexpr float kMoveSeconds = 2.0f;

    engine::Ref<engine::RectTransform> startingPoint;
    engine::Ref<engine::RectTransform> endingPoint;
    engine::Sprite stackImage;  // the picture shown on each badge

    // Fills the pool with kBadgeCount badges.
    void OnCreate() override;
    // Shows one rising badge; nothing when every badge is in the air. `tag` is not used.
    void OpenPlusStackUI(std::string_view tag);
};

}  // namespace game
