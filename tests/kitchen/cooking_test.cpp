// The cooking side: deposits from a box, sends into pots, the cooking routine and its wait for room
// in the cooked area, the stove extension.
#include <gtest/gtest.h>

#include "cooking_fixture.h"
#include "economy/energy_manager.h"
#include "engine/storage/prefs.h"
#include "kitchen/buying_new_pan_area.h"

using namespace cooking_test;
using game::Pan;
using game::RawFoodEntry;
using game::RawFoodToPan;

namespace {
using States = Pan::FoodStates;
}

// A pot counts as filled from the moment of the tap, before the item lands. That is what sends the
// next tap on to the next pot even though no time passes between the taps.
TEST_F(CookingKitchen, ThreeTapsOnRawPastaFillThreePotsInListOrderAndAFourthDoesNothing) {
    StockRaw(5);
    for (int tap = 0; tap < 3; ++tap) {
        toPan->SendRawFoodToPan();
        for (int i = 0; i < 3; ++i) {
            // After tap 0 only pot 0 is filled; after tap 1 pots 0 and 1 are, and pot 2 is still
            // empty.
            EXPECT_EQ(pans[i]->foodState, i <= tap ? States::Filled : States::Empty)
                << "after tap " << tap << ", pot " << i
                << " should be filled only if it came up in list order";
        }
    }
    EXPECT_EQ(rawArea->currentRawFoodCount, 2);
    toPan->SendRawFoodToPan();
    EXPECT_EQ(rawArea->currentRawFoodCount, 2) << "with every pot full a tap takes nothing from the area";
    EXPECT_EQ(ShownChildren(rawArea->GetGameObject()), 2);

    // The item itself is handed to the pot only on landing, so the world has to run past the
    // flight before rawFood can be checked.
    Run(RawFoodToPan::kFlightSeconds + 0.1f);
    for (Pan* pan : pans) {
        EXPECT_TRUE(pan->rawFood) << "each pot holds its raw item once it has landed";
        EXPECT_EQ(pan->rawFoodPool.Get(), rawPastaPool);
    }
}

TEST_F(CookingKitchen, AnInactivePotIsSkippedAndAnEmptyAreaSendsNothing) {
    pans[0]->panState = Pan::PanStates::Deactive;
    toPan->SendRawFoodToPan();
    EXPECT_TRUE(pans[1]->IsEmpty()) << "an empty area sends nothing";
    // A single item is enough: if the unused first pot took it, the second would stay empty and
    // the last check would fail.
    StockRaw(1);
    toPan->SendRawFoodToPan();
    EXPECT_TRUE(pans[0]->IsEmpty()) << "a pot out of use is never filled";
    EXPECT_TRUE(pans[1]->IsFilled());
}

TEST_F(CookingKitchen, APressedStoveCooksForTheClipLengthAndTheItemFliesToTheCookedArea) {
    StockRaw(1);
    toPan->SendRawFoodToPan();
    Run(RawFoodToPan::kFlightSeconds + 0.1f);
    // The pointer is kept from before the press, because the test still has to look at the object
    // after the pot has given it back.
    GameObject* raw = pans[0]->rawFood.Get();
    ASSERT_NE(raw, nullptr);
    pans[0]->StoveButton()->Interact();
    EXPECT_TRUE(pans[0]->IsCooking());
    EXPECT_FALSE(raw->ActiveSelf()) << "the raw item goes back to its pool when cooking starts";
    pans[0]->StoveButton()->Interact();  // a second press mid-cook starts nothing

    // The two runs put the checks on either side of the 2 s clip, at about 1.9 s and 2.1 s. Had
    // the second press restarted the cooking between frames, these would not show it, since both
    // presses come in the same frame.
    Run(kCookSeconds - 0.1f);
    EXPECT_TRUE(pans[0]->IsCooking()) << "still cooking just before the clip ends";
    EXPECT_TRUE(pans[0]->cookingFood->ActiveSelf()) << "the food shows in the pot while it cooks";
    Run(0.2f);
    EXPECT_TRUE(pans[0]->IsEmpty()) << "room in the area: the pot empties as the item takes off";
    EXPECT_FALSE(pans[0]->cookingFood->ActiveSelf()) << "the cooked item takes its place";
    EXPECT_EQ(cookedArea->currentCookedFoodCount, 0) << "the item is still in flight";
    // About 0.1 s of the flight has already passed, so one full flight time more is sure to bring
    // the landing.
    Run(Pan::kCookedFlightSeconds);
    EXPECT_EQ(cookedArea->currentCookedFoodCount, 1);
    EXPECT_EQ(ShownChildren(cookedArea->GetGameObject()), 1);
}

TEST_F(CookingKitchen, TwoPansFinishingWithOneFreeCookedSlotTheSecondWaitsAndRetriesEverySecond) {
    // Three of the four slots are taken, which leaves room for just one of the two items about to
    // finish.
    StockCooked(kCookedSlots - 1);
    StockRaw(2);
    toPan->SendRawFoodToPan();
    toPan->SendRawFoodToPan();
    // Cooking is started directly and at the same moment in both pots, without waiting for
    // landings or using the knobs, so both clips end together and compete for the slot.
    pans[0]->StartCooking();
    pans[1]->StartCooking();
    Run(kCookSeconds + 0.05f);
    EXPECT_TRUE(pans[0]->IsEmpty());
    EXPECT_TRUE(pans[1]->IsWaitingForCookedFoodArea())
        << "the first item in flight already takes the last slot, so the second waits";
    // By now the waiting pot has looked again at 1 s after the finish and found the area still
    // full.
    Run(Pan::kCookedFlightSeconds + 0.5f);
    EXPECT_EQ(cookedArea->currentCookedFoodCount, kCookedSlots);
    EXPECT_TRUE(pans[1]->IsWaitingForCookedFoodArea());

    // A slot frees 1.55 s after the finish; the next look is at 2 s after it, not at once.
    ASSERT_NE(cookedArea->GetCookedFood(), nullptr);
    // This brings the time to about 1.85 s after the finish, and the next run to about 2.15 s, so
    // the two checks lie on either side of the look at 2 s.
    Run(0.3f);
    EXPECT_TRUE(pans[1]->IsWaitingForCookedFoodArea()) << "the pan looks again only on its next second";
    Run(0.3f);
    EXPECT_TRUE(pans[1]->IsEmpty());
    Run(Pan::kCookedFlightSeconds);
    EXPECT_EQ(cookedArea->currentCookedFoodCount, kCookedSlots) << "never more items than slots";
}

TEST_F(CookingKitchen, ARestoredPanWaitsForItsKnobAndCooksForTheWholeClipAgain) {
    // The pot is filled straight from the pool with no flight, so the item can be checked at once;
    // cooking still has to wait for the press.
    pans[2]->LoadPanHaveFood(*rawPastaPool);
    EXPECT_TRUE(pans[2]->IsFilled());
    ASSERT_TRUE(pans[2]->rawFood);
    EXPECT_TRUE(pans[2]->rawFood->ActiveSelf()) << "the raw item shows in the pan";
    pans[2]->StoveButton()->Interact();
    Run(kCookSeconds - 0.1f);
    EXPECT_TRUE(pans[2]->IsCooking());
    Run(0.2f);
    EXPECT_FALSE(pans[2]->IsCooking());
}

TEST_F(CookingKitchen, TheChefsSendSwitchesTheStoveOnAsSoonAsTheItemLands) {
    StockRaw(1);
    toPan->WorkerSendRawFoodToPan();
    EXPECT_TRUE(pans[0]->IsFilled());
    // The margin is far shorter than the 2 s clip, so a pot that started on landing is still
    // cooking when checked. No press is made by the test here, unlike after a player's send.
    Run(RawFoodToPan::kFlightSeconds + 0.05f);
    EXPECT_TRUE(pans[0]->IsCooking()) << "the knob is pressed on landing";
}

// ---------------------------------------------------------------- Deposits
TEST_F(CookingKitchen, HoldingTheDepositPointEmptiesTheBoxOneItemEveryFifthOfASecondUntilTheAreaIsFull) {
    box.items = 10;
    // The look has to rest on the deposit before the press, since a look elsewhere ends the hold.
    look->interactableObjectLooking = deposit;
    deposit->Interact();
    EXPECT_EQ(box.items, 9) << "the first item leaves at the press";
    Run(RawFoodEntry::kHoldStepSeconds + 0.01f);
    EXPECT_EQ(box.items, 8);
    // Items leave at 0, 0.2 and so on up to 1.4 s, which makes eight. At 1.6 s only seven have
    // landed, because a flight takes 0.3 s, so the limit has to count items in the air as well or
    // a ninth would go.
    Run(RawFoodEntry::kHoldStepSeconds * 10);
    EXPECT_EQ(box.items, 2) << "an area of 8 takes 8 even with items still in the air";
    Run(kStackSeconds + 0.1f);
    EXPECT_EQ(rawArea->currentRawFoodCount, kRawSlots);
    // Every landing must take its item off the incoming count; a leftover here would keep a slot
    // blocked for good.
    EXPECT_EQ(rawArea->incoming, 0);
    EXPECT_EQ(box.handRefreshes, 8) << "the hand shows the next item after each one sent";
}

// One way to end a hold. The lambdas capture nothing, so they convert to plain function pointers,
// and the name becomes the end of the test's name, which GoogleTest needs to be unique and free of
// spaces.
struct StopCase {
    const char* name;
    void (*stop)(game::KitchenRawFoodEntry& deposit, game::TargetLookControl& look);
};

class DepositStops : public CookingKitchen, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DepositStops, TheDepositStopsAfterTheItemsSentSoFar) {
    box.items = 10;
    look->interactableObjectLooking = deposit;
    deposit->Interact();
    Run(0.5f);  // items at 0, 0.2 and 0.4 s
    GetParam().stop(*deposit, *look);
    // Had the hold gone on, this second would have sent five more items, at 0.6 to 1.4 s, and left
    // 2 in the box instead of 7.
    Run(1.0f);
    EXPECT_EQ(box.items, 7);
    // The repeating check itself must be gone, not just idle, or it could resume sending later.
    EXPECT_FALSE(deposit->holdingCheck.IsValid());
}

INSTANTIATE_TEST_SUITE_P(
    CookingKitchen, DepositStops,
    ::testing::Values(StopCase{"ButtonReleased", [](game::KitchenRawFoodEntry& d,
                                                    game::TargetLookControl&) { d.ButtonReleased(); }},
                      StopCase{"FingerLifted", [](game::KitchenRawFoodEntry& d,
                                                  game::TargetLookControl&) { d.OnPointerUp({}); }},
                      StopCase{"LookMovedAway",
                               [](game::KitchenRawFoodEntry&, game::TargetLookControl& l) {
                                   l.interactableObjectLooking = {};
                               }}),
    [](const ::testing::TestParamInfo<StopCase>& c) { return std::string(c.param.name); });

TEST_F(CookingKitchen, AClosedBoxOrAnotherSupplyDepositsNothing) {
    look->interactableObjectLooking = deposit;
    box.items = 5;
    box.open = false;
    deposit->Interact();
    EXPECT_EQ(box.items, 5) << "a closed cover keeps its items";
    // The cover is opened again so that the wrong supply is the only reason left to refuse.
    box.open = true;
    box.data = &boxes[int(Kind::Meat)];
    deposit->Interact();
    EXPECT_EQ(box.items, 5) << "meat never goes to the pasta area";
    Run(1.0f);
    EXPECT_EQ(rawArea->currentRawFoodCount, 0);
    box.rawFood = false;
    EXPECT_FALSE(deposit->ConditionForFrame()) << "only a raw-food box frames the deposit point";
}

TEST_F(CookingKitchen, TheStockerIsToldWhenItsAreaIsFull) {
    StockRaw(kRawSlots - 1);
    box.items = 3;
    engine::Transform& hands = look->GetTransform();
    // Starts false so that the first call has to set it to true, and the second has to set it
    // back.
    bool takeable = false;
    deposit->OnClickByWorker(box, hands, takeable);
    EXPECT_TRUE(takeable);
    EXPECT_EQ(box.items, 2);
    EXPECT_FALSE(deposit->FoodAddable(box)) << "the item in the air takes the last slot";
    deposit->OnClickByWorker(box, hands, takeable);
    EXPECT_FALSE(takeable);
    EXPECT_EQ(box.items, 2);
}

// ---------------------------------------------------------------- Stove extension
TEST_F(CookingKitchen, APanOnAnUnboughtExtensionStaysOutOfUseUntilTheExtensionIsBought) {
    int spent = 0;
    // The hook is shared and captures a local by reference, so it is cleared at the end of the
    // test. Only EXPECT checks stand in between; they do not return early, so the clearing line is
    // reached.
    game::BuyingNewPanArea::changeEnergy = [&spent](int diff) { spent += diff; };
    game::BuyingNewPanArea* extension = nullptr;
    Pan* pan = nullptr;
    {
        // The inner scope closes the batch before any check, with the save key, price and pot
        // already in place.
        engine::CreationBatch batch;
        GameObject* root = engine::CreateObject("Extension");
        extension = root->AddComponent<game::BuyingNewPanArea>();
        extension->saveKey = "ExtensionBought";
        extension->energyCount = 3;
        GameObject* parent = engine::CreateObject("Pans", &root->GetTransform());
        parent->SetActive(false);
        pan = engine::CreateObject("Pan4", &parent->GetTransform())->AddComponent<Pan>();
        pan->panState = Pan::PanStates::Deactive;
        extension->pans.push_back(pan);
        extension->pansParent = parent;
    }
    // The default of -1 tells a key that was never written from one written as 0.
    EXPECT_EQ(engine::Prefs::GetInt("ExtensionBought", -1), 0) << "the key is written as 0 on first creation";
    pan->Activate();  // its dish was bought
    EXPECT_FALSE(pan->IsActive()) << "hidden under the unbought extension, the pan stays out of use";
    // The purchase alone brings the pot into use: the test does not call Activate a second time.
    extension->OnButtonClick();
    EXPECT_TRUE(pan->IsActive());
    EXPECT_EQ(engine::Prefs::GetInt("ExtensionBought"), 1);
    EXPECT_EQ(spent, -3);
    extension->OnButtonClick();
    EXPECT_EQ(spent, -3) << "a bought extension is never charged twice";
    game::BuyingNewPanArea::changeEnergy = nullptr;
}

TEST_F(CookingKitchen, TheStoveExtensionIsRefusedWithTooLittleEnergy) {
    game::EnergyManager* energy = nullptr;
    game::BuyingNewPanArea* extension = nullptr;
    {
        engine::CreationBatch batch;
        energy = engine::CreateObject("Energy")->AddComponent<game::EnergyManager>();
        game::SimulationGameComponents::Instance()->energyManager = energy;
        extension = engine::CreateObject("Extension")->AddComponent<game::BuyingNewPanArea>();
        extension->saveKey = "ExtensionBought";
        extension->energyCount = 3;
    }
    // Set after the batch has closed, so 2 is the last value written before the click.
    energy->energy = 2;
    extension->OnButtonClick();
    EXPECT_FALSE(extension->IsBought()) << "2 energy cannot pay for 3";
    // A refusal must leave the energy whole, with no part payment, and show exactly one warning.
    EXPECT_EQ(energy->energy, 2);
    EXPECT_EQ(Banners(game::BuyingNewPanArea::kNotEnoughEnergy), 1);
}
