// Pointer routing: the topmost blocking graphic takes a finger, capture, multi-touch, canvas
// groups, clipping, scroll hand-over, world canvases and colliders under the UI.
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "ui/ui_fixture.h"

using namespace uitest;

namespace {

// Writes down every pointer event its object gets.
class PointerProbe : public Component {
  public:
    // One entry for each event in order of arrival, made of the kind and the finger's id, such as
    // "down0". Tests compare the whole list, so an extra or missing event shows up as well.
    std::vector<std::string> events;
    // Overwritten by each drag, so it holds the last step of a drag and not the total distance.
    Vector2 lastDelta;
    void OnPointerDown(const PointerEventData& e) override {
        events.push_back("down" + std::to_string(e.pointerId));
    }
    void OnDrag(const PointerEventData& e) override {
        events.push_back("drag" + std::to_string(e.pointerId));
        lastDelta = e.delta;
    }
    void OnPointerUp(const PointerEventData& e) override {
        events.push_back("up" + std::to_string(e.pointerId));
    }
};

}  // namespace

// The buttons overlap along x: Behind spans 350..650, Front 400..700 and Cover 650..750. The
// points 380, 500 and 680 therefore single out which of them should win where they share the
// space.
TEST_F(UITest, AClickGoesToTheTopmostButtonNotTheOneBehindIt) {
    RectTransform* canvas = MakeCanvas();
    Button* behind = MakeButton(canvas, "Behind", {500.0f, 500.0f}, {300.0f, 200.0f});
    Button* front = MakeButton(canvas, "Front", {550.0f, 500.0f}, {300.0f, 200.0f});  // later sibling: on top
    // A canvas enabled earlier but sorted higher covers both where it reaches.
    RectTransform* popup = MakeCanvas("Popup", 10);
    Button* cover = MakeButton(popup, "Cover", {700.0f, 500.0f}, {100.0f, 100.0f});
    // Moving the popup to the front of the sibling list takes away any help from the hierarchy, so
    // only its sort order of 10 can put it on top.
    popup->GetTransform().SetAsFirstSibling();
    Counter behindClicks(behind->onClick), frontClicks(front->onClick), coverClicks(cover->onClick);

    EXPECT_TRUE(driver->Click(*front));
    // The driver presses the middle of Behind and reports that Behind did not get the click. Front
    // gets it instead, which is why its count is already 2 further down.
    EXPECT_FALSE(driver->Click(*behind)) << "the middle of Behind lies under Front";
    driver->PressAt({380.0f, 500.0f});  // only Behind is here
    driver->ReleaseAt({380.0f, 500.0f});
    EXPECT_EQ(behindClicks.count, 1);
    EXPECT_EQ(frontClicks.count, 2);
    driver->PressAt({680.0f, 500.0f});  // Front and Cover overlap here
    driver->ReleaseAt({680.0f, 500.0f});
    // Cover wins at 680 and Front's count stays at 2, so a press is delivered to one button and
    // does not go on to the one below.
    EXPECT_EQ(coverClicks.count, 1);
    EXPECT_EQ(frontClicks.count, 2);
}

TEST_F(UITest, AClickNeedsTheReleaseOnTheSameButtonAndDragsStayWithThePress) {
    RectTransform* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, "Button", {400.0f, 400.0f}, {200.0f, 100.0f});
    Button* other = MakeButton(canvas, "Other", {900.0f, 400.0f}, {200.0f, 100.0f});
    auto* probe = button->GetGameObject().AddComponent<PointerProbe>();
    Counter clicks(button->onClick), presses(button->onPress), releases(button->onRelease),
        otherClicks(other->onClick);

    driver->PressAt({400.0f, 400.0f});
    EXPECT_TRUE(button->IsPressed());
    // Two equal steps cover the 500 units between the buttons. That explains both the two drag
    // entries in the probe and the last delta of 250.
    driver->DragTo({900.0f, 400.0f}, 0, 2);  // over the other button
    driver->ReleaseAt({900.0f, 400.0f});
    // The press captures the finger for the first button. Its release arrives there although the
    // finger is over Other, but a click also needs the release point to lie on the button that was
    // pressed.
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(releases.count, 1) << "the release reaches the pressed button wherever the finger is";
    EXPECT_EQ(clicks.count, 0) << "released elsewhere";
    EXPECT_EQ(otherClicks.count, 0) << "never pressed";
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down0", "drag0", "drag0", "up0"}));
    EXPECT_NEAR(probe->lastDelta.x, 250.0f, 0.01f) << "deltas in reference pixels";

    // A panel opened between press and release takes the release point.
    driver->PressAt({400.0f, 400.0f});
    // The panel is the last sibling and covers the whole canvas, so it is on top at the release
    // point although the finger never moved. The button stops being pressed but does not count a
    // click.
    MakeImage(canvas, "Panel", {960.0f, 540.0f}, {1920.0f, 1080.0f});
    driver->ReleaseAt({400.0f, 400.0f});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_FALSE(button->IsPressed());

    // Held while the game runs, then let go where it was pressed: a click.
    Destroy(&canvas->GetTransform().GetChild(2)->GetGameObject());
    // The panel, child 2 after the two buttons, had to be destroyed first, or it would take this
    // press.
    EXPECT_TRUE(driver->Hold(*button));
    driver->Advance(1.0f);
    EXPECT_TRUE(button->IsPressed());
    driver->Release();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks.count, 1);

    // Hidden while held: the hold ends with a release and no click.
    const int released = releases.count;
    // The count is compared with a snapshot taken just before, so the check does not depend on how
    // many releases the earlier parts produced.
    EXPECT_TRUE(driver->Hold(*button));
    button->GetGameObject().SetActive(false);
    // This is checked with no step in between: hiding the object ends the hold at once. The finger
    // is still down at that point, and lifting it after the button is shown again must not add a
    // second release or a click.
    EXPECT_EQ(releases.count, released + 1);
    button->GetGameObject().SetActive(true);
    driver->Release();
    EXPECT_EQ(releases.count, released + 1);
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(UITest, NonInteractableButtonsBlockThePointerButNeverClick) {
    RectTransform* canvas = MakeCanvas();
    Button* behind = MakeButton(canvas, "Behind", {500.0f, 500.0f}, {400.0f, 400.0f});
    Button* off = MakeButton(canvas, "Off", {500.0f, 500.0f}, {200.0f, 200.0f});
    off->interactable = false;
    RectTransform* group = MakeRect(canvas, "Group", {1300.0f, 500.0f}, {400.0f, 400.0f});
    // The flag sits on the parent, and the button's own flag is left alone. IsInteractable still
    // has to answer false, because it takes the group above into account.
    group->GetGameObject().AddComponent<CanvasGroup>()->interactable = false;
    Button* grouped = MakeButton(group, "Grouped", {200.0f, 200.0f}, {200.0f, 200.0f});
    Counter behindClicks(behind->onClick), offPresses(off->onPress);

    // Off covers 400..600 inside Behind's 300..700, so the press point belongs to both. Off
    // swallows the press without raising even onPress, and nothing falls through to Behind.
    EXPECT_FALSE(driver->Click(*off));
    EXPECT_FALSE(driver->Click(*grouped));
    EXPECT_EQ(offPresses.count, 0);
    EXPECT_EQ(behindClicks.count, 0) << "the disabled button still covers the one behind";
    EXPECT_FALSE(grouped->IsInteractable());

    // The disabled look: the button's image carries the disabled tint.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(off->GetComponent<Image>()->Tint(), off->disabledColor);
    // Switching the flag back on is enough to make the same button clickable again.
    off->interactable = true;
    EXPECT_TRUE(driver->Click(*off));
}

TEST_F(UITest, ACanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    RectTransform* canvas = MakeCanvas();
    Button* below = MakeButton(canvas, "Below", {600.0f, 500.0f}, {300.0f, 300.0f});
    // The overlay fills the canvas but has no graphic of its own, so only the Ghost button inside
    // it can catch a pointer.
    RectTransform* overlay = MakeRect(canvas, "Overlay", {960.0f, 540.0f}, {1920.0f, 1080.0f});
    auto* group = overlay->GetGameObject().AddComponent<CanvasGroup>();
    Button* ghost = MakeButton(overlay, "Ghost", {600.0f, 500.0f}, {300.0f, 300.0f});
    Counter belowClicks(below->onClick), ghostClicks(ghost->onClick);

    EXPECT_FALSE(driver->Click(*below)) << "the overlay's button covers it while blocking";
    // The group's setting reaches the Ghost button below it. Ghost keeps the single click from the
    // first attempt, and the second one passes through to Below.
    group->blocksRaycasts = false;
    EXPECT_TRUE(driver->Click(*below));
    EXPECT_EQ(ghostClicks.count, 1);
    EXPECT_EQ(belowClicks.count, 1);
    // This point is away from both buttons and lies only on the overlay's empty rectangle, which
    // must not count as UI. The router works in window pixels, hence the conversion.
    EXPECT_FALSE(UIPointerRouter::Of(*world).IsOverUI(Canvas::ReferenceToPixels({1500.0f, 900.0f})));
}

// Each finger keeps its own captured target, so lifting one must not end the other's press, and a
// finger that wanders onto another button must not click it.
TEST_F(UITest, EachFingerIsRoutedAndCapturedOnItsOwn) {
    RectTransform* canvas = MakeCanvas();
    Button* left = MakeButton(canvas, "Left", {300.0f, 300.0f}, {200.0f, 200.0f});
    Button* right = MakeButton(canvas, "Right", {1600.0f, 300.0f}, {200.0f, 200.0f});
    Counter leftClicks(left->onClick), rightClicks(right->onClick), rightReleases(right->onRelease);

    driver->PressAt({300.0f, 300.0f}, 1);
    driver->PressAt({1600.0f, 300.0f}, 2);
    EXPECT_TRUE(left->IsPressedBy(1));
    EXPECT_TRUE(right->IsPressedBy(2));
    driver->ReleaseAt({300.0f, 300.0f}, 1);
    EXPECT_EQ(leftClicks.count, 1);
    EXPECT_TRUE(right->IsPressed()) << "finger 2 still holds the right button";
    EXPECT_EQ(rightReleases.count, 0);
    // Finger 2 wanders onto the left button and lifts there: the right button hears the release.
    driver->DragTo({300.0f, 300.0f}, 2);
    driver->ReleaseAt({300.0f, 300.0f}, 2);
    EXPECT_EQ(rightReleases.count, 1);
    // Neither button clicks: Right was pressed by finger 2 but not released on, and Left was
    // released on but not pressed by that finger.
    EXPECT_EQ(rightClicks.count, 0);
    EXPECT_EQ(leftClicks.count, 1);
}

TEST_F(UITest, AFingerDownInTheFrameAPanelClosesSeesThePanelGone) {
    RectTransform* canvas = MakeCanvas();
    Button* behind = MakeButton(canvas, "Behind", {900.0f, 500.0f}, {600.0f, 400.0f});
    RectTransform* panel = MakeRect(canvas, "Panel", {900.0f, 500.0f}, {600.0f, 400.0f});
    Button* buy = MakeButton(panel, "Buy", {300.0f, 200.0f}, {200.0f, 100.0f});
    Button* close = MakeButton(panel, "Close", {550.0f, 350.0f}, {80.0f, 80.0f});
    Subscription hide = close->onClick.Subscribe([panel] { panel->GetGameObject().SetActive(false); });
    Vector2 closeAt, buyAt;
    // Both points are taken while the panel is still open, since they are needed after it has
    // closed. Buy's centre is at (900, 500) and Close's at (1150, 650), and both also lie over
    // Behind.
    ASSERT_TRUE(driver->CenterPixels(*close->GetComponent<RectTransform>(), closeAt));
    ASSERT_TRUE(driver->CenterPixels(*buy->GetComponent<RectTransform>(), buyAt));

    driver->PressAtPixels(closeAt, 1);
    // One frame: finger 1 lifts on Close (the panel hides), then finger 2 lands where Buy was.
    InputSystem& input = InputSystem::Of(*world);
    // Both events are queued before a single step, so they are handled in the same frame. The
    // release must finish, including the click handler that hides the panel, before the second
    // finger's target is looked up. Finding both targets up front would hand finger 2 to Buy.
    input.PushPointer({1, PointerPhase::Up, closeAt});
    input.PushPointer({2, PointerPhase::Down, buyAt});
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(behind->IsPressedBy(2));
    EXPECT_FALSE(buy->IsPressed());
}

TEST_F(UITest, RoundButtonsAndClippedContentOnlyCatchWhatTheyShow) {
    RectTransform* canvas = MakeCanvas();
    Button* under = MakeButton(canvas, "Under", {500.0f, 500.0f}, {400.0f, 400.0f});
    Button* round = MakeButton(canvas, "Round", {500.0f, 500.0f}, {200.0f, 200.0f});
    round->GetComponent<Image>()->shape = Image::Shape::Circle;
    Counter underClicks(under->onClick), roundClicks(round->onClick);
    // The point is 90 off the centre on both axes, about 127 units away, while the circle's radius
    // is 100. The square of 400..600 would still contain it.
    driver->PressAt({410.0f, 410.0f});  // inside the square, outside the circle
    driver->ReleaseAt({410.0f, 410.0f});
    EXPECT_EQ(underClicks.count, 1);
    EXPECT_EQ(roundClicks.count, 0);

    // A button scrolled out of a masked viewport is neither seen nor pressed.
    RectTransform* window = MakeRect(canvas, "Window", {1400.0f, 500.0f}, {300.0f, 300.0f});
    window->GetGameObject().AddComponent<RectMask>();
    Button* inside = MakeButton(window, "Inside", {150.0f, 150.0f}, {100.0f, 100.0f});
    // The window spans 1250..1550 and this button 1650..1750, so it is on the screen but wholly
    // outside the mask. Nothing else covers it, so the mask alone makes the click fail.
    Button* outside = MakeButton(window, "Outside", {450.0f, 150.0f}, {100.0f, 100.0f});
    EXPECT_TRUE(driver->Click(*inside));
    EXPECT_FALSE(driver->Click(*outside));
}

TEST_F(UITest, ADragThatStartsOnAButtonInAScrollViewScrollsInsteadOfClicking) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas, "Shop", {960.0f, 540.0f}, {800.0f, 300.0f});
    view->GetGameObject().AddComponent<Image>();
    auto* scroll = view->GetGameObject().AddComponent<ScrollView>();
    RectTransform* viewport = ui::CreateUIObject("Viewport", view);
    viewport->Stretch();
    RectTransform* content = ui::CreateUIObject("Content", viewport);
    // The content is 1600 wide in an 800 wide viewport, which leaves 800 units to scroll. The drag
    // of 300 units should therefore end at 300 / 800 = 0.375.
    content->Place({0.0f, 0.5f}, {}, {1600.0f, 300.0f});
    scroll->viewport = viewport;
    scroll->content = content;
    Button* item = MakeButton(content, "Item", {200.0f, 150.0f}, {300.0f, 250.0f});
    Counter clicks(item->onClick), releases(item->onRelease);

    Vector2 centre;
    ASSERT_TRUE(driver->CenterPixels(*item->GetComponent<RectTransform>(), centre));
    driver->PressAtPixels(centre);
    driver->DragToPixels(centre - Vector2{200.0f, 0.0f}, 0, 4);  // 300 reference pixels left
    driver->Release();
    // Once the scroll view takes over the drag, the button loses its press: it gets one release so
    // that it does not stay held, and no click.
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(releases.count, 1) << "the handed-over press still ends";
    EXPECT_NEAR(scroll->NormalizedPosition(), 300.0f / 800.0f, 1e-3f);
    // Back at the start, a wobble under the threshold stays a click.
    scroll->SetNormalizedPosition(0.0f);
    // The saved centre is valid again only because the content was put back to the start; after
    // the drag the item was 300 units further left.
    driver->PressAtPixels(centre);
    driver->DragToPixels(centre + Vector2{5.0f, 0.0f});
    driver->ReleaseAtPixels(centre + Vector2{5.0f, 0.0f});
    EXPECT_EQ(clicks.count, 1);
    // The comparison is exact, because a movement below the threshold must not scroll the content
    // at all.
    EXPECT_EQ(scroll->NormalizedPosition(), 0.0f);
}

TEST_F(UITest, ButtonsOnWorldCanvasesArePressedThroughTheCamera) {
    CreateObject("Camera")->AddComponent<Camera>();
    RectTransform* canvas = ui::CreateUIObject("Station");
    canvas->GetGameObject().AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->sizeDelta = {400.0f, 200.0f};
    canvas->GetTransform().SetPosition({1.0f, 0.5f, 5.0f});
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // The button's centre is 100 units right of the canvas's middle, which at 0.01 is 1 m, so it
    // sits at (2, 0.5, 5) in the world. The click has to be projected through the camera to find
    // it.
    Button* button = MakeButton(canvas, "Button", {300.0f, 100.0f}, {100.0f, 100.0f});
    EXPECT_TRUE(driver->Click(*button));

    // A screen canvas lies above every world canvas.
    RectTransform* hud = MakeCanvas("Hud");
    Vector2 centre;
    ASSERT_TRUE(driver->CenterPixels(*button->GetComponent<RectTransform>(), centre));
    // The backdrop is placed at the button's position on the screen, converted from pixels to
    // canvas units. Its 50 x 50 square covers the point the driver presses.
    MakeImage(hud, "Backdrop", Canvas::PixelsToReference(centre), {50.0f, 50.0f});
    EXPECT_FALSE(driver->Click(*button));
}

// The panel is a clear image over the whole screen and still catches pointers. Each press that
// reaches it adds a down and an up to its probe, so its event count of 2, 4 and 6 tells who got
// the finger.
TEST_F(UITest, AFullScreenTouchSurfaceYieldsToAWorldButtonButNotToAWorldLabelOrOneBehindAWall) {
    CreateObject("Camera")->AddComponent<Camera>();
    RectTransform* station = ui::CreateUIObject("Station");
    station->GetGameObject().AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    station->sizeDelta = {400.0f, 200.0f};
    station->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    station->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // The button and the label lie 1 m left and 1 m right of the canvas's middle, so a press on
    // one does not touch the other.
    Button* button = MakeButton(station, "Remove", {100.0f, 100.0f}, {100.0f, 100.0f});
    RectTransform* label =
        MakeImage(station, "Label", {300.0f, 100.0f}, {100.0f, 100.0f})->GetComponent<RectTransform>();

    RectTransform* controls = MakeCanvas("Controls");
    RectTransform* panel = MakeRect(controls, "LookPanel", {960.0f, 540.0f}, {1920.0f, 1080.0f});
    panel->GetGameObject().AddComponent<Image>()->color = Color::Clear();
    auto* look = panel->GetGameObject().AddComponent<PointerProbe>();

    Vector2 onButton, onLabel;
    ASSERT_TRUE(driver->CenterPixels(*button->GetComponent<RectTransform>(), onButton));
    ASSERT_TRUE(driver->CenterPixels(*label, onLabel));
    EXPECT_FALSE(driver->Click(*button)) << "an ordinary screen canvas covers the world";
    EXPECT_EQ(look->events.size(), 2u);

    // With this set, a press goes past the screen canvas only where a world widget would react to
    // it. The label is a plain image, so the panel keeps the finger there.
    controls->GetGameObject().GetComponent<Canvas>()->yieldsToWorldWidgets = true;
    EXPECT_TRUE(driver->Click(*button));
    EXPECT_EQ(look->events.size(), 2u) << "the button took the press";
    driver->PressAtPixels(onLabel);
    driver->ReleaseAtPixels(onLabel);
    EXPECT_EQ(look->events.size(), 4u) << "a label keeps no press from the panel";

    // A wall between the eye and the button: the look panel keeps the press.
    GameObject* wall = CreateObject("Wall");
    wall->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    // The wall is 10 m wide and high and covers z from 2.9 to 3.1, between the camera and the
    // canvas at 5. The line to the button crosses it about 0.6 m left of its middle, well inside
    // its edges.
    wall->AddComponent<BoxCollider>()->size = {10.0f, 10.0f, 0.2f};
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(driver->Click(*button));
    EXPECT_EQ(look->events.size(), 6u);
}

TEST_F(UITest, AFingerThatMissesEveryWidgetReachesTheColliderUnderIt) {
    GameObject* eye = CreateObject("Camera");
    eye->AddComponent<Camera>();
    GameObject* station = CreateObject("Oven");
    station->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    station->AddComponent<BoxCollider>()->isTrigger = true;  // touches find triggers too
    // The probe sits on the same object as the collider, so it hears the events of a finger that
    // hits that collider.
    auto* oven = station->AddComponent<PointerProbe>();
    RectTransform* canvas = MakeCanvas();
    Button* corner = MakeButton(canvas, "Settings", {1800.0f, 1000.0f}, {120.0f, 120.0f});
    RectTransform* overlay = MakeRect(canvas, "Overlay", {960.0f, 540.0f}, {1920.0f, 1080.0f});
    overlay->GetGameObject().AddComponent<Image>()->color = Color::Clear();
    // The overlay covers the whole canvas, the pressed point included, but does not block, so the
    // finger passes it and reaches the oven.
    overlay->GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    (void)corner;

    const Vector2 middle{kWidth * 0.5f, kHeight * 0.5f};
    driver->PressAtPixels(middle, 3);
    // The collider captures the finger just as a widget does: the drag and the release still go to
    // the oven after the finger has left it.
    driver->DragToPixels(middle + Vector2{300.0f, 0.0f}, 3);  // off the oven: still its drag
    driver->ReleaseAtPixels(middle + Vector2{300.0f, 0.0f}, 3);
    EXPECT_EQ(oven->events, (std::vector<std::string>{"down3", "drag3", "up3"}));
    // After the lift the router must have let go of finger 3 and not keep it as held.
    EXPECT_FALSE(UIPointerRouter::Of(*world).IsPointerDown(3));

    // Behind a blocking widget the oven hears nothing; with the camera masking its layer neither.
    overlay->GetGameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
    driver->PressAtPixels(middle);
    driver->ReleaseAtPixels(middle);
    overlay->GetGameObject().SetActive(false);
    // The overlay is switched off first, so the camera's mask is the only thing left that can keep
    // the press from the oven. The mask allows all layers but 9, the one the oven moves to.
    station->SetLayer(9);
    Camera::Main()->cullingMask = ~LayerBit(9);
    driver->PressAtPixels(middle);
    driver->ReleaseAtPixels(middle);
    // The three entries are those of the first drag; neither of the two later presses added one.
    EXPECT_EQ(oven->events.size(), 3u);
}
