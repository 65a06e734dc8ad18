// The inventory: adding beside a slot of the same kind, selling the last piece, bought slots and
// their costs, the file at start, the take-back hold and its refusals, the place button.
#include <gtest/gtest.h>

#include <string>

#include "customers/customer_ai.h"
#include "furnishing/inventory_fixture.h"

namespace inventory_test {
namespace {

// The first table is added directly and the second through the whole hold, so the take-back path
// itself has to find the existing slot.
TEST(Inventory, ATableTakenBackBesideASlotOfItsKindMakesTwoAndUsesNoNewSlot) {
    InventoryFixture f;
    f.Launch();
    f.Add(*f.table);
    ASSERT_EQ(f.Filled().size(), 1u);
    TakeInventoryFurnitures* piece = f.PlacePiece(*f.table);

    // The button is not released in this test: the piece is taken when the hold time is reached,
    // not on release.
    piece->Interact();
    f.Run(TakeInventoryFurnitures::kHoldSeconds + 0.1f);

    EXPECT_EQ(f.Quantity(*f.table), 2) << "the table joins the slot that holds its kind";
    EXPECT_EQ(f.Filled().size(), 1u) << "no second slot for the same kind";
    // One of the eight slots is in use, so seven remain free.
    EXPECT_EQ(f.inventory->inventoryUIsEmpty.size(), static_cast<size_t>(kAuthoredSlots - 1));
    const Json file = f.File();
    ASSERT_EQ(file.Find("items")->Size(), 1u);
    EXPECT_EQ(file.Find("items")->GetItems()[0].Find("quantity")->AsInt(), 2);
}

// Follows one slot from filled to free. The table goes in first and the lamp second, at grid
// indices 0 and 1; selling the table has to swap them and put the freed slot at the front of the
// free list.
TEST(Inventory, SellingTheLastItemFreesTheSlotBehindTheFilledOnesAndTheFileListsOneFewer) {
    InventoryFixture f;
    f.Launch();
    f.Add(*f.table);
    f.Add(*f.lamp);
    // The slots sit in the panel, which starts closed, so it is opened before the tap.
    f.button->Open();
    InventoryItemUI* tableSlot = f.SlotOf(*f.table);
    ASSERT_EQ(InventoryFixture::GridIndex(*tableSlot), 0);
    const float before = f.money->money;

    ASSERT_TRUE(f.TapSlot(*tableSlot));
    EXPECT_TRUE(f.inventory->placeSellUI->ActiveSelf()) << "a filled slot opens the popup";
    EXPECT_EQ(f.inventory->sellingPrice->text, "$12.5");
    ASSERT_TRUE(f.driver->Click(*f.inventory->sellButton));

    EXPECT_FLOAT_EQ(f.money->money, before + kTablePrice);
    EXPECT_FALSE(f.inventory->placeSellUI->ActiveSelf());
    // The slot is emptied, not destroyed, so the pointer taken before the sale can still be read.
    EXPECT_EQ(tableSlot->data, nullptr);
    ASSERT_EQ(f.Filled().size(), 1u);
    EXPECT_EQ(f.Filled()[0]->data, f.lamp);
    EXPECT_EQ(InventoryFixture::GridIndex(*f.Filled()[0]), 0) << "the lamp's slot comes first";
    EXPECT_EQ(InventoryFixture::GridIndex(*tableSlot), 1) << "the freed slot sits behind the filled one";
    // Six slots were free before the sale; the freed one goes ahead of them, which keeps the
    // filled slots and the next one to fill side by side in the grid.
    EXPECT_EQ(f.inventory->inventoryUIsEmpty.front().Get(), tableSlot) << "and is the next to fill";
    const Json file = f.File();
    ASSERT_EQ(file.Find("items")->Size(), 1u);
    EXPECT_EQ(file.Find("items")->GetItems()[0].Find("itemName")->AsString(), "LampItemData");
    // Selling frees a slot but does not give it up, so the saved count stays at 8.
    EXPECT_EQ(file.Find("slotCount")->AsInt(), kAuthoredSlots);

    ASSERT_TRUE(f.TapSlot(*tableSlot));
    EXPECT_FALSE(f.inventory->placeSellUI->ActiveSelf()) << "a free slot opens nothing";
}

// Buys past the end of the cost list, then tries a purchase it cannot pay for, then restarts to
// see that the price depends on the slots already bought.
TEST(Inventory, BoughtSlotsCostTheirListedEnergyAndTheLastCostAfterTheList) {
    InventoryFixture f;
    f.Launch();
    // ChangeEnergy takes a difference, so this adds 20 to the starting 10. The total is exactly 2
    // + 4 + 8 + 8 + 8 = 30, so the last purchase also shows that spending the final point is
    // allowed.
    f.energy->ChangeEnergy(30 - f.energy->energy);
    f.button->Open();
    f.Run(kFrame);
    // The list has three entries; the fourth and fifth purchases repeat its last one.
    const int costs[] = {2, 4, 8, 8, 8};
    int energy = 30;
    for (int i = 0; i < 5; ++i) {
        // Fatal, so a wrong price stops the test before the click and not in a run of follow-on
        // failures.
        ASSERT_EQ(f.inventory->NextSlotCost(), costs[i]) << "slot " << i + 1;
        EXPECT_EQ(f.inventory->energyUser->energyUseCount->text, std::to_string(costs[i]));
        ASSERT_TRUE(f.driver->Click(*f.inventory->newSlotButton)) << "slot " << i + 1;
        energy -= costs[i];
        EXPECT_EQ(f.energy->energy, energy);
        EXPECT_EQ(f.inventory->SlotCount(), kAuthoredSlots + i + 1);
    }
    EXPECT_EQ(f.File().Find("slotCount")->AsInt(), kAuthoredSlots + 5);

    // Removes whatever is left and adds 7, so the result is 7 whatever the purchases left behind.
    f.energy->ChangeEnergy(-f.energy->energy + 7);
    EXPECT_FALSE(f.inventory->newSlotButton->interactable) << "8 energy is out of reach with 7";
    // The result of the click is not checked, because a disabled button may refuse it; the
    // unchanged slot count and energy are the proof.
    f.driver->Click(*f.inventory->newSlotButton);
    EXPECT_EQ(f.inventory->SlotCount(), kAuthoredSlots + 5) << "an unpaid press buys nothing";
    EXPECT_EQ(f.energy->energy, 7);

    f.Relaunch();
    // The purchases are not stored separately: 13 slots in the file less the 8 authored ones give
    // 5 bought, which is past the three listed costs.
    EXPECT_EQ(f.inventory->SlotCount(), kAuthoredSlots + 5) << "bought slots come back";
    EXPECT_EQ(f.inventory->NextSlotCost(), 8) << "and the price goes on from them";
}

// The file holds more slots than the scene, so the missing 12 - 8 = 4 have to be made while
// loading. The lamp is listed before the table to show that the file's order is kept.
TEST(Inventory, AFileOfTwelveSlotsOverEightAuthoredMakesFourAndRestoresItsItemsInOrder) {
    InventoryFixture f;
    f.Launch(R"({"slotCount": 12, "items": [{"itemName": "LampItemData", "quantity": 3},
                                           {"itemName": "Table1ItemData", "quantity": 1}]})");
    EXPECT_EQ(f.inventory->SlotCount(), 12);
    // The authored count must not take over the file's 12; the slots bought would then come out as
    // 0 and the next cost as 2.
    EXPECT_EQ(f.inventory->startingSlotCount, kAuthoredSlots);
    EXPECT_EQ(f.inventory->NextSlotCost(), 8) << "four bought already: past the list";
    ASSERT_EQ(f.Filled().size(), 2u);
    EXPECT_EQ(f.Filled()[0]->data, f.lamp);
    EXPECT_EQ(f.Filled()[0]->quantity, 3);
    EXPECT_EQ(f.Filled()[0]->count->text, "3");
    EXPECT_EQ(f.Filled()[1]->data, f.table);
    // This is the table's star reward, not its quantity, which is 1; the lamp's "3" above is a
    // quantity.
    EXPECT_EQ(f.Filled()[1]->starText->text, "+3");
    EXPECT_TRUE(f.inventory->TutorialTableInInventory());
    EXPECT_FALSE(FileExists(f.path + ".bad")) << "a sound file is not kept aside";
}

// Nothing is added or sold before the file is read, so the write has to come from loading itself.
TEST(Inventory, AMissingFileIsWrittenAtOnceAsTheAuthoredEmptySlots) {
    InventoryFixture f;
    f.Launch();
    const Json file = f.File();
    EXPECT_EQ(file.Find("slotCount")->AsInt(), kAuthoredSlots);
    EXPECT_EQ(file.Find("items")->Size(), 0u);
    const std::string text = *ReadTextFile(f.path);
    // Parsing would accept text on a single line too, so the line break is looked for in the raw
    // text.
    EXPECT_NE(text.find('\n'), std::string::npos) << "written indented";
}

// ---------------------------------------------------------------- taking back
struct TakeBack : ::testing::Test {
    // A member, so each test gets its own fixture and sandbox, with a table already placed and
    // framed.
    InventoryFixture f;
    TakeInventoryFurnitures* piece = nullptr;
    void SetUp() override {
        f.Launch();
        // Well above the 3 that a take-back removes, so the result is a plain 47 and a refusal
        // must leave exactly 50.
        f.stars->exp = 50;
        piece = f.PlacePiece(*f.table);
    }
};

// Two holds on the same piece. The first is released early and must leave no progress behind; the
// second runs through and is followed step by step until the object is gone.
TEST_F(TakeBack, AHoldReleasedAtOneAndAHalfSecondsKeepsThePieceAndTwoSecondsTakeIt) {
    engine::Ref<TakeInventoryFurnitures> held = piece;
    piece->Interact();
    EXPECT_TRUE(f.ring->ui->ActiveSelf());
    EXPECT_EQ(f.ring->minusStar->text, "-3");
    f.Run(1.5f);
    piece->ButtonReleased();
    EXPECT_FALSE(f.ring->ui->ActiveSelf());
    // The 1.5 seconds held and this 1.0 together exceed the hold time, so a ring that went on
    // filling after the release would take the piece here.
    f.Run(1.0f);
    EXPECT_TRUE(held.IsSet());
    EXPECT_EQ(f.Quantity(*f.table), 0);
    EXPECT_EQ(f.energy->energy, kStartingEnergy);

    piece->Interact();
    f.Run(TakeInventoryFurnitures::kHoldSeconds + 2 * kFrame);
    EXPECT_EQ(f.Quantity(*f.table), 1);
    EXPECT_EQ(f.energy->energy, kStartingEnergy - 1);
    EXPECT_EQ(f.stars->exp, 50 - kTableStars) << "the placement's experience goes back";
    // The piece can still be read although it has been taken: its object lives until the icon
    // lands. The hook has already run by now, before the flight starts.
    EXPECT_EQ(piece->GetComponent<FixturePiece>()->destroyedCalls, 1);
    EXPECT_EQ(piece->GetGameObject().Layer(), kUntargetableLayer) << "it leaves targeting at once";
    EXPECT_TRUE(held.IsSet()) << "its object flies in first";

    // The times add up from the end of the hold: shaking and shrinking first, then the flight. The
    // two extra frames in each step allow for rounding.
    f.Run(InventoryManager::kShakeSeconds + InventoryManager::kShrinkSeconds + 2 * kFrame);
    EXPECT_FALSE(held->GetGameObject().ActiveSelf()) << "hidden once its icon takes over";
    EXPECT_TRUE(f.inventory->objectToInventoryTransactionUIs.size() == 1u) << "one icon in flight";
    f.Run(InventoryManager::kFlightSeconds + 2 * kFrame);
    EXPECT_FALSE(held.IsSet()) << "gone when the icon lands";
    EXPECT_EQ(f.inventory->objectToInventoryTransactionUIs.size(), 2u) << "the icon is free again";
    // Lit because the panel has been closed all along; opening it clears the sign.
    EXPECT_TRUE(f.inventory->outline->ActiveSelf()) << "the closed inventory's button lights up";
    f.button->Open();
    EXPECT_FALSE(f.inventory->outline->ActiveSelf());
}

// The hold ends here without ButtonReleased: losing the outline is enough, and it has to take
// effect on the next frame. The further 2.0 seconds would complete the hold if it were still
// running.
TEST_F(TakeBack, LookingAwayWhileTheRingFillsLetsThePieceBe) {
    piece->Interact();
    f.Run(1.0f);
    piece->outline->SetEnabled(false);  // the look ray turned to something else
    f.Run(kFrame);
    EXPECT_FALSE(f.ring->ui->ActiveSelf());
    f.Run(2.0f);
    EXPECT_EQ(f.Quantity(*f.table), 0);
    EXPECT_EQ(f.energy->energy, kStartingEnergy);
}

// One reason to refuse a hold. The function pointer accepts only lambdas without captures, so each
// arrangement works through the fixture and the piece passed to it.
struct Refusal {
    const char* name;
    const char* banner;
    void (*arrange)(InventoryFixture&, TakeInventoryFurnitures&);
};

// Takes the parameter through WithParamInterface, because TakeBack already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class TakeBackRefusal : public TakeBack, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TakeBackRefusal, ShowsItsNoticeAndChangesNothing) {
    // Runs before the baselines are read, since an arrangement may itself change the energy, the
    // slots and the file.
    GetParam().arrange(f, *piece);
    const std::string fileBefore = *ReadTextFile(f.path);
    const int energyBefore = f.energy->energy;
    const size_t filledBefore = f.Filled().size();
    piece->Interact();
    // Runs past the full hold time, so a refusal that showed its notice but let the hold go on
    // would be caught.
    f.Run(TakeInventoryFurnitures::kHoldSeconds + 0.5f);

    EXPECT_EQ(f.bannerText->text, GetParam().banner);
    EXPECT_EQ(f.energy->energy, energyBefore);
    EXPECT_EQ(f.stars->exp, 50);
    EXPECT_EQ(f.Filled().size(), filledBefore);
    EXPECT_EQ(*ReadTextFile(f.path), fileBefore);
    EXPECT_EQ(piece->GetComponent<FixturePiece>()->destroyedCalls, 0);
    EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
    EXPECT_EQ(f.inventory->FlightsInProgress(), 0);
}

// Each case must meet just its own obstacle, or another notice could appear. The slot cases keep
// the starting energy, and the energy case leaves all slots free.
INSTANTIATE_TEST_SUITE_P(
    Inventory, TakeBackRefusal,
    ::testing::Values(Refusal{"InUse", "A customer using this.",
                              [](InventoryFixture&, TakeInventoryFurnitures& p) {
                                  // A seated customer's body; kept inactive, it needs nothing of a dining
                                  // room.
                                  GameObject* body = CreateObject("Customer");
                                  body->SetActive(false);
                                  // A single entry in this list is what makes the furniture count
                                  // as in use.
                                  p.GetComponent<FixturePiece>()->charactersUsingFurniture.emplace_back(
                                      body->AddComponent<CustomerAI>());
                              }},
                      Refusal{"NoEnergy", "Not enough energy.",
                              [](InventoryFixture& f, TakeInventoryFurnitures&) {
                                  f.energy->ChangeEnergy(-f.energy->energy);
                              }},
                      Refusal{"NoSlot", "Not enough slot.",
                              [](InventoryFixture& f, TakeInventoryFurnitures&) {
                                  // Every slot holds lamps; none holds tables.
                                  while (!f.inventory->inventoryUIsEmpty.empty())
                                      f.inventory->AddItemToInventoryFromLoad(*f.lamp, 1);
                                  // Saved before the test reads its baseline, so the file already
                                  // lists the lamps and a later difference can come only from the
                                  // hold.
                                  f.inventory->SaveInventory();
                              }},
                      Refusal{"FullSlotOfItsKind", "Not enough slot.",
                              [](InventoryFixture& f, TakeInventoryFurnitures&) {
                                  // Its kind's slot holds 255 and no slot is free.
                                  f.inventory->AddItemToInventoryFromLoad(*f.table, 255);
                                  // Fills the other seven slots. Loading opens a slot for each
                                  // call even when the kind already has one; if the lamps joined a
                                  // single slot, this loop would not end.
                                  while (!f.inventory->inventoryUIsEmpty.empty())
                                      f.inventory->AddItemToInventoryFromLoad(*f.lamp, 1);
                                  f.inventory->SaveInventory();
                              }}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace inventory_test

namespace inventory_test {
namespace {

// The counterpart of the FullSlotOfItsKind refusal: the kind's slot is just as full, but seven
// others are free, so there is room.
TEST(Inventory, ASlotAt255TakesNoMoreAndTheKindOpensASecondSlotWhileOneIsFree) {
    InventoryFixture f;
    f.Launch();
    f.inventory->AddItemToInventoryFromLoad(*f.table, 255);
    ASSERT_TRUE(f.inventory->EnoughSlotForData(*f.table));
    // The first of the two opens a second slot. The next must pass over the full slot and join
    // that one, giving 255 and 2, not three slots.
    f.Add(*f.table, 2);
    ASSERT_EQ(f.Filled().size(), 2u);
    EXPECT_EQ(f.Filled()[0]->quantity, 255) << "the full slot takes no more";
    EXPECT_EQ(f.Filled()[1]->data, f.table);
    EXPECT_EQ(f.Filled()[1]->quantity, 2) << "the second slot of the kind takes the rest";
}

}  // namespace
}  // namespace inventory_test
