// The box label on a small fixture: a camera looking down +Z, a screen canvas and the label card.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "menu/order_item_data.h"
#include "services/test_env.h"
#include "supplies/box_information_ui.h"

namespace supplies_test {
namespace {

using namespace engine;
using namespace game;

// Checks the card that shows a box's item, its place on the canvas and its growth from nothing to
// full size. SetUp builds a camera, a canvas and a hidden card and hands the parts to the label
// component. Each test opens the label with an item and a world position, steps time, and reads
// the card's scale and anchored position. The label remembers the item it shows, and that decides
// whether another opening is ignored or starts over.
class BoxLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pasta.itemName = "Raw Spaghetti";
        pasta.itemCount = 10;
        pasta.itemImage = Sprite("pasta");
        sauce.itemName = "Tomato Sauce";
        sauce.itemCount = 6;
        world = std::make_unique<World>();
        CreationBatch batch;
        CreateObject("Camera")->AddComponent<Camera>();
        RectTransform* canvas = ui::CreateUIObject("Canvas");
        canvas->GetGameObject().AddComponent<Canvas>();
        RectTransform* holder = ui::CreateUIObject("BoxInformationUI", canvas);
        // The holder stretches over the whole canvas and the card is anchored to its lower left
        // corner. The card's anchored position therefore counts in canvas units from that corner
        // and compares directly with the screen size.
        holder->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        label = holder->GetGameObject().AddComponent<BoxInformationUI>();
        RectTransform* card = ui::CreateUIObject("Card", holder);
        card->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // With the pivot in the middle, the card reaches half its size to each side of its
        // position: 200 units across and 75 up or down.
        card->pivot = {0.5f, 0.5f};
        card->sizeDelta = {400.0f, 150.0f};
        label->ui = &card->GetGameObject();
        label->image = ui::CreateUIObject("Image", card)->GetGameObject().AddComponent<Image>();
        label->name = ui::CreateUIObject("Name", card)->GetGameObject().AddComponent<Label>();
        label->count = ui::CreateUIObject("Count", card)->GetGameObject().AddComponent<Label>();
        card->GetGameObject().SetActive(false);
    }
    void Step(float seconds) { game_test::StepSeconds(*world, seconds); }
    // Only x is read, so this stands for the whole scale as long as the card grows evenly.
    float Scale() const { return label->ui->GetTransform().LocalScale().x; }
    RectTransform& Card() const { return *label->ui->GetComponent<RectTransform>(); }

    game_test::Sandbox sandbox;
    std::unique_ptr<World> world;
    BoxInformationUI* label = nullptr;
    OrderItemData pasta, sauce;
    const Vector3 ahead{0.0f, 0.0f, 3.0f};  // straight in front of the camera: the screen's centre
};

TEST_F(BoxLabelTest, ShowsThePictureNameAndCountBesideTheBoxAndGrowsInHalfASecond) {
    label->OpenUI(pasta, ahead);
    ASSERT_TRUE(label->IsOpen());
    EXPECT_EQ(label->currentData, &pasta);
    EXPECT_EQ(label->name->text, "Raw Spaghetti");
    EXPECT_EQ(label->count->text, "Count: 10");
    EXPECT_EQ(label->image->sprite.name, "pasta");
    const Vector2 centre = Canvas::ScreenCanvasSize() * 0.5f;
    EXPECT_NEAR(Card().anchoredPosition.x, centre.x + BoxInformationUI::kSideOffset, 0.5f)
        << "300 canvas units right of the box";
    EXPECT_NEAR(Card().anchoredPosition.y, centre.y, 0.5f);
    EXPECT_EQ(Scale(), 0.0f) << "it starts from nothing";
    Step(0.25f);
    // The halfway value is only bounded, so the test does not depend on the shape of the growth
    // curve.
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(BoxLabelTest, TheSameItemAgainWhileShownChangesNothingAnotherItemStartsOver) {
    label->OpenUI(pasta, ahead);
    Step(0.25f);
    const float midway = Scale();
    const Vector2 placed = Card().anchoredPosition;
    // The second call passes another position on purpose, so a label that placed itself again
    // would show up in the x check below.
    label->OpenUI(pasta, ahead + Vector3{1.0f, 0.5f, 0.0f});
    EXPECT_EQ(Scale(), midway) << "the growth is not restarted";
    EXPECT_EQ(Card().anchoredPosition.x, placed.x) << "nor moved";
    // Together the two steps make 0.5 s, the full growth. Had the second call restarted it, the
    // scale would still be midway here.
    Step(0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the first growth runs on to its end";

    // The label is still shown, so a different item replaces the old one without a close in
    // between.
    label->OpenUI(sauce, ahead);
    EXPECT_EQ(label->currentData, &sauce);
    EXPECT_EQ(label->count->text, "Count: 6");
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(BoxLabelTest, ClosingStopsTheGrowthAndForgetsTheItemSoItOpensAgain) {
    label->OpenUI(pasta, ahead);
    // At 0.1 s of 0.5 s the growth is still running, so closing has something to stop.
    Step(0.1f);
    label->CloseUI();
    EXPECT_FALSE(label->IsOpen());
    EXPECT_EQ(label->currentData, nullptr);
    EXPECT_FALSE(label->scaleTween.IsActive());
    const float stopped = Scale();
    // This is long enough for the whole growth, so a tween left alive would change the scale.
    Step(0.5f);
    EXPECT_EQ(Scale(), stopped) << "a killed growth does not run on under the hidden label";
    label->CloseUI();  // closing a hidden label is harmless

    label->OpenUI(pasta, ahead);
    EXPECT_TRUE(label->IsOpen()) << "the same item opens again once closed";
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(BoxLabelTest, ABoxNearTheScreensEdgeKeepsTheLabelWhollyOnScreen) {
    const Vector2 screen = Canvas::ScreenCanvasSize();
    // One box lies toward the upper right and the other toward the lower left, so between them all
    // four edges are tried.
    for (Vector3 box : {Vector3{2.4f, 1.5f, 3.0f}, Vector3{-2.4f, -1.5f, 3.0f}}) {
        // The same item is ignored while it is shown, so without this close the second box would
        // keep the first one's placement.
        label->CloseUI();
        label->OpenUI(pasta, box);
        const Vector2 half = Card().sizeDelta * 0.5f;
        EXPECT_LE(Card().anchoredPosition.x + half.x, screen.x);
        EXPECT_GE(Card().anchoredPosition.x - half.x, 0.0f);
        EXPECT_LE(Card().anchoredPosition.y + half.y, screen.y);
        EXPECT_GE(Card().anchoredPosition.y - half.y, 0.0f);
    }
}

}  // namespace
}  // namespace supplies_test
