// The ticket strip's layout: its width by card count, collapsing and expanding, the badge and the
// caption.
//
// Layout by state, n = cards under `content` (viewport upper-right offset; button anchored position):
//   expanded, n = 0   board hidden              (0, 0)      (0, 0)
//   expanded, n = 1   scrolling off             (0, 0)      (-230, buttonY)
//   expanded, n = 2   scrolling on              (-210, 0)   (-10, buttonY)
//   expanded, n >= 3  scrolling on              (0, 0)      (210, buttonY)
//   collapsed         scrolling off, back to 0  (-420, 0)   (-230, buttonY)
#include <algorithm>
#include <string>

#include "kitchen/food_canvas_scroll_view.h"

namespace game {

namespace {

// Frame times summed in floats drift; a step this close to the end counts as the end.
constexpr float kEndTolerance = 1e-4f;

}  // namespace

void FoodCanvasScrollView::OnButtonClicked() {
    isExpanded = !isExpanded;
    if (engine::Button* toggle = button.Get()) toggle->interactable = false;
    FitScrollViewToCurrentState(false);
}

void FoodCanvasScrollView::FitScrollViewToCurrentState(bool newLoaded) {
    const int n = CardCount();
    engine::Vector2 viewportTarget{0.0f, 0.0f};
    engine::Vector2 buttonTarget{0.0f, 0.0f};
    if (!isExpanded) {
        OpenUI();
        horizontal = false;
        viewportTarget = {kCollapsedViewportX, 0.0f};
        buttonTarget = {kOneCardButtonX, buttonY};
        if (scrollRoutine.IsRunning()) StopRoutine(scrollRoutine);
        scrollingBack = false;
        scrollRoutine = StartRoutine(SmoothScrollUnExpended());
    } else if (n == 0) {
        CloseUI();
    } else if (n == 1) {
        OpenUI();
        horizontal = false;
        buttonTarget = {kOneCardButtonX, buttonY};
    } else if (n == 2) {
        OpenUI();
        horizontal = true;
        viewportTarget = {kTwoCardsViewportX, 0.0f};
        buttonTarget = {kTwoCardsButtonX, buttonY};
    } else {
        OpenUI();
        horizontal = true;
        buttonTarget = {kManyCardsButtonX, buttonY};
    }
    if (layoutRoutine.IsRunning()) StopRoutine(layoutRoutine);
    animating = false;
    if (newLoaded) {
        SetViewportAndButtonPositions(viewportTarget, buttonTarget);
    } else {
        animating = true;
        layoutRoutine = StartRoutine(AnimateViewportAndButton(viewportTarget, buttonTarget));
    }
}

engine::Routine FoodCanvasScrollView::AnimateViewportAndButton(engine::Vector2 viewportTarget,
                                                               engine::Vector2 buttonTarget) {
    engine::RectTransform* view = viewport.Get();
    engine::RectTransform* buttonArea = buttonRect.Get();
    const engine::Vector2 viewportStart = view ? view->OffsetMax() : engine::Vector2{};
    const engine::Vector2 buttonStart = buttonArea ? buttonArea->anchoredPosition : engine::Vector2{};
    float elapsed = 0.0f;
    while (true) {
        elapsed += GetGameObject().GetWorld().GetTime().deltaTime;
        const float t = std::clamp(elapsed / kLayoutSeconds, 0.0f, 1.0f);
        if ((view = viewport.Get())) view->SetOffsetMax(viewportStart + (viewportTarget - viewportStart) * t);
        if ((buttonArea = buttonRect.Get()))
            buttonArea->anchoredPosition = buttonStart + (buttonTarget - buttonStart) * t;
        if (elapsed + kEndTolerance >= kLayoutSeconds) break;
        co_await engine::NextFrame();
    }
    SetViewportAndButtonPositions(viewportTarget, buttonTarget);
}

void FoodCanvasScrollView::SetViewportAndButtonPositions(engine::Vector2 viewportTarget,
                                                         engine::Vector2 buttonTarget) {
    if (engine::RectTransform* view = viewport.Get()) view->SetOffsetMax(viewportTarget);
    if (engine::RectTransform* buttonArea = buttonRect.Get()) buttonArea->anchoredPosition = buttonTarget;
    animating = false;
    UpdateUIState();
    if (engine::Button* toggle = button.Get()) toggle->interactable = true;
}

engine::Routine FoodCanvasScrollView::SmoothScrollUnExpended() {
    engine::ScrollView* scroll = scrollRect.Get();
    if (!scroll) co_return;
    scrollingBack = true;
    const float start = scroll->NormalizedPosition();
    float elapsed = 0.0f;
    while (true) {
        elapsed += GetGameObject().GetWorld().GetTime().deltaTime;
        const float t = std::clamp(elapsed / kScrollBackSeconds, 0.0f, 1.0f);
        if ((scroll = scrollRect.Get())) scroll->SetNormalizedPosition(start + (0.0f - start) * t);
        if (elapsed + kEndTolerance >= kScrollBackSeconds) break;
        co_await engine::NextFrame();
    }
    if ((scroll = scrollRect.Get())) scroll->SetNormalizedPosition(0.0f);
    scrollingBack = false;
}

void FoodCanvasScrollView::UpdateUIState() {
    const int n = CardCount();
    const bool showBadge = !isExpanded && n > 1;
    if (engine::GameObject* badge = foodCountImage.Get()) badge->SetActive(showBadge);
    if (engine::Label* count = foodCount.Get(); count && showBadge) count->text = std::to_string(n);
    if (engine::Label* caption = buttonText.Get())
        caption->text = isExpanded ? kExpandedCaption : kCollapsedCaption;
    // Expanded, one card needs no button. Collapsed, the button stays while any card is left, or
    // the player could never open the strip again to read the last ticket.
    if (engine::Button* toggle = button.Get())
        toggle->GetGameObject().SetActive(n > 1 || (!isExpanded && n > 0));
}

void FoodCanvasScrollView::OpenUI() {
    if (engine::GameObject* root = ui.Get()) root->SetActive(true);
}

void FoodCanvasScrollView::CloseUI() {
    if (engine::GameObject* root = ui.Get()) root->SetActive(false);
}

int FoodCanvasScrollView::CardCount() const {
    const engine::GameObject* parent = content.Get();
    return parent ? static_cast<int>(parent->GetTransform().ChildCount()) : 0;
}

}  // namespace game
