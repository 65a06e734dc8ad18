// Kept UI geometry, seen in rendered frames: a canvas whose content did not change shows last
// frame's geometry without drawing it again, and any change to a label, a fill, a colour, the
// layout or a group's alpha draws that canvas (and only that one) again, visibly.
#include <functional>
#include <string>

#include "engine/ui/ui.h"
#include "render/render_fixture.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;

namespace {

// The sum of the label's pixels: any other text changes it.
long LabelInk(const Frame& f) {
    long sum = 0;
    for (int y = 300; y < 420; ++y) {
        for (int x = 760; x < 1160; ++x) sum += f.At(x, y).Max();
    }
    return sum;
}

// Two screen canvases over a black frame (no camera): a top bar with a red horizontal fill on
// the left half and a label on the right half, and a green control that never changes. Canvas
// units are 1920x1080, pixels 1280x720.
class KeptGeometry : public render_test::RenderTest {
  protected:
    void BuildScreens() {
        RectTransform* top = MakeCanvas("TopBar");
        fill =
            MakeRect(top, "Fill", {480.0f, 540.0f}, {600.0f, 200.0f})->GetGameObject().AddComponent<Image>();
        fill->color = kRed;
        label = MakeRect(top, "Money", {1440.0f, 540.0f}, {600.0f, 200.0f})
                    ->GetGameObject()
                    .AddComponent<Label>();
        label->text = "$400";
        label->fontSize = 120.0f;
        RectTransform* controls = MakeCanvas("Controls");
        MakeRect(controls, "Button", {960.0f, 150.0f}, {200.0f, 200.0f})
            ->GetGameObject()
            .AddComponent<Image>()
            ->color = Color::Bytes(40, 200, 60);
    }
    static RectTransform* MakeCanvas(const std::string& name) {
        RectTransform* rect = ui::CreateUIObject(name);
        rect->GetGameObject().AddComponent<Canvas>();
        return rect;
    }
    static RectTransform* MakeRect(RectTransform* parent, const std::string& name, Vector2 center,
                                   Vector2 size) {
        RectTransform* rect = ui::CreateUIObject(name, parent);
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return rect;
    }
    const UIDrawSystem::FrameStats& Stats() const { return UIDrawSystem::Of(*world).LastFrame(); }

    static constexpr Color kRed = Color::Bytes(220, 30, 30);
    Image* fill = nullptr;
    Label* label = nullptr;
};

TEST_F(KeptGeometry, AnUnchangedScreenShowsTheSamePixelsWithoutDrawingItsCanvasesAgain) {
    BuildScreens();
    const Frame first = Render();
    EXPECT_EQ(Stats().canvasesRebuilt, 2) << "the first frame draws both canvases";
    EXPECT_EQ(first.At(320, 360), (Rgb{220, 30, 30})) << "the red fill";
    EXPECT_GT(LabelInk(first), 0) << "the label is written";

    const Frame later = Render(3);
    EXPECT_EQ(Stats().canvasesRebuilt, 0) << "nothing changed: no canvas is drawn again";
    EXPECT_EQ(Stats().canvasesReused, 2);
    EXPECT_EQ(Stats().nodesDrawn, 3) << "the kept canvases still show all their widgets";
    EXPECT_EQ(later.pixels, first.pixels) << "the kept geometry shows the same picture";
}

struct Change {
    const char* name;
    std::function<void(Image&, Label&)> apply;
    // Checks the frame after the change against the one before.
    std::function<void(const Frame& before, const Frame& after)> check;
};

void PrintTo(const Change& change, std::ostream* os) {
    *os << change.name;
}

class KeptGeometryChange : public KeptGeometry, public ::testing::WithParamInterface<Change> {};

TEST_P(KeptGeometryChange, DrawsTheChangedCanvasAgainAndShowsTheChange) {
    BuildScreens();
    const Frame before = Render(2);
    ASSERT_EQ(Stats().canvasesRebuilt, 0);
    GetParam().apply(*fill, *label);
    const Frame after = Render();
    EXPECT_EQ(Stats().canvasesRebuilt, 1) << "the changed canvas is drawn again, the other one is kept";
    EXPECT_EQ(Stats().canvasesReused, 1);
    EXPECT_EQ(after.At(640, 620), before.At(640, 620)) << "the untouched control still shows";
    EXPECT_EQ(after.At(640, 620), (Rgb{40, 200, 60}));
    GetParam().check(before, after);
    Render();
    EXPECT_EQ(Stats().canvasesRebuilt, 0) << "once changed, the new content is kept in its turn";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChange, KeptGeometryChange,
    ::testing::Values(
        Change{"LabelText", [](Image&, Label& l) { l.text = "$401"; },
               [](const Frame& before, const Frame& after) {
                   EXPECT_NE(LabelInk(after), LabelInk(before)) << "one digit more or less shows";
               }},
        Change{"FillAmount", [](Image& i, Label&) { i.fillAmount = 0.5f; },
               [](const Frame&, const Frame& after) {
                   EXPECT_EQ(after.At(420, 360), (Rgb{0, 0, 0})) << "the right half of the fill is gone";
                   EXPECT_EQ(after.At(150, 360), (Rgb{220, 30, 30})) << "the left half stays";
               }},
        Change{"Colour", [](Image& i, Label&) { i.color = Color::Bytes(30, 60, 220); },
               [](const Frame&, const Frame& after) {
                   EXPECT_EQ(after.At(320, 360), (Rgb{30, 60, 220}));
               }},
        Change{"Layout",
               [](Image& i, Label&) {
                   i.GetComponent<RectTransform>()->anchoredPosition = {480.0f, 900.0f};
               },
               [](const Frame&, const Frame& after) {
                   EXPECT_EQ(after.At(320, 360), (Rgb{0, 0, 0})) << "the fill left its old place";
                   EXPECT_EQ(after.At(320, 120), (Rgb{220, 30, 30})) << "and shows at the new one";
               }},
        Change{"GroupAlpha",
               [](Image& i, Label&) {
                   i.GetTransform().Parent()->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
               },
               [](const Frame& before, const Frame& after) {
                   EXPECT_LT(after.At(320, 360).r, 130) << "the faded fill is half as bright";
                   EXPECT_LT(LabelInk(after), LabelInk(before));
               }}),
    [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

TEST_F(KeptGeometry, ACanvasSlidWhollyOffTheScreenIsNotHandedToTheGlUntilItSlidesBack) {
    BuildScreens();
    const Frame both = Render();
    const int allVertices = Stats().vertices;
    // The top bar slides above the top edge (canvas units: y up, 1080 high), as a banner waits.
    fill->GetGameObject().GetComponent<RectTransform>()->anchoredPosition = {480.0f, 1400.0f};
    label->GetGameObject().GetComponent<RectTransform>()->anchoredPosition = {1440.0f, 1400.0f};
    const Frame away = Render();
    EXPECT_LT(Stats().vertices, allVertices) << "only the control's geometry goes to the GL";
    EXPECT_EQ(away.At(320, 360), (Rgb{0, 0, 0})) << "the fill is gone from where it was";
    EXPECT_EQ(away.At(640, 620), both.At(640, 620)) << "the control still shows";
    // Half back on: drawn again.
    fill->GetGameObject().GetComponent<RectTransform>()->anchoredPosition = {480.0f, 1100.0f};
    const Frame back = Render();
    EXPECT_EQ(Stats().vertices, allVertices);
    EXPECT_EQ(back.At(320, 10), (Rgb{220, 30, 30})) << "the fill's lower edge shows at the top";
}

// The overlay's flat shapes are drawn by a program that reads no texture, its glyphs by the
// textured one, each run in the list's own order: a translucent shape laid over a label must still
// cover it, and every pixel must match the frame drawn wholly through the atlas.
TEST_F(KeptGeometry, ShapesDrawnWithoutTheAtlasGiveTheSamePixelsInTheSameOrder) {
    BuildScreens();
    RectTransform* top = label->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>();
    Image* veil =
        MakeRect(top, "Veil", {1440.0f, 540.0f}, {500.0f, 120.0f})->GetGameObject().AddComponent<Image>();
    veil->color = Color::Bytes(20, 90, 200, 140);
    veil->shape = Image::Shape::RoundedRectangle;
    Image* badge =
        MakeRect(top, "Badge", {1700.0f, 600.0f}, {90.0f, 90.0f})->GetGameObject().AddComponent<Image>();
    badge->color = Color::Bytes(250, 200, 40);
    badge->shape = Image::Shape::Circle;

    const Frame split = Render();
    const int splitCalls = renderer->LastFrame().drawCalls;
    renderer->SetUntexturedUiShapes(false);
    const Frame textured = Render();
    const int texturedCalls = renderer->LastFrame().drawCalls;
    renderer->SetUntexturedUiShapes(true);

    EXPECT_GT(splitCalls, texturedCalls) << "the shapes after the label are a run of their own";
    ASSERT_EQ(split.pixels.size(), textured.pixels.size());
    EXPECT_EQ(split.pixels, textured.pixels) << "the white texel reads 1.0: no pixel differs";
    const Rgb veiled = split.At(960, 360);
    EXPECT_GT(veiled.b, veiled.r) << "the blue veil shows over the label's row";
    EXPECT_EQ(split.At(1133, 320), (Rgb{250, 200, 40})) << "the badge over the veil";
}

}  // namespace
