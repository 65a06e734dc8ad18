// Widgets: slider, toggles in a group, the dropdown and the horizontal scroll view.
#include <vector>

#include "ui/ui_fixture.h"

using namespace uitest;

namespace {

// Exercises the slider, toggle group, dropdown and scroll view through a simulated finger and
// checks what they report, show and refuse. The class builds the two widgets that need nested
// rectangles; the other tests build theirs in place. Positions given to the driver are canvas
// units, not pixels. Every test records the values its widget raises and compares them after the
// gestures. Before a test reads a rectangle that a change has moved, it steps the world or forces
// a layout.
class WidgetTest : public UITest {
  protected:
    // A slider 600 wide centred at (960, 540) with a fill area inset 50 on each side.
    Slider* MakeSlider(RectTransform* canvas) {
        // The root spans x 660 to 1260, so the inset fill area spans 710 to 1210. Its 500 units
        // carry a value range of 100, so 5 units of travel are 1 unit of value.
        RectTransform* root = MakeRect(canvas, "Volume", {960.0f, 540.0f}, {600.0f, 60.0f});
        root->GetGameObject().AddComponent<Image>();
        auto* slider = root->GetGameObject().AddComponent<Slider>();
        RectTransform* area = ui::CreateUIObject("Fill Area", root);
        area->Stretch();
        area->SetOffsetMin({50.0f, 0.0f});
        area->SetOffsetMax({-50.0f, 0.0f});
        RectTransform* fill = ui::CreateUIObject("Fill", area);
        fill->Stretch();
        // With raycasts off the fill never catches the finger, so a press over it goes to the
        // root's image.
        fill->GetGameObject().AddComponent<Image>()->raycastTarget = false;
        slider->fillRect = fill;
        slider->minValue = 10.0f;
        slider->maxValue = 110.0f;
        // 60 is the middle of 10 to 110, so a move to either bound is a real change.
        slider->SetValueWithoutNotify(60.0f);
        return slider;
    }

    // A scroll view 800 wide over content 2000 wide.
    ScrollView* MakeScrollView(RectTransform* canvas, float contentWidth) {
        RectTransform* view = MakeRect(canvas, "List", {960.0f, 540.0f}, {800.0f, 300.0f});
        view->GetGameObject().AddComponent<Image>();
        auto* scroll = view->GetGameObject().AddComponent<ScrollView>();
        RectTransform* viewport = ui::CreateUIObject("Viewport", view);
        scroll->viewport = viewport;
        scroll->SetViewportOffsets(0.0f, 0.0f);
        // The two offsets set the left and right sides; these anchors tie the viewport to the
        // view's bottom and top.
        viewport->anchorMin.y = 0.0f;
        viewport->anchorMax.y = 1.0f;
        RectTransform* content = ui::CreateUIObject("Content", viewport);
        // The content hangs from the middle of the viewport's left edge, so at position 0 its
        // surplus lies to the right.
        content->Place({0.0f, 0.5f}, {}, {contentWidth, 300.0f});
        scroll->content = content;
        return scroll;
    }
};

}  // namespace

TEST_F(WidgetTest, ASliderClampsToItsBoundsAndReportsEachChange) {
    RectTransform* canvas = MakeCanvas();
    Slider* slider = MakeSlider(canvas);
    std::vector<float> reported;
    Subscription s = slider->onValueChanged.Subscribe([&](float v) { reported.push_back(v); });

    // SetSlider returns true even when the value stays put; it tells that the slider took the
    // input, not that it changed. Here 500 clamps to 110, and -3 clamps to 10.
    EXPECT_TRUE(driver->SetSlider(*slider, 500.0f));
    EXPECT_TRUE(driver->SetSlider(*slider, 500.0f));  // no change, no report
    EXPECT_TRUE(driver->SetSlider(*slider, -3.0f));
    // The value is 10 here, already whole, so switching the rounding on adds no report of its own.
    // The next input, 42.4, rounds to 42.
    slider->wholeNumbers = true;
    EXPECT_TRUE(driver->SetSlider(*slider, 42.4f));
    EXPECT_EQ(reported, (std::vector<float>{110.0f, 10.0f, 42.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 42.0f);
    // The fill shows the normalised value.
    world->Step(1.0f / 60.0f);
    // 42 lies (42 - 10) / 100 = 0.32 along the range, so the fill is 160 of the area's 500 units.
    EXPECT_NEAR(slider->fillRect->Rect().width, 500.0f * 0.32f, 1e-3f);

    // Dragging along the fill area: its left end is the minimum, beyond its right end the maximum.
    slider->wholeNumbers = false;
    // The finger is measured against the fill area, the fill's parent, and not against the wider
    // root.
    const RectTransform* area =
        slider->fillRect->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>();
    const float left = area->Rect().x;
    // 125 of 500 units is a quarter of the way: 10 + 0.25 * 100 = 35.
    driver->PressAt({left + 125.0f, 540.0f});
    EXPECT_NEAR(slider->Value(), 35.0f, 1e-3f) << "a press jumps to the finger";
    // This is x 1610, well outside the slider, and a little higher than the press. The drag still
    // belongs to the slider, which clamps it.
    driver->DragTo({left + 900.0f, 545.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 110.0f);
    driver->DragTo({left - 400.0f, 545.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    driver->ReleaseAt({left - 400.0f, 545.0f});
    EXPECT_FLOAT_EQ(reported.back(), 10.0f);

    // Not interactable: a drag changes nothing.
    slider->interactable = false;
    EXPECT_FALSE(driver->SetSlider(*slider, 80.0f));
    // On an interactable slider this press at half the area would give 60, so a value still at 10
    // shows that it was refused.
    driver->PressAt({left + 250.0f, 540.0f});
    driver->Release();
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
    RectTransform* canvas = MakeCanvas();
    GameObject* holder = CreateObject("Difficulty");
    auto* group = holder->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes;
    std::vector<Subscription> subs;
    for (int i = 0; i < 3; ++i) {
        // The centres are 400, 700 and 1000 and each toggle is 200 wide, so they don't overlap and
        // a click hits just one.
        RectTransform* rect =
            MakeRect(canvas, "Toggle", {400.0f + 300.0f * static_cast<float>(i), 500.0f}, {200.0f, 100.0f});
        rect->GetGameObject().AddComponent<Image>();
        RectTransform* mark = ui::CreateUIObject("Check", rect);
        auto* check = mark->GetGameObject().AddComponent<Image>();
        check->sprite = Sprite("check");
        auto* toggle = rect->GetGameObject().AddComponent<Toggle>();
        toggle->checkmark = check;
        toggle->SetGroup(group);
        // The first toggle starts on. This is set silently and before the subscription, so the
        // record holds only what the clicks cause.
        toggle->SetIsOnWithoutNotify(i == 0);
        // Going on records i and going off records -i - 10. The shift by 10 keeps toggle 0 going
        // off (-10) apart from it going on (0). The index is captured by value, as the loop
        // variable is gone when the event is raised.
        subs.push_back(toggle->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.push_back(on ? i : -i - 10); }));
        toggles.push_back(toggle);
    }

    driver->ClickAt(*toggles[2]->GetComponent<RectTransform>());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(changes, (std::vector<int>{-10, 2})) << "the old one goes off first, then the new one reports";
    EXPECT_FALSE(toggles[0]->checkmark->Enabled());
    EXPECT_TRUE(toggles[2]->checkmark->Enabled());
    driver->ClickAt(*toggles[2]->GetComponent<RectTransform>());
    EXPECT_TRUE(toggles[2]->IsOn()) << "the only one on stays on";
    // The rule is read at the click, so the same click that was refused a moment ago now leaves
    // the group with nothing on.
    group->allowSwitchOff = true;
    driver->ClickAt(*toggles[2]->GetComponent<RectTransform>());
    EXPECT_EQ(group->ActiveToggle(), nullptr);
}

TEST_F(WidgetTest, ADropdownOpensAListAboveEverythingAndKeepsTheChoice) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rect = MakeRect(canvas, "Quality", {960.0f, 800.0f}, {400.0f, 80.0f});
    rect->GetGameObject().AddComponent<Image>();
    auto* dropdown = rect->GetGameObject().AddComponent<Dropdown>();
    RectTransform* caption = ui::CreateUIObject("Caption", rect);
    caption->Stretch();
    dropdown->captionText = caption->GetGameObject().AddComponent<Label>();
    dropdown->options = {"Low", "Medium", "High"};
    // The dropdown's lower edge is at y 760 and this button spans 590 to 690, in the way of the
    // list that opens downwards.
    Button* below = MakeButton(canvas, "Below", {960.0f, 640.0f}, {400.0f, 100.0f});  // under the open list
    Counter belowClicks(below->onClick);
    std::vector<int> chosen;
    Subscription s = dropdown->onValueChanged.Subscribe([&](int v) { chosen.push_back(v); });
    // One step lets the caption show the first option, though nothing has been chosen.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(dropdown->captionText->text, "Low");

    driver->ClickAt(*rect);
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(dropdown->ItemButton(2), nullptr);
    EXPECT_TRUE(driver->Click(*dropdown->ItemButton(2)));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->captionText->text, "High");
    EXPECT_EQ(belowClicks.count, 0) << "the list covered the button below";

    // A click beside the open list only closes it.
    driver->ClickAt(*rect);
    ASSERT_TRUE(dropdown->IsExpanded());
    // This point is outside both the dropdown (x 760 to 1160) and its list.
    driver->PressAt({200.0f, 200.0f});
    driver->ReleaseAt({200.0f, 200.0f});
    EXPECT_FALSE(dropdown->IsExpanded());
    // The button takes clicks again, so nothing of the closed list is left over it. The single
    // recorded choice shows that closing reported nothing.
    EXPECT_TRUE(driver->Click(*below));
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(WidgetTest, DraggingAScrollViewMovesItsPositionWithinZeroToOne) {
    RectTransform* canvas = MakeCanvas();
    ScrollView* scroll = MakeScrollView(canvas, 2000.0f);  // 1200 past the viewport
    std::vector<float> positions;
    Subscription s = scroll->onValueChanged.Subscribe([&](float v) { positions.push_back(v); });
    // Overflow depends on the laid out widths, so the layout has to run before it is read.
    RectTransform::ForceLayout();
    EXPECT_NEAR(scroll->Overflow(), 1200.0f, 1e-3f);

    driver->PressAt({1100.0f, 540.0f});
    // The move is split into three steps, and each one shifts the content and raises one report.
    // 300 / 1200 gives 0.25.
    driver->DragTo({800.0f, 560.0f}, 0, 3);  // content follows the finger left: 300 of 1200
    EXPECT_NEAR(scroll->NormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_EQ(positions.size(), 3u);
    driver->DragTo({-2000.0f, 560.0f});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1.0f) << "clamped at the right end";
    world->Step(1.0f / 60.0f);
    // At position 1 the right edges of content and viewport meet. The step before lets the content
    // take its place.
    EXPECT_NEAR(scroll->content->Rect().XMax(), scroll->viewport->Rect().XMax(), 1e-3f);
    driver->DragTo({3000.0f, 560.0f});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 0.0f) << "clamped at the left end";
    driver->Release();
    EXPECT_FALSE(scroll->IsDragging());

    // Viewport offsets narrow the window and so lengthen the way.
    scroll->SetViewportOffsets(100.0f, 60.0f);
    RectTransform::ForceLayout();
    EXPECT_FLOAT_EQ(scroll->ViewportLeftOffset(), 100.0f);
    EXPECT_FLOAT_EQ(scroll->ViewportRightOffset(), 60.0f);
    EXPECT_NEAR(scroll->viewport->Rect().width, 640.0f, 1e-3f);
    // The viewport shrinks to 800 - 100 - 60 = 640, which leaves 2000 - 640 = 1360 to scroll.
    EXPECT_NEAR(scroll->Overflow(), 1360.0f, 1e-3f);

    // Content narrower than the viewport cannot move.
    scroll->content->sizeDelta.x = 300.0f;
    driver->PressAt({1100.0f, 540.0f});
    driver->DragTo({700.0f, 540.0f});
    driver->Release();
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 0.0f);
}
