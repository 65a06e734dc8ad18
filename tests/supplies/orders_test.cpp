// The delivery queue: due times chained on the wall clock, the first order's own delay, the
// countdown text, the speed-up, the saved form byte for byte, a restart across a moved clock, and
// saved entries that do not read.
#include <gtest/gtest.h>

#include "orders_fixture.h"

namespace supplies_test {
namespace {

// Checks the queue of ordered packs from placing to delivery, on a wall clock that moves only when
// a test advances it. A new order is due one delivery time after the last due time, which is kept
// in the preferences as the end of the chain. A check about once a second delivers what is due,
// updates the countdown card and drops orders delivered on an earlier pass. Stepping the world
// runs that check, while the due times depend on the wall clock alone, so tests usually move both.
TEST(OrderManager, PacksBoughtTogetherAreDueOneDeliveryTimeAfterAnother) {
    OrdersFixture f;
    f.Start();
    for (int i = 0; i < 3; ++i) f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    ASSERT_EQ(f.manager->orders.size(), 3u);
    EXPECT_EQ(f.Due(0), "1/5/2026 10:01:00 AM");
    EXPECT_EQ(f.Due(1), "1/5/2026 10:02:00 AM");
    EXPECT_EQ(f.Due(2), "1/5/2026 10:03:00 AM");
    EXPECT_EQ(f.manager->nearestOrder, 0);
    EXPECT_TRUE(f.canvas->IsOpen()) << "a pending order opens the delivery card";

    // Ordering again while they are pending queues behind the last due time, whatever the item.
    f.manager->PlaceOrder("Mushroom", 1, f.items[1]);
    EXPECT_EQ(f.Due(3), "1/5/2026 10:03:30 AM");
    EXPECT_EQ(Prefs::GetString("OrderTime"), "1/5/2026 10:03:30 AM");
}

TEST(OrderManager, TheFirstOrderEverTakesTheFirstOrderDelayInsteadOfTheItemsOwn) {
    OrdersFixture f;
    // Without the stored flag the first order takes the manager's own 10 s delay, giving 10:00:10.
    // The second adds the item's 60 s to that due time, giving 10:01:10.
    f.Start(/*firstOrderDone=*/false);
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    EXPECT_EQ(f.Due(0), "1/5/2026 10:00:10 AM");
    EXPECT_EQ(f.Due(1), "1/5/2026 10:01:10 AM") << "the next one chains on the first one's due time";
    EXPECT_EQ(Prefs::GetInt("FirstDeliveryOrder"), 1);
}

TEST(OrderManager, TheLastDeliveryDeletesTheChainSoTheNextOrderCountsFromItsPlacing) {
    OrdersFixture f;
    f.Start();
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    // The clock now stands at 10:00:59, one second before the due time, so the check runs but
    // delivers nothing.
    f.Clock(59.0);
    EXPECT_EQ(f.boxesMade, 0);
    EXPECT_EQ(f.canvas->timerText->text, "00:01");
    f.Clock(1.0);
    EXPECT_EQ(f.boxesMade, 1);
    // Minus one means that no order is pending.
    EXPECT_EQ(f.manager->nearestOrder, -1);
    EXPECT_FALSE(f.canvas->IsOpen()) << "the card closes after the last delivery";
    EXPECT_EQ(f.canvas->timerText->text, "");
    EXPECT_FALSE(Prefs::HasKey("OrderTime"));
    f.Step(1.0f);
    EXPECT_TRUE(f.manager->orders.empty()) << "a delivered order leaves the list one check later";

    // The clock goes from 10:01:00 to 10:11:00, and the 60 s delivery gives 10:12:00. A chain end
    // left behind would have given 10:02:00, which is already past.
    f.Clock(600.0);
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    EXPECT_EQ(f.Due(0), "1/5/2026 10:12:00 AM");
}

TEST(OrderManager, TheDeliveredBoxStandsAtTheDeliveryPointTargetableAndFalling) {
    OrdersFixture f;
    f.Start();
    f.manager->spawnPoint->GetTransform().SetPosition({3.0f, 0.5f, -2.0f});
    int heard = -1;
    f.manager->onBoxDelivered = [&](int index, GameObject&) { heard = index; };
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    f.Clock(60.0);
    GameObject* box = f.world->FindByPath("SpaghettiBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Layer(), kInteractableObjectLayer);
    // The fixture's template makes the collider disabled and adds no rigidbody, so both of these
    // checks show work done by the delivery itself.
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->Enabled());
    EXPECT_NE(box->GetComponent<Rigidbody>(), nullptr);
    // The callback receives the item's index among the templates, and Spaghetti is the last of the
    // four.
    EXPECT_EQ(heard, 3);
}

// Seconds counted from the fixture's clock time to the due time, with the text expected for them.
struct CountdownCase {
    double seconds;
    const char* text;
};

TEST(OrderManager, TheCountdownShowsWholeMinutesUnwrappedAndSeconds) {
    OrdersFixture f;
    f.Start();
    // 125.7 s is two minutes and 5.7 s, and the fraction is dropped. 3725 s stays at 62 minutes
    // because the text has no hours.
    const CountdownCase cases[] = {{125.7, "02:05"}, {3725.0, "62:05"}, {59.0, "00:59"}, {0.0, "00:00"}};
    for (const CountdownCase& c : cases) {
        // The order is built by hand and never queued, since the countdown needs only its due
        // time.
        OrderManager::Order order;
        order.deliveryTime = At(10, 0, 0).AddSeconds(c.seconds);
        EXPECT_EQ(f.manager->GetTimeUntilDelivery(order), c.text) << c.seconds << " s";
    }
}

TEST(OrderManager, ASpeedUpDeliversTheNearestWithinACheckAndPullsTheRestForward) {
    OrdersFixture f;
    f.Start();
    for (int i = 0; i < 3; ++i) f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    f.Clock(20.0);  // 40 s left on the first
    f.manager->SpeedUpNearestOrderAndSave();
    // The 40 s left on the first order are taken from all three: 10:01:00, 10:02:00 and 10:03:00
    // become 10:00:20, 10:01:20 and 10:02:20.
    EXPECT_EQ(f.Due(0), "1/5/2026 10:00:20 AM");
    EXPECT_EQ(f.Due(1), "1/5/2026 10:01:20 AM");
    EXPECT_EQ(f.Due(2), "1/5/2026 10:02:20 AM");
    EXPECT_EQ(Prefs::GetString("OrderTime"), "1/5/2026 10:03:00 AM") << "the chain's end is not moved";
    // The wall clock stands still here. The first order is already due, so one more pass of the
    // check is enough.
    f.Step(1.0f);
    EXPECT_EQ(f.boxesMade, 1);
    EXPECT_EQ(f.Pending(), 2);

    // An order already due but not yet checked is not pulled before now.
    f.Clock(50.0);  // 10:01:10; the delivered one has left the list; the next is due in 10 s
    ASSERT_EQ(f.manager->orders.size(), 2u);
    // This puts the second order five seconds behind the clock. Taking the first one's 10 s off it
    // as well would give 10:00:55, but the result stops at the current time, 10:01:10.
    f.manager->orders.at(1).deliveryTime = At(10, 1, 5);
    f.manager->SpeedUpNearestOrderAndSave();
    EXPECT_EQ(f.Due(0), "1/5/2026 10:01:10 AM");
    EXPECT_EQ(f.Due(1), "1/5/2026 10:01:10 AM");
}

TEST(OrderManager, TheQueueIsSavedByteForByteAsPendingEntries) {
    OrdersFixture f;
    f.Start();
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    // Each entry holds the name, quantity, due time and template index. Parsley's 20 s chain on
    // 10:01:00, giving 10:01:20.
    f.manager->PlaceOrder("Parsley", 1, f.items[2]);
    EXPECT_EQ(Prefs::GetString("Orders"),
              "Spaghetti|1|1/5/2026 10:01:00 AM|3;Parsley|1|1/5/2026 10:01:20 AM|2");
    f.Clock(60.0);
    f.manager->SaveOrders();
    EXPECT_EQ(Prefs::GetString("Orders"), "Parsley|1|1/5/2026 10:01:20 AM|2")
        << "delivered orders are dropped";
}

TEST(OrderManager, AfterARestartPastTheFirstDueItArrivesAtOnceAndTheSecondKeepsItsDue) {
    OrdersFixture f;
    f.Start();
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    f.world->SendAppQuit();
    // The clock reaches 10:01:30 while no world exists. That is past the first due time and 30 s
    // short of the second, which the countdown shows below.
    WallClock::Advance(90.0);
    f.Relaunch();
    // The count belongs to the fixture and not to the world, so it carries over the restart. It
    // was still 0 before it.
    EXPECT_EQ(f.boxesMade, 1) << "the first pass of the check runs at start";
    // The delivered order is still listed, because it leaves only at the next check.
    ASSERT_EQ(f.manager->orders.size(), 2u);
    EXPECT_EQ(f.Due(1), "1/5/2026 10:02:00 AM");
    EXPECT_TRUE(f.canvas->IsOpen());
    EXPECT_EQ(f.canvas->timerText->text, "00:30");
}

// One damaged entry with what should come of it. An empty log text means that no message is
// checked.
struct BadEntryCase {
    const char* name;
    const char* saved;
    int loaded;     // orders kept
    int delivered;  // boxes made at start
    const char* log;
};

TEST(OrderManager, SavedEntriesThatDoNotReadAreSkippedAndTheRestLoad) {
    const std::string good = "Spaghetti|1|1/5/2026 10:05:00 AM|3";
    const BadEntryCase cases[] = {
        {"three parts", "Spaghetti|1|1/5/2026 10:05:00 AM", 0, 0, "parts"},
        {"five parts", "Spaghetti|1|1/5/2026 10:05:00 AM|3|x", 0, 0, "parts"},
        {"quantity 0", "Spaghetti|0|1/5/2026 10:05:00 AM|3", 0, 0, "quantity"},
        {"quantity 256", "Spaghetti|256|1/5/2026 10:05:00 AM|3", 0, 0, "quantity"},
        {"quantity text", "Spaghetti|one|1/5/2026 10:05:00 AM|3", 0, 0, "quantity"},
        {"unknown item", "Basil|1|1/5/2026 10:05:00 AM|3", 0, 0, "no such item"},
        {"time in another form", "Spaghetti|1|2026-01-05 10:05|3", 1, 1, "delivered now"},
        {"a wrong index is re-derived", "Parsley|1|1/5/2026 10:05:00 AM|3", 1, 0, ""},
        {"empty pieces", ";;", 0, 0, ""},
    };
    for (const BadEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        OrdersFixture f;
        LogCapture capture;
        // The entry goes in before Start, because the queue loads on the first frame. A good entry
        // follows the damaged one in each case, so a loader that gave up at the first error would
        // fail.
        Prefs::SetString("Orders", std::string(c.saved) + ";" + good);
        f.Start();
        // The extra one is the good entry. In the unreadable-time case the order is kept, counts
        // as due and is delivered at start, yet it is still in the list at this point.
        EXPECT_EQ(f.manager->orders.size(), static_cast<size_t>(c.loaded + 1));
        EXPECT_EQ(f.boxesMade, c.delivered);
        EXPECT_EQ(f.manager->orders.back().indexInList, 3);
        // Only the wrong-index case both loads and stays pending. Parsley was saved with index 3
        // and must come back with 2, its real place among the templates.
        if (c.loaded == 1 && c.delivered == 0) {
            EXPECT_EQ(f.manager->orders.front().indexInList, 2);
        }
        if (*c.log) {
            EXPECT_TRUE(capture.Contains(c.log)) << "the skipped entry is logged";
        }
    }
}

TEST(OrderManager, AnOrderTimeThatDoesNotReadCountsAsAbsent) {
    OrdersFixture f;
    // Stored before the first frame. The unreadable value must not become a chain end, so the
    // order counts from 10:00:00.
    Prefs::SetString("OrderTime", "yesterday");
    f.Start();
    f.manager->PlaceOrder("Spaghetti", 1, f.Spaghetti());
    EXPECT_EQ(f.Due(0), "1/5/2026 10:01:00 AM");
}

}  // namespace
}  // namespace supplies_test
