// Product boxes in the restaurant as the scene builds them: the templates, the two-things rule with
// the tray, the raw-food deposit, the supply bubbles and the trash.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/tags.h"
#include "kitchen/kitchen_raw_food_entry.h"
#include "kitchen/oven_manager.h"
#include "kitchen/raw_food_area.h"
#include "kitchen/trash_entry.h"
#include "kitchen/tray_manager.h"
#include "scene/furniture_items.h"
#include "scene/restaurant_fixture.h"
#include "supplies/box.h"
#include "supplies/order_manager.h"
#include "supplies/product_box.h"
#include "supplies/take_inventory_box.h"
#include "supplies/take_product_box.h"

namespace {

using namespace restaurant_test;
using States = game::ProductBox::States;
using CoverTypes = game::SimulationBoxComponents::CoverTypes;

// Plays boxes through the complete restaurant scene instead of a reduced one. SetUp launches the
// scene and fetches the order queue and the kitchen from it; the tests then deliver a box, act on
// it as the player would and let time pass before looking at the result. Deliver runs one frame
// before it picks the last box found, and PickUp waits half a second for the box to reach the
// hands. TearDown clears the static box-in-hand hook before the base class takes its own state
// down.
class BoxesInTheRestaurant : public RestaurantTest {
  protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        Launch();
        orders = scene->orderComponents->orderManager.Get();
        kitchen = scene->kitchenComponents.Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_TRUE(orders && kitchen);
    }
    void TearDown() override {
        game::KitchenRawFoodEntry::boxInHand = nullptr;
        RestaurantTest::TearDown();
    }

    // The queue's delivery of one box of the item at `index` of orderItems.
    game::ProductBox* Deliver(int index) {
        game::OrderManager::Order order;
        // The list index alone selects the template here; the item name is left at its default.
        order.indexInList = index;
        orders->DeliverOrder(order);
        Frames(1);
        std::vector<game::ProductBox*> all = world->FindComponents<game::ProductBox>(true);
        return all.empty() ? nullptr : all.back();
    }
    void PickUp(game::ProductBox& box) {
        box.GetComponent<game::TakeProductBox>()->Interact();
        Run(0.5f);
    }

    game::OrderManager* orders = nullptr;
    game::KitchenComponents* kitchen = nullptr;
};

// Copies each template directly, without the delivery queue, and looks at it before any frame has
// run, so the checks see the contents as authored.
TEST_F(BoxesInTheRestaurant, EveryIngredientComesInATaggedCrateOfItsPacksWithAllThreeCoverKindsAmongThem) {
    std::set<CoverTypes> covers;
    int ingredients = 0;
    for (size_t i = 0; i < orders->orderItems.size(); ++i) {
        GameObject* copy = Instantiate(orders->orderItems[i].box);
        ASSERT_NE(copy, nullptr);
        const std::string& asset = orders->orderItems[i].assetName;
        if (auto* box = copy->GetComponent<game::ProductBox>()) {
            ++ingredients;
            EXPECT_TRUE(copy->CompareTag(game::Tags::ProductBox)) << asset;
            EXPECT_EQ(box->ItemsLeft(), orders->orderItems[i].data->itemCount)
                << asset << ": one item a unit";
            EXPECT_NE(box->GetComponent<game::Box>(), nullptr) << asset;
            EXPECT_TRUE(box->placerCollider.IsLive()) << asset;
            EXPECT_FALSE(box->renderers.empty()) << asset;
            // The kind is worked out from the asset name and compared with productType: a name
            // with neither "Spagetti" nor "Meat" in it has to be a sauce. The search follows the
            // spelling of the asset names, so renaming an asset can change the expected kind.
            const bool sauce = box->productType == game::ProductBox::ProductTypes::Sauce;
            EXPECT_EQ(sauce,
                      asset.find("Spagetti") == std::string::npos && asset.find("Meat") == std::string::npos)
                << asset << ": raw pasta and meat are raw food, the toppings sauce";
            covers.insert(box->coverType);
            if (box->coverType == CoverTypes::Animated) {
                EXPECT_TRUE(box->coverAnimation.IsLive()) << asset;
            }
            if (box->coverType == CoverTypes::SceneObjects) {
                EXPECT_FALSE(box->coverObjects.empty()) << asset;
            }
        } else {
            EXPECT_NE(copy->GetComponent<game::TakeInventoryBox>(), nullptr) << asset << ": furniture crates";
            EXPECT_EQ(copy->GetComponent<game::TakeInventoryBox>()->data,
                      game::scene::FurnitureItemData(asset))
                << asset << ": the crate holds the catalogue's furniture";
        }
        Destroy(copy);
    }
    // Without a minimum the loop would also pass on a catalogue that holds no ingredient crates.
    EXPECT_GE(ingredients, 5);
    EXPECT_EQ(covers.size(), 3u) << "flaps, a lid and an open tray";
}

TEST_F(BoxesInTheRestaurant, WithTheTrayUpABoxIsRefusedWithTheTwoThingsWarningForThreeSeconds) {
    game::ProductBox* box = Deliver(game::OrderManager::kRawSpagettiIndex);
    ASSERT_NE(box, nullptr);
    playerComponents->tray->OpenTray();
    box->GetComponent<game::TakeProductBox>()->Interact();
    EXPECT_EQ(box->State(), States::Loose);
    EXPECT_EQ(playerComponents->playersCurrentBoxInHand.Get(), nullptr);
    ASSERT_TRUE(banner->IsBannerVisible());
    EXPECT_EQ(banner->BannerText(), "You can't carry two things at the same time!");
    // The two waits enclose the three seconds: the banner still shows at 2.9 s and is gone at 3.1
    // s.
    Run(2.9f);
    EXPECT_TRUE(banner->IsBannerVisible());
    Run(0.2f);
    EXPECT_FALSE(banner->IsBannerVisible());
}

// Ten packs over eight free places leave 10 - 8 = 2. The same hold is tried first with the cover
// closed, to show that the cover and not the aim or the timing decides.
TEST_F(BoxesInTheRestaurant, HoldingTheDepositWithTenRawPastaOverAnEmptyAreaOfEightLeavesTwo) {
    game::RawFoodArea* area = kitchen->rawPastaArea.Get();
    ASSERT_NE(area, nullptr);
    // Forced to zero so that the whole limit is free, whatever stock the scene starts with.
    area->currentRawFoodCount = 0;
    ASSERT_EQ(area->rawFoodLimit, 8);
    // The template may hold more than ten packs, so the surplus is sent off one by one before the
    // box is picked up.
    game::ProductBox* box = Deliver(game::OrderManager::kRawSpagettiIndex);
    ASSERT_NE(box, nullptr);
    while (box->ItemsLeft() > 10) box->LastItemSend();
    PickUp(*box);
    EXPECT_TRUE(kitchen->ovenManager->pastaBubble->ActiveSelf())
        << "the pasta bubble shows while it is carried";

    Face(area->rawFoodEntry->GetTransform().Position());
    Frames(2);
    Press();
    Run(2.0f);
    Release();
    EXPECT_EQ(area->CurrentFoodCount(), 0) << "a closed cover deposits nothing";
    EXPECT_EQ(box->ItemsLeft(), 10);

    box->OpenCloseCover();
    Press();
    Run(3.0f);
    Release();
    // The extra second after the release gives packs still on their way time to arrive before the
    // counts are read.
    Run(1.0f);
    EXPECT_EQ(area->CurrentFoodCount(), 8);
    EXPECT_EQ(box->ItemsLeft(), 2);
    // The saved value is the number of items left, a semicolon and whether the cover is open.
    EXPECT_EQ(Prefs::GetString(box->SaveKey()), "2;True");
}

TEST_F(BoxesInTheRestaurant, AnEmptiedBoxGoesIntoTheTrashAndClosesTheBubbles) {
    constexpr int kMeatIndex = 0;  // the first template of the catalogue
    game::ProductBox* box = Deliver(kMeatIndex);
    ASSERT_NE(box, nullptr);
    // Guards the fixed index: if the catalogue is reordered, the test stops here instead of
    // failing later on the wrong bubble.
    ASSERT_NE(box->GetGameObject().Name().find("Meat"), std::string::npos);
    PickUp(*box);
    game::OvenManager* manager = kitchen->ovenManager.Get();
    // The bubble has to be seen open first, otherwise finding it closed after the emptying would
    // prove nothing.
    EXPECT_TRUE(manager->meatBubble->ActiveSelf());
    while (!box->IsBoxEmpty()) box->LastItemSend();
    EXPECT_FALSE(manager->meatBubble->ActiveSelf()) << "an empty box closes the bubbles";

    game::TrashEntry* trash = world->FindComponent<game::TrashEntry>(true);
    ASSERT_NE(trash, nullptr);
    ASSERT_NE(trash->boxCalls, nullptr) << "the scene hands the trash the box calls";
    trash->Interact();
    EXPECT_EQ(box->State(), States::ToTrash);
    // Taken while the box still exists, because the raw pointer must not be used once the object
    // is destroyed; the reference can still be asked whether it is live.
    engine::Ref<GameObject> object = &box->GetGameObject();
    Run(1.0f);
    EXPECT_FALSE(object.IsLive());
}

}  // namespace
