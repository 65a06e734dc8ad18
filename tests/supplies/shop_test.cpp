// The supply shop in the restaurant as it ships: the computer's screen, the entries' gates (an
// ingredient no dish uses, a star level), the cart's limits, prices and advert lines, and buying.
#include <gtest/gtest.h>

#include "economy/day_statistics.h"
#include "menu/menu_catalogue.h"
#include "scene/catalogues.h"
#include "scene/restaurant_fixture.h"
#include "supplies/order_cart_manager.h"
#include "supplies/order_computer.h"
#include "supplies/order_delivery_canvas.h"
#include "supplies/order_in_chart_ui.h"
#include "supplies/order_item_ui.h"
#include "supplies/order_items.h"
#include "supplies/order_manager.h"

namespace supplies_test {
using namespace restaurant_test;
namespace {

// Checks the supply shop inside the full restaurant scene, from the computer's screen through the
// cart to the delivery queue. Open launches the scene, fetches the cart, queue and computer from
// the order registry and puts the player at the computer, so each test calls it first. Most tests
// then press buttons by object name through the driver, and some call the components directly to
// control timing or money. Advert results come from the test services, which can refuse a video or
// have none to show.
class ShopTest : public RestaurantTest {
  protected:
    void Open() {
        Launch();
        orders = scene->orderComponents.Get();
        ASSERT_NE(orders, nullptr);
        cart = orders->orderCartManager.Get();
        queue = orders->orderManager.Get();
        computer = orders->orderComputerManager.Get();
        // A failed ASSERT returns from this method only, which is why Open has to return void.
        ASSERT_TRUE(cart && queue && computer) << "the scene builds the cart, the queue and the computer";
        computer->PlayerEnteredComputer();
        Frames(2);
    }
    // Looks through all objects and keeps the last match, or returns null when there is none.
    // Objects already marked for destruction are passed over, so a removed cart line is not found
    // in the frames before it goes.
    GameObject* Named(const std::string& name) const {
        GameObject* found = nullptr;
        world->ForEachObject([&](GameObject& o) {
            if (o.Name() == name && !o.IsDestroyRequested()) found = &o;
        });
        return found;
    }
    OrderItemUI* Entry(const std::string& asset) const {
        GameObject* object = Named(asset);
        return object ? object->GetComponent<OrderItemUI>() : nullptr;
    }
    // Returns false when the object is missing, has no button, or the driver does not carry out
    // the click, so callers can assert on a single result.
    bool ClickNamed(const std::string& name) {
        GameObject* object = Named(name);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button && driver->Click(*button);
    }
    // An index past the end throws, while a line without a widget gives an empty text.
    std::string LineText(size_t i) const {
        const auto& line = cart->orders.at(i);
        return line.orderInChartUI ? line.orderInChartUI->priceText->text : "";
    }

    // These stay null until Open fills them in.
    OrderComponents* orders = nullptr;
    OrderCartManager* cart = nullptr;
    OrderManager* queue = nullptr;
    OrderComputerManager* computer = nullptr;
};

TEST_F(ShopTest, TheComputerTakesThePlayerAndGivesHimBackTargetableHalfASecondLater) {
    Open();
    OrderComputerUI* shop = computer->ui.Get();
    OrderComputerEntry* desk = shop->orderComputerEntry.Get();
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(player->State(), SimulationPlayer::States::InOrderComputer);
    EXPECT_EQ(desk->GetGameObject().Layer(), 0) << "the computer cannot be targeted while its screen is open";
    ASSERT_TRUE(ClickNamed("OrderComputerUI.closeButton"));
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(player->State(), SimulationPlayer::States::None);
    // The two runs stop at 0.4 s and 0.6 s, on either side of the half second after which the
    // computer can be targeted again.
    Run(0.4f);
    EXPECT_EQ(desk->GetGameObject().Layer(), 0);
    Run(0.2f);
    EXPECT_EQ(desk->GetGameObject().Layer(), kStationLayer);
}

TEST_F(ShopTest, ALimitTopsTheCartUpToItAndRefusesTheRestWithANotice) {
    Open();
    OrderItemUI* spaghetti = Entry("RawSpagettiOrderData");
    ASSERT_NE(spaghetti, nullptr);
    // The entry starts at one pack, so two presses make three.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(ClickNamed("RawSpagettiOrderData.plusButton"));
    ASSERT_TRUE(ClickNamed("RawSpagettiOrderData.buyButton"));  // 3
    // The entry keeps its number after a purchase, so this press raises it from 3 to 4. Adding 4
    // to the 3 in the cart would make 7, and the cart stops at 5.
    ASSERT_TRUE(ClickNamed("RawSpagettiOrderData.plusButton"));
    ASSERT_TRUE(ClickNamed("RawSpagettiOrderData.buyButton"));  // 4 more
    ASSERT_EQ(cart->orders.size(), 1u);
    EXPECT_EQ(cart->orders[0].count, 5);
    EXPECT_EQ(cart->orders[0].orderInChartUI->totalCount, 5);
    EXPECT_EQ(banner->BannerText(), "You can not buy this item more than 5");
    // Five packs at 20 each.
    EXPECT_EQ(cart->totalPriceText->text, "$ 100");

    // Afterwards only the notice: from the entry and from the line's own plus.
    ASSERT_TRUE(ClickNamed("RawSpagettiOrderData.buyButton"));
    ASSERT_TRUE(ClickNamed("CartLine0.plusButton"));
    EXPECT_EQ(cart->orders[0].count, 5);
}

TEST_F(ShopTest, PackPricesShowOnTheLineAndTheTotalGatesTheBuyButton) {
    Open();
    OrderItemData item;
    item.itemName = "Basil";
    item.unitPurchasePrice = 2.5f;
    item.itemCount = 10;
    // One pack costs 2.5 times 10 units, so 25. Adding the same item again raises the existing
    // line to 50 and does not start a second one.
    cart->AddNewOrder(item, 1);
    EXPECT_EQ(LineText(0), "$25.00");
    cart->AddNewOrder(item, 1);
    EXPECT_EQ(LineText(0), "$50.00");
    EXPECT_EQ(cart->totalPriceText->text, "$ 50");
    money->money = 49.99f;
    // The money is written directly, so the total has to be worked out again before the buy button
    // reflects it. Having exactly the price is enough.
    cart->FindTotalPrice();
    EXPECT_FALSE(cart->buyButton->interactable) << "49.99 does not buy 50";
    money->money = 50.0f;
    cart->FindTotalPrice();
    EXPECT_TRUE(cart->buyButton->interactable);
}

TEST_F(ShopTest, AnIngredientNoAvailableDishUsesStaysLockedUntilOneIsBought) {
    Open();
    OrderItemUI* sauce = Entry("TomatoSauceOrderData");
    ASSERT_NE(sauce, nullptr);
    EXPECT_TRUE(sauce->IsLocked());
    EXPECT_FALSE(sauce->buyButton->interactable);
    const MenuCatalogue* menu = game::scene::LoadedMenu();
    menu->FindFood("SpagettiNapoliten")->FoodBought();
    EXPECT_TRUE(sauce->IsLocked()) << "the entry looks again only when shown again";
    // Leaving and entering again shows the entries anew, and that is when the lock is looked at
    // again.
    computer->ui->CloseComputerUI();
    computer->PlayerEnteredComputer();
    Frames(1);
    EXPECT_FALSE(sauce->IsLocked());
    EXPECT_TRUE(sauce->buyButton->interactable);
    EXPECT_EQ(sauce->totalPriceText->text, "$10.00");
}

TEST_F(ShopTest, BelowItsLevelAnEntrySaysWhichLevelAndCannotBeBought) {
    Open();
    OrderItemUI* meat = Entry("MeatOrderData");
    ASSERT_NE(meat, nullptr);
    // The level text takes the place of the price, so the two gates look different: a missing dish
    // shows the padlock, a missing level shows this text.
    EXPECT_EQ(meat->totalPriceText->text, "Level 2 required");
    EXPECT_TRUE(meat->totalPriceText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(meat->buyButton->interactable);
    EXPECT_FALSE(meat->IsLocked()) << "the level text stands in for the padlock";
}

TEST_F(ShopTest, AnAdvertItemTwiceGivesTwoLinesAndEachLineKeepsItsOwnButtons) {
    Open();
    OrderItemUI* free = Entry("FreeSpagettiOrderData");
    ASSERT_NE(free, nullptr);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ClickNamed("FreeSpagettiOrderData.buyButton")) << "press " << i;
        // The entry's button stays off after an advert until its next check, so the wait makes the
        // second press possible.
        Run(OrderItemUI::kCheckAdSeconds + 0.1f);
    }
    ASSERT_EQ(cart->orders.size(), 2u);
    OrderInChartUI* first = cart->orders[0].orderInChartUI.Get();
    // The line holds a single pack, so minus removes the whole line.
    ASSERT_TRUE(ClickNamed("CartLine1.minusButton"));
    Frames(1);
    ASSERT_EQ(cart->orders.size(), 1u);
    // The widget pointer is compared because the count alone could not tell which of two equal
    // lines went away.
    EXPECT_EQ(cart->orders[0].orderInChartUI.Get(), first) << "minus on the second line leaves the first";
    EXPECT_EQ(cart->orders[0].count, 1);
    EXPECT_NE(Named("CartLine0.minusButton"), nullptr);
    EXPECT_EQ(Named("CartLine1.minusButton"), nullptr);
}

TEST_F(ShopTest, AFailedAdvertAddsNothingAndADoublePressAsksOnce) {
    Open();
    OrderItemUI* free = Entry("FreeSpagettiOrderData");
    ASSERT_NE(free, nullptr);
    services.ads->NextAnswer(false);
    free->OnClickAdButton();
    // The second call comes before the first advert has answered, so it must not ask for another.
    free->OnClickAdButton();
    EXPECT_EQ(services.ads->ShowCount(), 1);
    EXPECT_TRUE(free->loadingImage->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(cart->orders.empty());
    // The refusal has arrived by now, but the button waits for the periodic check and does not
    // return with the answer.
    EXPECT_FALSE(free->buyButton->interactable);
    Run(OrderItemUI::kCheckAdSeconds + 0.1f);
    EXPECT_TRUE(free->buyButton->interactable) << "the button is back once a video can be shown";
    EXPECT_FALSE(free->loadingImage->ActiveSelf());

    // No video to show: the spinner stays and the entry keeps looking.
    services.ads->SetAvailable(false);
    free->CheckAd();
    EXPECT_FALSE(free->buyButton->interactable);
    EXPECT_TRUE(free->loadingImage->ActiveSelf());
    services.ads->SetAvailable(true);
    // Only availability was changed, with no call to the entry, so the entry's own repeated check
    // has to find the video.
    Run(OrderItemUI::kCheckAdSeconds + 0.1f);
    EXPECT_TRUE(free->buyButton->interactable);
}

TEST_F(ShopTest, AnAnswerForAPanelThatIsGoneIsDropped) {
    Open();
    OrderItemUI* free = Entry("FreeSpagettiOrderData");
    ASSERT_NE(free, nullptr);
    free->OnClickAdButton();
    // The entry is removed while its advert is still unanswered.
    Destroy(&free->GetGameObject());
    Frames(3);
    EXPECT_TRUE(cart->orders.empty());
    // The advert did finish with success, so the empty cart comes from dropping the answer and not
    // from a missing one.
    EXPECT_EQ(services.ads->Successes(), 1);
}

TEST_F(ShopTest, BuyingPaysTheTotalAndQueuesEveryPackAsItsOwnOrder) {
    Open();
    const float before = money->money;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(ClickNamed("RawSpagettiOrderData.plusButton"));
    ASSERT_TRUE(ClickNamed("RawSpagettiOrderData.buyButton"));
    ASSERT_TRUE(ClickNamed("OrderCartManager.buyButton"));
    // Three packs at 20 each. The day's cost is stored as a negative amount.
    EXPECT_FLOAT_EQ(money->money, before - 60.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(DayStatistics::CostKey), -60.0f);
    EXPECT_TRUE(cart->orders.empty());
    ASSERT_EQ(queue->orders.size(), 3u);
    for (const auto& order : queue->orders) {
        EXPECT_EQ(order.quantity, 1);
        EXPECT_EQ(order.indexInList, OrderManager::kRawSpagettiIndex);
    }
    // Only the gaps between due times are compared, so the test does not depend on when the first
    // pack is due. This item takes 30 s, hence 30 and 60.
    const int64_t first = queue->orders[0].deliveryTime.ToUnixSeconds();
    EXPECT_EQ(queue->orders[1].deliveryTime.ToUnixSeconds() - first, 30);
    EXPECT_EQ(queue->orders[2].deliveryTime.ToUnixSeconds() - first, 60);
    EXPECT_TRUE(queue->TutorialSpagettiOrdered());
    EXPECT_TRUE(orders->orderDeliveryCanvas->IsOpen());
}

TEST_F(ShopTest, TheFurnitureTabsShowOneListAndDimTheOtherTab) {
    Open();
    OrderComputerUI* shop = computer->ui.Get();
    ASSERT_TRUE(ClickNamed("OrderComputerUI.furnitureButton"));
    // The cart object is shared between pages, so it must stay visible here and disappear on the
    // recipe page below.
    EXPECT_TRUE(shop->cart->ActiveSelf()) << "furniture is bought through the cart";
    ASSERT_TRUE(ClickNamed("OrderComputerUI.kitchenFurnitureButton"));
    EXPECT_TRUE(shop->kitchenFurnitureScrollView->ActiveSelf());
    EXPECT_FALSE(shop->restaurantFurnitureScrollView->ActiveSelf());
    // Reads the opacity of the image on the button's own object, so it works only for buttons that
    // carry one there.
    const auto alpha = [](Button* b) { return b->GetGameObject().GetComponent<Image>()->color.a; };
    EXPECT_FLOAT_EQ(alpha(shop->restaurantFurnitureButton.Get()), OrderComputerUI::kDimmedTabAlpha);
    EXPECT_FLOAT_EQ(alpha(shop->kitchenFurnitureButton.Get()), 1.0f);
    ASSERT_TRUE(ClickNamed("OrderComputerUI.recipeButton"));
    EXPECT_FALSE(shop->cart->ActiveSelf()) << "recipes are bought on their own entries";
    EXPECT_FALSE(shop->furnitureMenu->ActiveSelf());
}

TEST_F(ShopTest, TheDeliveryCardSkipsTheWaitForAnAdvertOrForItsEnergyButton) {
    Open();
    OrderItemData item = *queue->orderItems[OrderManager::kRawSpagettiIndex].data;
    // Set before ordering, so the first pack takes the item's own delivery time and not the
    // special delay of a first order.
    Prefs::SetInt("FirstDeliveryOrder", 1);
    for (int i = 0; i < 3; ++i) queue->PlaceOrder(item.itemName, 1, item);
    OrderDeliveryCanvas* card = orders->orderDeliveryCanvas.Get();
    ASSERT_TRUE(card->IsOpen());
    EXPECT_FALSE(card->loadingCircle->ActiveSelf()) << "a video can be shown: no spinner";
    computer->ui->CloseComputerUI();
    ASSERT_TRUE(ClickNamed("OrderDeliveryCanvas.adButton"));
    // Slightly more than one pass of the one-second check, and far less than the item's 30 s, so
    // only the skipped wait explains a delivery.
    Run(1.1f);
    // The delivered order stays in the list until the next pass, so the count is still three.
    EXPECT_EQ(queue->orders.size(), 3u);
    EXPECT_TRUE(queue->orders[0].delivered);
    EXPECT_TRUE(card->IsOpen()) << "the next order reopens the card";
    ASSERT_TRUE(ClickNamed("OrderDeliveryCanvas.energyButton"));
    EXPECT_TRUE(card->speedUpWithEnergy);
    Run(1.1f);
    // That later pass removed the first order and delivered the second, which now stands at the
    // front of the remaining two.
    EXPECT_EQ(queue->orders.size(), 2u);
    EXPECT_TRUE(queue->orders[0].delivered);

    services.ads->SetAvailable(false);
    card->CheckAd();
    EXPECT_TRUE(card->loadingCircle->ActiveSelf());
    EXPECT_FALSE(card->adButton->interactable);
}

TEST_F(ShopTest, TheOnboardingCanLockEveryEntryAndGiveThemBack) {
    Open();
    OrderItems* ingredients = computer->ingredientOrderItems.Get();
    ingredients->CloseAllOrderButtons(true);
    OrderItemUI* spaghetti = Entry("RawSpagettiOrderData");
    EXPECT_TRUE(spaghetti->IsLocked());
    // A refresh normally works out the lock afresh. This entry would be free by its own rules, so
    // staying locked shows that the onboarding lock takes precedence until it is lifted.
    spaghetti->InitializeButtons();
    EXPECT_TRUE(spaghetti->IsLocked()) << "an onboarding lock holds through a refresh";
    ingredients->OpenAllOrderButtons(true);
    EXPECT_FALSE(spaghetti->IsLocked());
    EXPECT_TRUE(spaghetti->buyButton->interactable);
}

}  // namespace
}  // namespace supplies_test
