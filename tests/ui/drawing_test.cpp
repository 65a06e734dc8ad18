// Drawing headless: draw lists are built with the real font, text is measured, hidden things are
// not drawn, and an icon without a registered name paints the neutral mark.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "ui/ui_fixture.h"

using namespace uitest;

namespace {

// Counts primitives and how far they reach from the centre of the unit square.
class RecordingPainter final : public IconPainter {
  public:
    int primitives = 0;
    // The furthest any ink gets from the origin along x or y, whichever is greater. It only grows,
    // so it covers everything painted since the painter was made.
    float reach = 0.0f;
    void SetInk(Ink) override {}
    // Goes through Polyline, which does the counting, so a line adds one primitive and not two.
    void Line(Vector2 a, Vector2 b) override {
        const Vector2 p[2] = {a, b};
        Polyline(p, 2, false);
    }
    // The whole chain is one primitive however many points it has. Each point reaches half a
    // stroke further, as the ink lies on both sides of the path.
    void Polyline(const Vector2* p, int n, bool) override {
        ++primitives;
        for (int i = 0; i < n; ++i) Reach(p[i], kStrokeWidth * 0.5f);
    }
    void Circle(Vector2 c, float r) override { Count(c, r + kStrokeWidth * 0.5f); }
    void Disc(Vector2 c, float r) override { Count(c, r); }
    // The angles are ignored and the arc is measured as its full circle, so the reach may be more
    // than the arc really covers but never less.
    void Arc(Vector2 c, float r, float, float) override { Count(c, r + kStrokeWidth * 0.5f); }
    // The first corner counts the primitive and the second only extends the reach; calling Count
    // for both would make one box two primitives.
    void Box(Vector2 a, Vector2 b, float) override {
        Count(a, kStrokeWidth * 0.5f);
        Reach(b, kStrokeWidth * 0.5f);
    }
    // A filled box has no stroke around it, so its corners are its limit and nothing is added.
    void FilledBox(Vector2 a, Vector2 b, float) override {
        Count(a, 0.0f);
        Reach(b, 0.0f);
    }
    void ConvexFill(const Vector2* p, int n) override {
        ++primitives;
        for (int i = 0; i < n; ++i) Reach(p[i], 0.0f);
    }

  private:
    void Count(Vector2 c, float r) {
        ++primitives;
        Reach(c, r);
    }
    // Measures per axis, not as a straight distance, since the limit it is compared with is a
    // square. A disc at (0.5, 0) with radius 0.25 reaches 0.75.
    void Reach(Vector2 p, float r) { reach = std::max({reach, std::fabs(p.x) + r, std::fabs(p.y) + r}); }
};

}  // namespace

TEST_F(UITest, DrawingBuildsListsHeadlessWithTheGameFontAndSkipsWhatIsHidden) {
    RectTransform* canvas = MakeCanvas();
    Image* card = MakeImage(canvas, "Card", {960.0f, 540.0f}, {600.0f, 400.0f});
    card->shape = Image::Shape::RoundedRectangle;
    // The title is a child of the card, so the card's group alpha later hides it as well.
    RectTransform* title =
        MakeRect(card->GetComponent<RectTransform>(), "Title", {300.0f, 300.0f}, {500.0f, 80.0f});
    title->GetGameObject().AddComponent<Label>()->text = "Impostazioni";
    Image* ring = MakeImage(canvas, "Timer", {200.0f, 200.0f}, {120.0f, 120.0f});
    ring->shape = Image::Shape::Ring;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0.4f;
    // The statistics describe the last frame drawn, so every change below needs a step before they
    // are read again.
    world->Step(1.0f / 60.0f);

    const UIDrawSystem& drawing = UIDrawSystem::Of(*world);
    EXPECT_FALSE(drawing.UsingFallbackFont()) << "DejaVu Sans is installed here";
    EXPECT_EQ(drawing.LastFrame().layersDrawn, 1);
    // The card, its title and the ring. The canvas itself has no graphic and is not counted.
    EXPECT_EQ(drawing.LastFrame().nodesDrawn, 3);
    const int full = drawing.LastFrame().vertices;
    EXPECT_GT(full, 0);

    // Hidden things draw nothing: a group at alpha 0, an inactive object, a disabled graphic.
    card->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    // The ring is outside the card's group, so it has to be hidden on its own to bring the count
    // to 0.
    ring->SetEnabled(false);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(drawing.LastFrame().nodesDrawn, 0);
    EXPECT_EQ(drawing.LastFrame().vertices, 0);
    card->GetGameObject().GetComponent<CanvasGroup>()->alpha = 1.0f;
    // With the card visible again, the title inactive and the ring still disabled, the card is the
    // one node left.
    title->GetGameObject().SetActive(false);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(drawing.LastFrame().nodesDrawn, 1);

    // Switched off, frames go on but nothing is drawn.
    UIDrawSystem::Of(*world).SetDrawing(false);
    // The frame before drew the card, so a count of 0 here shows that the statistics are reset
    // even when drawing is off.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(drawing.LastFrame().vertices, 0);
}

TEST_F(UITest, AnInvisibleTouchAreaAddsNoGeometryButStillTakesThePointer) {
    RectTransform* canvas = MakeCanvas();
    Image* area = MakeImage(canvas, "LookArea", {1440.0f, 540.0f}, {960.0f, 1080.0f});
    area->color = Color::Clear();
    Label* hint =
        MakeRect(canvas, "Hint", {480.0f, 540.0f}, {400.0f, 100.0f})->GetGameObject().AddComponent<Label>();
    hint->text = "Swipe";
    // White with alpha 0: it is the alpha that makes a graphic invisible, not a colour of all
    // zeros like the area's.
    hint->color = Color::White().WithAlpha(0.0f);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(UIDrawSystem::Of(*world).LastFrame().vertices, 0)
        << "a full-screen pass of nothing would still cost the rasteriser its blend";

    UIRegistry::Hit hit;
    // The area spans x from 960 to 1920 over the full height, and the point lies inside it. The
    // hint has no part in this, being centred at x 480.
    ASSERT_TRUE(UIRegistry::Of(*world).Raycast({1000.0f, 360.0f}, hit));
    EXPECT_EQ(hit.graphic, area) << "the invisible area still catches the finger";

    // The fill stays clear, so any vertices now come from the outline alone.
    area->outlineWidth = 4.0f;
    world->Step(1.0f / 60.0f);
    EXPECT_GT(UIDrawSystem::Of(*world).LastFrame().vertices, 0) << "its visible border is drawn";
}

TEST_F(UITest, TextIsMeasuredWithTheFontAtItsReferenceSize) {
    MakeCanvas();  // brings the draw system and its fonts
    const Vector2 word = ui::MeasureText("Pasta", 32.0f);
    const Vector2 phrase = ui::MeasureText("Pasta al pomodoro", 32.0f);
    EXPECT_GT(word.x, 32.0f);
    EXPECT_GT(phrase.x, word.x * 2.0f);
    // Doubling the font size must double the width; the half unit leaves room for rounding.
    EXPECT_NEAR(ui::MeasureText("Pasta", 64.0f).x, word.x * 2.0f, 0.5f) << "width grows with the size";
    EXPECT_GT(ui::MeasureText("Pasta", 32.0f, true).x, word.x) << "bold is wider";
    // The height is the number of lines times the font size, so one line gives 32 and the two
    // lines below give 64.
    EXPECT_FLOAT_EQ(word.y, 32.0f);
    EXPECT_FLOAT_EQ(ui::MeasureText("Day 3\n10:45", 32.0f).y, 64.0f);
    // Wrapping breaks at spaces to the width; no line is wider than it unless a word is.
    const Vector2 wrapped = ui::MeasureText("Pasta al pomodoro", 32.0f, false, phrase.x * 0.6f);
    // At 0.6 of its own width the phrase no longer fits on one line and breaks once: two lines of
    // 32.
    EXPECT_FLOAT_EQ(wrapped.y, 64.0f);
    EXPECT_LE(wrapped.x, phrase.x * 0.6f);
    // Empty text measures zero in height too, not one empty line of 32.
    EXPECT_EQ(ui::MeasureText("", 32.0f), Vector2{});
}

TEST(Icons, AnUnknownNamePaintsTheNeutralMarkAndWarnsOnce) {
    LogCapture log;
    RecordingPainter painter;
    // The return value tells that the name is unknown, yet something is painted all the same.
    EXPECT_FALSE(ui::PaintIcon("spaceship", painter));
    EXPECT_FALSE(ui::PaintIcon("spaceship", painter));
    // The painter is not reset between the calls, so 2 means one primitive for each. The second
    // call still paints, although it no longer warns.
    EXPECT_EQ(painter.primitives, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("spaceship"));
}
