#include "scene/top_bar_layout.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "frame/notification_manager.h"

namespace game {

void TopBarLayout::Apply() {
    engine::RectTransform* pill = day.Get();
    const engine::RectTransform* left = leftGroupEnd.Get();
    if (!pill || !left) return;
    const float width = engine::Canvas::ScreenCanvasSize().x;
    if (width == laidOutWidth) return;
    laidOutWidth = width;

    // The left group's right edge: its pill is anchored, and pivoted, at its top left corner.
    const float leftEnd = left->anchoredPosition.x + left->sizeDelta.x;
    const float half = pill->sizeDelta.x * 0.5f;
    float reserve = settingsReserve;
    // The buttons beside the settings stay a row: they keep the top row together while the
    // leftmost leaves the left group room, else all go under the settings button together, shifted
    // right by what the nearest one stood left of it.
    float groupReserve = 0.0f;
    for (const Beside& b : besideSettings)
        if (const engine::RectTransform* extra = b.button.Get())
            groupReserve = std::max(groupReserve, -b.position.x + extra->sizeDelta.x);  // its left edge
    if (groupReserve > 0.0f) {
        const bool fits = width - groupReserve - gap >= leftEnd;
        // The nearest is the rightmost: its pivot is its top right corner.
        const Beside* nearest = nullptr;
        for (const Beside& b : besideSettings)
            if (b.button && (!nearest || b.position.x > nearest->position.x)) nearest = &b;
        const float nearestReserve = -nearest->position.x + nearest->button->sizeDelta.x;
        const float shift = nearestReserve - settingsReserve;
        for (const Beside& b : besideSettings) {
            engine::RectTransform* extra = b.button.Get();
            if (!extra) continue;
            extra->anchoredPosition =
                fits ? b.position : engine::Vector2{b.position.x + shift, b.position.y - rowStep};
        }
        if (fits) reserve = std::max(reserve, groupReserve);
    }
    const float free = width - reserve - gap;  // the day pill's right edge may reach this
    float x = 0.0f;                            // from the top centre
    float top = rowTop;
    if (width * 0.5f - half >= leftEnd + gap && width * 0.5f + half <= free) {
        arrangement = Arrangement::Centred;
    } else if (free - 2.0f * half >= leftEnd + gap) {
        arrangement = Arrangement::BesideSettings;
        x = free - half - width * 0.5f;
    } else {
        arrangement = Arrangement::SecondRow;
        top = rowTop - rowStep;
    }
    pill->anchoredPosition = {x, top};  // anchored and pivoted at its top centre
    if (NotificationManager* manager = banner.Get()) {
        const float drop = arrangement == Arrangement::SecondRow ? rowStep : 0.0f;
        manager->shownPosition = {bannerShown.x, bannerShown.y - drop};
        if (engine::RectTransform* b = manager->banner.Get()) {
            const float w = std::min(bannerWidth, width - 2.0f * margin);
            b->sizeDelta.x = w;
            if (engine::Label* text = manager->notificationText.Get())
                if (auto* r = text->GetGameObject().GetComponent<engine::RectTransform>())
                    r->sizeDelta.x = w - bannerTextInset;
            if (manager->IsBannerVisible()) b->anchoredPosition = manager->shownPosition;
        }
    }
}

void TopBarLayout::AddButtonBesideSettings(engine::RectTransform& button, engine::Vector2 position) {
    besideSettings.push_back({&button, position});
    laidOutWidth = -1.0f;
}

void BelowTopBar::OnUpdate() {
    engine::RectTransform* rect = widget.Get();
    if (!rect) return;
    if (!searched) {  // one walk of the scene: the bar is built with the boot scene, before this one
        bar = engine::World::Current().FindComponent<TopBarLayout>(true);
        searched = true;
    }
    const TopBarLayout* layout = bar.Get();
    const float drop =
        layout && layout->Current() == TopBarLayout::Arrangement::SecondRow ? layout->rowStep : 0.0f;
    if (drop == laidOutDrop) return;
    laidOutDrop = drop;
    rect->anchoredPosition = {authoredPosition.x, authoredPosition.y - drop};
}

}  // namespace game
