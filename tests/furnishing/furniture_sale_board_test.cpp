// The sale board in front of the restaurant and its panel: the board opens the panel through the
// onboarding step, the panel holds the player still, and its button buys once.
#include <gtest/gtest.h>

#include "furnishing/buy_restaurant.h"
#include "furnishing/buy_shop_ui.h"
#include "furnishing/furniture_fixture.h"
#include "player/movement_controller.h"

namespace furniture_test {
namespace {

// Stands in for the onboarding step that buys the restaurant.
class StepSpy : public engine::Component, public BuyRestaurantStep {
  public:
    engine::Ref<BuyShopUI> panel;
    int bought = 0;
    void OpenUI() override { panel->OpenUI(); }
    void Bought() override { ++bought; }
};

using SaleBoard = FurnitureTest;

TEST_F(SaleBoard, TheBoardOpensThePanelWhoseButtonBuysOnceAndGivesThePlayerBack) {
    Launch();
    GameObject* root = CreateObject("SaleUI");
    root->SetActive(false);  // wired first, then woken, as the scene's panels are
    BuyShopUI* panel = root->AddComponent<BuyShopUI>();
    GameObject* card = CreateObject("Card", &root->GetTransform());
    card->AddComponent<engine::RectTransform>();
    panel->ui = card;
    GameObject* buttonObject = CreateObject("Buy", &card->GetTransform());
    buttonObject->AddComponent<engine::RectTransform>();
    panel->button = buttonObject->AddComponent<engine::Button>();
    card->SetActive(false);
    StepSpy* step = CreateObject("Step")->AddComponent<StepSpy>();
    step->panel = panel;
    panel->onboarding = step;
    root->SetActive(true);
    BuyRestaurant* board = CreateObject("SaleBoard")->AddComponent<BuyRestaurant>();
    board->buyRestaurantOnboarding = step;
    Frames(1);

    EXPECT_TRUE(board->ConditionForFrame());
    board->Interact();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(movement->freeze) << "the player stands still while the panel shows";

    panel->button->onClick.Raise();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(step->bought, 1);
    EXPECT_FALSE(movement->freeze);
    panel->button->onClick.Raise();  // a second press on the closed panel
    EXPECT_EQ(step->bought, 1) << "the restaurant is bought once";
}

}  // namespace
}  // namespace furniture_test
