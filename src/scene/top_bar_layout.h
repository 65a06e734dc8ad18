// TopBarLayout: places the day pill of the kept top bar for the screen's shape, so no pill covers
// another from 320x240 to ultra-wide, and in portrait.
//
// The left group (star, money, energy) keeps its place at the top left; the settings button keeps
// the top right (the game scene's, `settingsReserve` canvas units wide with its margin). The day
// pill goes, in the first of these that fits:
//   1. the top centre (16:9 and wider);
//   2. the top row, right-aligned against the settings button (4:3, 5:4);
//   3. a second row, centred under the first (portrait); the warning banner moves down with it.
// The banner narrows to the screen, `margin` in from either side, when it is wider than that.
// Runs every frame before the layout pass; only a change of the canvas width moves anything.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"
#include "engine/ui/rect_transform.h"

namespace game {

class NotificationManager;

class TopBarLayout : public engine::Component {
  public:
    enum class Arrangement : int { Centred, BesideSettings, SecondRow };

    engine::Ref<engine::RectTransform> leftGroupEnd;  // the rightmost pill of the left group
    engine::Ref<engine::RectTransform> day;           // anchored at the top centre
    engine::Ref<NotificationManager> banner;
    float settingsReserve = 0.0f;  // canvas units kept free at the right
    float gap = 0.0f;              // canvas units between pills
    float rowTop = 0.0f;           // the first row's top edge (anchored y, <= 0)
    float rowStep = 0.0f;          // from one row's top edge to the next's
    engine::Vector2 bannerShown;   // the banner's place under a one-row bar
    float bannerWidth = 0.0f;      // canvas units, on a screen wide enough for it
    float bannerTextInset = 0.0f;  // the banner's width less its text's
    float margin = 0.0f;           // canvas units from the screen's sides

    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

    Arrangement Current() const { return arrangement; }
    // A scene's button left of the settings button (anchored and pivoted at its top right corner,
    // at `position`; each later one further left). They keep the top row while the left group
    // leaves them room; on a screen too narrow for that (a tall phone) they move under the settings
    // button together. Lays the bar out again.
    void AddButtonBesideSettings(engine::RectTransform& button, engine::Vector2 position);
    // Chooses the arrangement for the screen canvas's width now.
    void Apply();

  private:
    Arrangement arrangement = Arrangement::Centred;
    float laidOutWidth = -1.0f;
    struct Beside {
        engine::Ref<engine::RectTransform> button;
        engine::Vector2 position;
    };
    std::vector<Beside> besideSettings;
};

// BelowTopBar: keeps a top-anchored widget of the game scene (the ticket strip) under the kept top
// bar, moving it down a row while the bar has two (portrait) so the day pill never lies on it.
// Lives on an object that stays active, so it follows even while its widget is hidden.
class BelowTopBar : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> widget;
    engine::Vector2 authoredPosition;  // its anchored position under a one-row bar

    void OnUpdate() override;

  private:
    engine::Ref<TopBarLayout> bar;
    bool searched = false;
    float laidOutDrop = -1.0f;
};

}  // namespace game
