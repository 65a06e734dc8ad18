// Layout: the screen canvas's scale, anchors and offsets, transforms, layout groups, world canvases.
#include <cmath>
#include <ostream>

#include "engine/render/camera.h"
#include "ui/ui_fixture.h"

using namespace uitest;

namespace {

// One window size and what the layout should make of it: width and height are window pixels, scale
// is the expected number of pixels per canvas unit, and canvas is the size the root canvas should
// then report in its own units.
struct ScaleCase {
    const char* name;
    int width, height;
    float scale;
    Vector2 canvas;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as ScaleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenScale : public UITest, public ::testing::WithParamInterface<ScaleCase> {};

// x and y are the lower left corner, because y grows upwards in canvas units. The checks are
// non-fatal, so one call can report several wrong sides at once.
void ExpectRect(const UIRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

}  // namespace

// The expected factor is sqrt(width / 1920 * height / 1080), and the canvas is the window divided
// by it. For 2560 x 1080 that is sqrt(1.3333) = 1.1547, which gives 2217.0 by 935.3 units.
// Portrait multiplies 0.5625 by 1.7778, so its factor comes back to 1.
TEST_P(ScreenScale, FollowsTheGeometricMeanOfTheWidthAndHeightRatios) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    RectTransform* canvas = MakeCanvas();
    RectTransform* corner = MakeRect(canvas, "TopRight", {}, {100.0f, 100.0f});
    // The anchor doubles as the pivot here. With both at the top right and no offset, the square's
    // top right corner has to coincide with the canvas's, whatever shape the window has.
    corner->Place({1.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    RectTransform::ForceLayout();

    EXPECT_NEAR(Canvas::ScreenScaleFactor(), c.scale, 1e-3f);
    // Half a unit of slack covers the UltraWide size, which the table holds rounded to a tenth.
    EXPECT_NEAR(canvas->Rect().width, c.canvas.x, 0.5f);
    EXPECT_NEAR(canvas->Rect().height, c.canvas.y, 0.5f);
    // A widget pinned to the top right corner is drawn at the window's top right pixel.
    Vector2 corners[4];
    ASSERT_TRUE(corner->GetScreenCorners(corners));
    // Corner 2 is the top right one. Pixel y runs down from the top of the window, opposite to
    // canvas y, hence the full width for x but 0 for y.
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(corners[2].y, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenScale,
    ::testing::Values(ScaleCase{"Reference", 1920, 1080, 1.0f, {1920.0f, 1080.0f}},
                      ScaleCase{"Hd720", 1280, 720, 2.0f / 3.0f, {1920.0f, 1080.0f}},
                      ScaleCase{"UltraWide", 2560, 1080, std::sqrt(2560.0f / 1920.0f), {2217.0f, 935.3f}},
                      ScaleCase{"Portrait", 1080, 1920, 1.0f, {1080.0f, 1920.0f}}),
    [](const ::testing::TestParamInfo<ScaleCase>& window) { return std::string(window.param.name); });

// Children are resolved against their parent's rectangle, not against the canvas. On a 1920 x 1080
// canvas the stretched panel covers 40..1880 by 40..1040, and the badge and the bar are measured
// from those edges.
TEST_F(UITest, AnchorsPivotAndOffsetsGiveTheRectInCanvasUnitsWithYUp) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = ui::CreateUIObject("Panel", canvas);
    panel->Stretch(40.0f);  // 40 in from every edge
    RectTransform* badge = ui::CreateUIObject("Badge", panel);
    // The right edge lands at 1880 - 20 = 1860 and the top edge at 1040 - 30 = 1010, so the lower
    // left corner is at (1740, 950).
    badge->Place({1.0f, 1.0f}, {-20.0f, -30.0f}, {120.0f, 60.0f});  // top right, pivot there too
    RectTransform* bar = ui::CreateUIObject("Bar", panel);
    bar->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});  // along the bottom
    bar->pivot = {0.5f, 0.0f};
    // Along a stretched axis sizeDelta is added to the span between the anchors; where the anchors
    // meet it is the size itself. The bar is thus 1840 - 100 = 1740 wide and 50 high. Its pivot is
    // halfway along, so the missing 100 is split between both ends and the bar starts at 40 + 50 =
    // 90.
    bar->sizeDelta = {-100.0f, 50.0f};
    bar->anchoredPosition = {0.0f, 10.0f};
    RectTransform::ForceLayout();

    ExpectRect(panel->Rect(), 40.0f, 40.0f, 1840.0f, 1000.0f, "stretched panel");
    ExpectRect(badge->Rect(), 1880.0f - 20.0f - 120.0f, 1040.0f - 30.0f - 60.0f, 120.0f, 60.0f,
               "corner badge");
    ExpectRect(bar->Rect(), 90.0f, 50.0f, 1740.0f, 50.0f, "bottom bar");

    // "Move up by 300" is +300 on y.
    badge->anchoredPosition.y -= 300.0f;
    bar->anchoredPosition.y += 300.0f;
    RectTransform::ForceLayout();
    EXPECT_NEAR(badge->Rect().y, 650.0f, 1e-3f);
    EXPECT_NEAR(bar->Rect().y, 350.0f, 1e-3f);

    // Offsets move one corner and keep the other.
    bar->SetOffsetMin({10.0f, 0.0f});
    // Both vertical anchors lie on the panel's bottom edge, so the 80 is measured up from there
    // and not from the top. The bar then runs from 40 + 10 = 50 to 1880 - 30 = 1850, and from 40
    // up to 120.
    bar->SetOffsetMax({-30.0f, 80.0f});
    // The offsets are read back before the next layout pass, so they must not depend on a freshly
    // solved rectangle. The first check also shows that setting the maximum left the minimum
    // alone.
    EXPECT_NEAR(bar->OffsetMin().x, 10.0f, 1e-4f);
    EXPECT_NEAR(bar->OffsetMax().x, -30.0f, 1e-4f);
    EXPECT_NEAR(bar->OffsetMax().y, 80.0f, 1e-4f);
    RectTransform::ForceLayout();
    ExpectRect(bar->Rect(), 50.0f, 40.0f, 1800.0f, 80.0f, "bar from its offsets");
}

TEST_F(UITest, ScreenPointToLocalUndoesTheScaleAndTurnOfTheTransforms) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* holder = MakeRect(canvas, "Holder", {960.0f, 540.0f}, {400.0f, 200.0f});
    holder->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The position counts from the holder's lower left corner. The unscaled holder spans
    // 760..1160, so 300 puts the child's centre at 1060, which is 100 right of the holder's own
    // centre.
    RectTransform* child = MakeRect(holder, "Child", {300.0f, 100.0f}, {100.0f, 100.0f});
    child->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    RectTransform::ForceLayout();

    // The holder doubles about its centre (960, 540), so the child's centre, 100 right of it,
    // lands 200 right of it. The child is turned a quarter counter-clockwise: its own +x points
    // up the canvas, and 60 canvas units up are 30 of its own (halved by the holder's scale).
    const Vector2 childCentre{960.0f + 200.0f, 540.0f};
    Vector2 local;
    ASSERT_TRUE(
        child->ScreenPointToLocal(Canvas::ReferenceToPixels(childCentre + Vector2{0.0f, 60.0f}), local));
    EXPECT_NEAR(local.x, 30.0f, 1e-2f);
    EXPECT_NEAR(local.y, 0.0f, 1e-2f);
    // The child's half size is 50 of its own units, drawn as 100 canvas units. A point 90 up is 45
    // in child units and inside; 110 up is 55 and outside.
    EXPECT_TRUE(child->ContainsScreenPoint(Canvas::ReferenceToPixels(childCentre + Vector2{0.0f, 90.0f})));
    EXPECT_FALSE(child->ContainsScreenPoint(Canvas::ReferenceToPixels(childCentre + Vector2{0.0f, 110.0f})));
    // Rect() stays in the unscaled layout.
    EXPECT_NEAR(child->Rect().Center().x, 1060.0f, 1e-3f);
}

TEST_F(UITest, HorizontalLayoutGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* row =
        MakeRect(canvas, "Row", {960.0f, 540.0f}, {1000.0f, 200.0f});  // x 460..1460, y 440..640
    auto* layout = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. The inside is therefore 950 x 180, with its lower
    // left corner at (480, 450).
    layout->padding = {20.0f, 30.0f, 10.0f, 10.0f};
    layout->spacing = 15.0f;
    RectTransform* a = MakeRect(row, "A", {}, {100.0f, 50.0f});
    RectTransform* hidden = MakeRect(row, "Hidden", {}, {500.0f, 50.0f});
    // Were this child counted, B would start at 480 + 100 + 15 + 500 + 15 = 1110 instead of 595.
    hidden->GetGameObject().SetActive(false);
    RectTransform* b = MakeRect(row, "B", {}, {200.0f, 80.0f});
    RectTransform::ForceLayout();

    ExpectRect(a->Rect(), 480.0f, 640.0f - 10.0f - 50.0f, 100.0f, 50.0f, "first child, top left");
    ExpectRect(b->Rect(), 480.0f + 100.0f + 15.0f, 640.0f - 10.0f - 80.0f, 200.0f, 80.0f,
               "inactive child skipped");

    // Centred both ways: the 315 wide block sits in the middle of the 950 x 180 inside.
    layout->childAlignment = LayoutGroup::Alignment::MiddleCenter;
    RectTransform::ForceLayout();
    // The block is 100 + 15 + 200 = 315 wide. Half of the remaining 635 goes on its left, so A
    // starts at 797.5.
    EXPECT_NEAR(a->Rect().x, 480.0f + (950.0f - 315.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(a->Rect().Center().y, 440.0f + 10.0f + 90.0f, 1e-3f);

    // Controlled and force-expanded: the leftover 635 is shared, heights fill the inside.
    layout->controlChildWidth = layout->controlChildHeight = true;
    // Each child gets half of the leftover, 317.5, on top of its own width: A becomes 417.5 and B
    // 517.5. With the spacing of 15 they fill the 950 exactly, and B ends at 1430, where the right
    // padding begins.
    layout->childForceExpandWidth = layout->childForceExpandHeight = true;
    RectTransform::ForceLayout();
    RectTransform::ForceLayout();  // again: the children's preferred sizes must not creep
    ExpectRect(a->Rect(), 480.0f, 450.0f, 100.0f + 317.5f, 180.0f, "expanded first");
    ExpectRect(b->Rect(), 480.0f + 417.5f + 15.0f, 450.0f, 200.0f + 317.5f, 180.0f, "expanded second");
}

TEST_F(UITest, LayoutGroupsCanFitTheirObjectToTheirChildren) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* strip = MakeRect(canvas, "Strip", {960.0f, 540.0f}, {10.0f, 10.0f});
    // Moving the pivot after placing the strip leaves its anchored position alone, so 960 now
    // marks the left edge instead of the centre. The fitted width can then grow to the right only.
    strip->pivot = {0.0f, 0.5f};
    auto* row = strip->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row->padding = {10.0f, 10.0f, 5.0f, 5.0f};
    row->spacing = 20.0f;
    // Fitting replaces the 10 x 10 given above. The width becomes 680, and the height is one item
    // plus the vertical padding, 5 + 90 + 5 = 100.
    row->fitWidthToContent = row->fitHeightToContent = true;
    for (int i = 0; i < 4; ++i) MakeRect(strip, "Item", {}, {150.0f, 90.0f});
    RectTransform* grid = MakeRect(canvas, "Grid", {300.0f, 800.0f}, {400.0f, 10.0f});
    auto* cells = grid->GetGameObject().AddComponent<GridLayoutGroup>();
    cells->cellSize = {100.0f, 60.0f};
    cells->spacing = {10.0f, 20.0f};
    // Five cells in three columns wrap into two rows, so the fitted height is 140. The group sizes
    // the cells itself, which is why they can be created as 1 x 1.
    cells->columnCount = 3;
    cells->fitHeightToContent = true;
    for (int i = 0; i < 5; ++i) MakeRect(grid, "Cell", {}, {1.0f, 1.0f});
    RectTransform::ForceLayout();

    EXPECT_NEAR(strip->Rect().width, 10.0f + 4 * 150.0f + 3 * 20.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(strip->Rect().height, 100.0f, 1e-3f);
    EXPECT_NEAR(strip->Rect().x, 960.0f, 1e-3f) << "the pivot side stays put";
    EXPECT_NEAR(grid->Rect().height, 2 * 60.0f + 20.0f, 1e-3f);
    // The fifth cell: second row, second column, from the grid's top left.
    const RectTransform* fifth =
        grid->GetTransform().GetChild(4)->GetGameObject().GetComponent<RectTransform>();
    // Index 4 gives row 4 / 3 = 1 and column 4 % 3 = 1. That is 100 + 10 to the right and 60 + 20
    // down, then another 60 down because a rectangle's y is its lower edge.
    ExpectRect(fifth->Rect(), grid->Rect().x + 110.0f, grid->Rect().YMax() - 80.0f - 60.0f, 100.0f, 60.0f,
               "cell 4");
}

TEST_F(UITest, WorldCanvasSitsInTheSceneAndHidesBehindTheCamera) {
    GameObject* eye = CreateObject("Camera");
    eye->AddComponent<Camera>();  // at the origin looking along +z
    RectTransform* canvas = ui::CreateUIObject("WorldLabel");
    canvas->GetGameObject().AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    // At the scale set below, 200 x 100 units measure 2 x 1 m. The canvas is centred on its
    // position, so its corners lie 1 m to either side and 0.5 m above and below.
    canvas->sizeDelta = {200.0f, 100.0f};
    canvas->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 units = 1 m
    RectTransform* text = MakeRect(canvas, "Text", {150.0f, 50.0f}, {100.0f, 100.0f});
    // With both anchors on the canvas's lower left corner, x = 150 is 50 units past the middle at
    // 100, which is the 0.5 m used for the expected point.
    text->anchorMin = text->anchorMax = {0.0f, 0.0f};
    text->GetGameObject().AddComponent<Label>()->text = "Table 3";
    RectTransform::ForceLayout();

    Vector3 corners[4];
    canvas->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, -1.0f, 1e-4f);
    EXPECT_NEAR(corners[0].y, -0.5f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 1.0f, 1e-4f);
    EXPECT_NEAR(corners[2].z, 4.0f, 1e-4f);
    // The text's centre (0.5 m right of the pivot) is where the camera sees that point.
    Vector2 centre;
    ASSERT_TRUE(text->ScreenCenter(centre));
    const Vector3 expected = Camera::Main()->WorldToScreenPoint({0.5f, 0.0f, 4.0f});
    EXPECT_NEAR(centre.x, expected.x, 0.01f);
    EXPECT_NEAR(centre.y, expected.y, 0.01f);
    EXPECT_TRUE(UIRegistry::Of(*world).Layers().at(0).visible);

    eye->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // turned away
    // The draw counts describe the last frame, so a whole step is run here instead of a bare
    // layout pass. The layer stays in the list and is only marked as not visible.
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(UIRegistry::Of(*world).Layers().at(0).visible);
    EXPECT_EQ(UIDrawSystem::Of(*world).LastFrame().layersHidden, 1);
    EXPECT_EQ(UIDrawSystem::Of(*world).LastFrame().nodesDrawn, 0);
}

TEST_F(UITest, ACanvasIsARootUnlessAnEnabledCanvasIsAboveIt) {
    RectTransform* outer = MakeCanvas("Outer");
    RectTransform* panel = MakeRect(outer, "Panel", {960.0f, 540.0f}, {400.0f, 300.0f});
    Canvas* nested = panel->GetGameObject().AddComponent<Canvas>();
    MakeImage(panel, "Icon", {50.0f, 50.0f}, {40.0f, 40.0f});
    UIRegistry& registry = UIRegistry::Of(*world);

    RectTransform::ForceLayout();
    ASSERT_EQ(registry.Layers().size(), 1u) << "a nested canvas without its own order draws with its root";
    EXPECT_EQ(registry.Layers()[0].root, outer->GetComponent<Canvas>());
    // The three nodes are the outer canvas, the panel and the icon.
    EXPECT_EQ(registry.Layers()[0].nodeCount, 3u);

    // Only the component is switched off. The object stays active, so the panel below it is still
    // laid out and drawn, now as a layer of two nodes: the panel and the icon.
    outer->GetComponent<Canvas>()->SetEnabled(false);
    RectTransform::ForceLayout();
    ASSERT_EQ(registry.Layers().size(), 1u) << "under a disabled canvas the nested one is a root itself";
    EXPECT_EQ(registry.Layers()[0].root, nested);
    EXPECT_EQ(registry.Layers()[0].nodeCount, 2u);

    outer->GetComponent<Canvas>()->SetEnabled(true);
    nested->overrideSorting = true;
    nested->sortOrder = 5;
    RectTransform::ForceLayout();
    ASSERT_EQ(registry.Layers().size(), 2u) << "with its own order the nested canvas is a layer of its own";
    // A layer's canvas is the one whose content it draws, while its root is the canvas at the top
    // of that tree. The two differ here, and order 5 puts the nested layer after the outer one.
    EXPECT_EQ(registry.Layers()[1].canvas, nested);
    EXPECT_EQ(registry.Layers()[1].root, outer->GetComponent<Canvas>());
}

TEST_F(UITest, WorldCanvasesDrawFarthestFirstAtTheCamerasDepth) {
    GameObject* eye = CreateObject("Camera");
    eye->AddComponent<Camera>();
    eye->GetTransform().SetPosition({1.0f, 1.5f, -2.0f});
    // The camera is moved, turned and tilted so that depth along its view is not simply world z.
    eye->GetTransform().SetEulerAngles({10.0f, 30.0f, 0.0f});
    // These are created near, far, middle, and should draw as second, third, first. Neither the
    // creation order nor its reverse would pass.
    const Vector3 places[] = {{2.0f, 1.0f, 3.0f}, {4.0f, 1.0f, 9.0f}, {3.0f, 2.0f, 5.0f}};
    for (const Vector3& p : places) {
        RectTransform* label = ui::CreateUIObject("Bubble");
        label->GetGameObject().AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
        label->sizeDelta = {100.0f, 50.0f};
        label->GetTransform().SetPosition(p);
    }
    RectTransform::ForceLayout();
    const auto& layers = UIRegistry::Of(*world).Layers();
    ASSERT_EQ(layers.size(), 3u);
    for (size_t i = 0; i < layers.size(); ++i) {
        const Vector3 at = layers[i].root->GetTransform().Position();
        // The comparison is exact, so the layer's depth has to come out bit for bit as the
        // camera's own projection gives it, not merely close.
        EXPECT_EQ(layers[i].depth, Camera::Main()->WorldToScreenPoint(at).z) << "the depth the camera sees";
        if (i > 0) {
            EXPECT_GT(layers[i - 1].depth, layers[i].depth) << "the farther bubble draws first";
        }
    }
}
