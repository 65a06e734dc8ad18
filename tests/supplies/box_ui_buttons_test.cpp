// The box buttons on a small fixture: the scene registry with its player and box holders, the
// three buttons, and two crates whose covers are flaps (scene objects), plus an open tray.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "services/test_env.h"
#include "supplies/box_buttons.h"
#include "supplies/product_box.h"

namespace supplies_test {
namespace {

using namespace engine;
using namespace game;

// Checks that one shared set of three buttons acts on whichever box the player holds now. SetUp
// builds the registries, the button row and three boxes, then steps one frame. Hold puts a box in
// the player's hand and opens the row, and the tests raise the buttons' click events directly.
// What a press did is read back from the box's cover flag, its flaps, the cover picture and the
// player's hand.
class BoxButtonsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<World>();
        Build();
        world->Step(game_test::kFrame);  // the boxes take their registries before their first frame
    }
    void Build() {
        // The batch object lives until Build returns, so it has ended before SetUp steps the first
        // frame.
        CreationBatch batch;
        auto* scene = CreateObject("SceneComponents")->AddComponent<SimulationSceneComponents>();
        player = CreateObject("PlayerComponents")->AddComponent<SimulationPlayerComponents>();
        auto* boxes = CreateObject("BoxComponents")->AddComponent<SimulationBoxComponents>();
        scene->playerComponents = player;
        scene->boxComponents = boxes;

        RectTransform* holder = ui::CreateUIObject("BoxButtons");
        buttons = holder->GetGameObject().AddComponent<BoxButtons>();
        RectTransform* row = ui::CreateUIObject("Row", holder);
        const auto button = [row](const char* name) {
            return ui::CreateUIObject(name, row)->GetGameObject().AddComponent<Button>();
        };
        buttons->coverButton = button("Cover");
        buttons->placeButton = button("Place");
        buttons->throwButton = button("Throw");
        buttons->coverImage = buttons->coverButton->GetGameObject().AddComponent<Image>();
        buttons->openCover = Sprite("box-open");
        buttons->closeCover = Sprite("box-closed");
        // The row is the parent of all three buttons, so switching this one object shows or hides
        // them together. It starts inactive, so an open row in a test is the work of Hold.
        buttons->buttons = &row->GetGameObject();
        row->GetGameObject().SetActive(false);
        boxes->boxButtons = buttons;

        a = Crate("CrateA", SimulationBoxComponents::CoverTypes::SceneObjects);
        b = Crate("CrateB", SimulationBoxComponents::CoverTypes::SceneObjects);
        tray = Crate("Tray", SimulationBoxComponents::CoverTypes::None);
    }
    ProductBox* Crate(const char* name, SimulationBoxComponents::CoverTypes cover) {
        GameObject* object = CreateObject(name);
        auto* box = object->AddComponent<ProductBox>();
        box->coverType = cover;
        // Only crates with scene-object covers get a flap here. The tray is given none, so
        // FlapsShown, which takes the first cover object without a check, must not be called on
        // it.
        if (cover == SimulationBoxComponents::CoverTypes::SceneObjects)
            box->coverObjects.push_back(CreateObject("Flaps", &object->GetTransform()));
        return box;
    }
    // The box arrives in the hands: what its jump does when it lands.
    void Hold(ProductBox* box) {
        // OpenButtons takes no argument, so the held box has to be in place before the call. Null
        // is a valid argument and stands for empty hands.
        player->playersCurrentBoxInHand = box;
        buttons->OpenButtons();
    }
    const std::string& Picture() const { return buttons->coverImage->sprite.name; }
    bool FlapsShown(const ProductBox* box) const { return box->coverObjects.front()->ActiveSelf(); }

    // Members are destroyed in reverse order, so the sandbox outlives the world declared after it.
    // The raw pointers below refer to objects living in that world.
    game_test::Sandbox sandbox;
    std::unique_ptr<World> world;
    SimulationPlayerComponents* player = nullptr;
    BoxButtons* buttons = nullptr;
    ProductBox *a = nullptr, *b = nullptr, *tray = nullptr;
};

TEST_F(BoxButtonsTest, TheCoverPictureFollowsTheBoxHeldNow) {
    Hold(a);
    EXPECT_TRUE(buttons->IsOpen());
    EXPECT_EQ(Picture(), "box-open") << "a closed box offers to open";
    buttons->coverButton->onClick.Raise();
    ASSERT_TRUE(a->coverIsOpen);
    // An open cover means the flap object is switched off, so the flag and the flap move in
    // opposite directions.
    EXPECT_FALSE(FlapsShown(a));
    EXPECT_EQ(Picture(), "box-closed") << "an open box offers to close";

    Hold(b);
    EXPECT_EQ(Picture(), "box-open") << "the next box is still closed";
    // Going back to A must bring its open state back, which shows that the state is kept per box
    // and not in the buttons.
    Hold(a);
    EXPECT_EQ(Picture(), "box-closed");

    // A box without a cover counts as open and its cover button changes nothing.
    Hold(tray);
    EXPECT_EQ(Picture(), "box-closed");
    buttons->coverButton->onClick.Raise();
    EXPECT_TRUE(tray->coverIsOpen);
    EXPECT_EQ(Picture(), "box-closed");
}

TEST_F(BoxButtonsTest, AfterHoldingAThenBTheButtonsMoveOnlyB) {
    Hold(a);
    Hold(b);
    // Two boxes were held in turn. If opening for B left A's listeners attached, each count would
    // be 2 and one press would move both boxes.
    for (const Button* button :
         {buttons->coverButton.Get(), buttons->placeButton.Get(), buttons->throwButton.Get()})
        EXPECT_EQ(button->onClick.ListenerCount(), 1u) << "one box wired at a time";
    buttons->coverButton->onClick.Raise();
    EXPECT_TRUE(b->coverIsOpen);
    EXPECT_FALSE(a->coverIsOpen) << "the box held before is not touched";
    EXPECT_TRUE(FlapsShown(a));

    // The throw sends B off and hides the buttons; a press after that reaches nobody.
    buttons->throwButton->onClick.Raise();
    EXPECT_EQ(player->playersCurrentBoxInHand.Get(), nullptr);
    EXPECT_FALSE(buttons->IsOpen());
    Hold(nullptr);
    EXPECT_FALSE(buttons->IsOpen()) << "nothing held, nothing shown";
    // The event is raised although the row is hidden. B was left open, so a listener still
    // attached to it would toggle it shut and fail the next check.
    buttons->coverButton->onClick.Raise();
    EXPECT_TRUE(b->coverIsOpen);
    EXPECT_FALSE(a->coverIsOpen);
}

TEST_F(BoxButtonsTest, APressAfterTheWiredBoxIsGoneDoesNothing) {
    Hold(a);
    Destroy(&a->GetGameObject());
    // The frame after the request lets the destruction finish, so the presses below meet wiring
    // whose box is gone. B was never held and must stay closed and loose.
    world->Step(game_test::kFrame);
    buttons->coverButton->onClick.Raise();
    buttons->placeButton->onClick.Raise();
    buttons->throwButton->onClick.Raise();
    EXPECT_FALSE(b->coverIsOpen);
    EXPECT_EQ(b->State(), ProductBox::States::Loose);
}

}  // namespace
}  // namespace supplies_test
