// The scene-bound buttons hidden while a full-screen mode is open.
#include <memory>

#include "engine/core/world.h"
#include "gtest/gtest.h"
#include "player/clickable_uis.h"

namespace {

using namespace engine;
using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

TEST(ClickableUIs, ClosingTwiceAndOpeningOnceRestoresTheButtonsAsBeforeTheFirstClose) {
    World world;
    ClickableUIs* uis = nullptr;
    GameObject* shown = nullptr;
    GameObject* hidden = nullptr;
    GameObject* gone = nullptr;
    {
        CreationBatch batch;
        uis = CreateObject("Clickables")->AddComponent<ClickableUIs>();
        shown = CreateObject("Shop");
        hidden = CreateObject("Inventory");
        hidden->SetActive(false);
        gone = CreateObject("Offer");
        // The flags contradict the real states of the buttons, so the first close has to record
        // each button's actual state over them.
        uis->clickables = {{shown, false}, {hidden, true}, {gone, true}};
    }
    // The list keeps its entry for the destroyed button, and both closing and opening have to step
    // over it.
    Destroy(gone);
    world.Step(kFrame);

    uis->CloseAllClickableUIs();
    EXPECT_FALSE(shown->ActiveSelf());
    // Shop is already off by now. Recording the states again would save it as off, and the open
    // below would leave it hidden.
    uis->CloseAllClickableUIs();
    uis->OpenAllClickableUIs();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(uis->clickableUIsClosed);
}

TEST(ClickableUIs, AButtonSwitchedOnWhileClosedStaysOn) {
    World world;
    ClickableUIs* uis = nullptr;
    GameObject* button = nullptr;
    {
        CreationBatch batch;
        uis = CreateObject("Clickables")->AddComponent<ClickableUIs>();
        button = CreateObject("Boxes");
        button->SetActive(false);
        uis->clickables = {{button, false}};
    }
    uis->CloseAllClickableUIs();
    // The close recorded this button as off. Opening may switch buttons on but must not write that
    // recorded off state back.
    button->SetActive(true);  // a box was delivered meanwhile
    uis->OpenAllClickableUIs();
    EXPECT_TRUE(button->ActiveSelf());
}

}  // namespace
