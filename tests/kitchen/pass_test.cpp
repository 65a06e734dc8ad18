// The pass: its slots fill in order, a plate put back lands before it counts, a thrown-away plate
// frees its slot, a take closes the empty slots for a moment; and the trash's outline.
#include <gtest/gtest.h>

#include "engine/core/tween.h"
#include "frame/pool.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/sides_fixture.h"
#include "kitchen/take_final_food_plate.h"
#include "menu/food.h"
#include "menu/food_list.h"
#include "menu/food_recipe.h"

namespace kitchen_test {
namespace {

// Exercises the pass at three depths: slots, panels and trash driven directly, then the full route
// from kitchen plate through bell, pass and look to the tray, and last the sink that empties the
// tray of dirty plates. A slot is occupied by its child object, while the pass keeps a separate
// count and food list, and the tests check when these agree and when they differ. Tests move time
// on with Run and Frames, and many waits fall just short of or just past a deadline. PlateOn skips
// the bell and sets slot, count and list by hand.
class PassTest : public SidesTest {
  protected:
    // A finished plate from the scene's steak pool, standing on slot `index` as the bell leaves it.
    TakeFinalFoodPlate* PlateOn(uint8_t index) {
        GameObject* plate = kitchen->steakPool->SpawnAndGetObject({});
        GameObject* slot = pass->PlatePoint(index);
        // An occupied slot must not act as a drop station, so its own station is closed before the
        // plate stands on it.
        slot->GetComponent<FinalFoodPlateEntry>()->MakeThisUnInteractable();
        plate->GetTransform().SetParent(&slot->GetTransform(), false);
        plate->GetTransform().SetLocalPosition({});
        // Parenting alone changes neither the count nor the food list, so both are updated here;
        // without this the pass would report fewer plates than its slots hold.
        pass->IncreasePlateCount();
        pass->AddFinalFood(*plate);
        return plate->GetComponent<TakeFinalFoodPlate>();
    }
    Collider* SlotCollider(uint8_t index) const {
        return pass->PlatePoint(index)->GetComponent<FinalFoodPlateEntry>()->collider.Get();
    }
};

// Slots 0 and 2 are filled first, so the search must go back to the gap at 1, then skip 2 and give
// 3. With the fourth plate down it returns null.
TEST_F(PassTest, APassOfFourWithPlatesInTheFirstAndThirdFillsTheSecondThenTheFourthThenIsFull) {
    ASSERT_EQ(pass->TotalPlateCount(), 4);
    PlateOn(0);
    PlateOn(2);
    EXPECT_FALSE(pass->IsFull());
    ASSERT_EQ(pass->NextPlatePoint(), pass->PlatePoint(1));
    PlateOn(1);
    ASSERT_EQ(pass->NextPlatePoint(), pass->PlatePoint(3));
    PlateOn(3);
    EXPECT_EQ(pass->NextPlatePoint(), nullptr);
    EXPECT_TRUE(pass->IsFull()) << "four plates on four slots";
    pass->IncreasePlateCount();
    EXPECT_EQ(pass->CurrentPlateCount(), 4) << "the count never passes the slot count";
}

// Occupancy and count part ways during the flight: the slot has its plate and closes at once, but
// the count stays 0 until the landing.
TEST_F(PassTest, APlatePutBackCountsOnlyOnceItHasLandedAndThenCanBeTakenAgain) {
    GameObject* plate = kitchen->steakPool->SpawnAndGetObject({-2.0f, 1.5f, 12.0f});
    auto* dish = plate->GetComponent<TakeFinalFoodPlate>();
    dish->MakeThisUnInteractable();  // as it rides on a tray
    auto* slot = pass->PlatePoint(1)->GetComponent<FinalFoodPlateEntry>();
    slot->TakePlate(plate);
    EXPECT_TRUE(slot->DoYouHavePlate());
    EXPECT_EQ(pass->CurrentPlateCount(), 0) << "still flying";
    EXPECT_FALSE(SlotCollider(1)->Enabled()) << "a slot with a plate is no drop station";
    EXPECT_EQ(plate->Layer(), 0);
    Run(1.05f);
    EXPECT_EQ(pass->CurrentPlateCount(), 1);
    EXPECT_EQ(plate->Layer(), kStationLayer) << "landed: the plate can be looked at";
    EXPECT_EQ(plate->GetTransform().LocalPosition(), Vector3::Zero());
}

TEST_F(PassTest, OnlyAFinishedPlateGoesOnThePass) {
    GameObject* dirty = scene->pools->dirtyPlatePool->SpawnAndGetObject({});
    auto* slot = pass->PlatePoint(0)->GetComponent<FinalFoodPlateEntry>();
    slot->TakePlate(dirty);
    slot->TakePlate(nullptr);
    EXPECT_FALSE(slot->DoYouHavePlate());
    EXPECT_TRUE(SlotCollider(0)->Enabled());
}

TEST_F(PassTest, ThrowingAPlateAwayShowsTheEffectForTwoSecondsAndFreesItsSlot) {
    TakeFinalFoodPlate* plate = PlateOn(2);
    auto* effects = removing->removeVFXPool.Get();
    ASSERT_NE(effects, nullptr);
    // Count gives the copies idle in a pool. The steak count is read after PlateOn took its plate,
    // so the return shows as one more, while the effect leaving its pool shows as one fewer.
    const int idleEffects = effects->Count();
    const int idlePlates = kitchen->steakPool->Count();
    removing->Open(*plate);
    EXPECT_TRUE(removing->IsOpen());
    EXPECT_NEAR(removing->panelRect->GetTransform().Position().y, plate->GetTransform().Position().y + 0.3f,
                1e-4f);
    // The button as the panel hears it (the on-screen touch panels sit over every world canvas).
    removing->button->onClick.Raise();

    EXPECT_EQ(pass->CurrentPlateCount(), 0);
    EXPECT_TRUE(pass->AllFinalFoodsOnScene().empty());
    EXPECT_EQ(kitchen->steakPool->Count(), idlePlates + 1) << "the plate is back in its own pool";
    EXPECT_FALSE(removing->IsOpen());
    EXPECT_EQ(removing->currentFinalPlate.Get(), nullptr);
    EXPECT_EQ(effects->Count(), idleEffects - 1) << "the effect shows where the plate was";
    EXPECT_TRUE(SlotCollider(2)->Enabled()) << "the slot takes plates again";
    EXPECT_EQ(pass->PlatePoint(2)->Layer(), kStationLayer);
    Run(1.9f);
    EXPECT_EQ(effects->Count(), idleEffects - 1);
    Run(0.15f);
    EXPECT_EQ(effects->Count(), idleEffects) << "gone after 2 s";

    removing->Remove();  // no plate: nothing
    EXPECT_EQ(pass->CurrentPlateCount(), 0);
}

// At 1.05 s all four slots are still closed, and at 1.15 s the three empty ones are open again.
// Reopening has to skip slot 0, or it would offer itself for a second plate.
TEST_F(PassTest, ATakeClosesTheEmptySlotsForOnePointOneSeconds) {
    PlateOn(0);
    pass->CloseItemAddingForSeconds(TakeFinalFoodPlate::kCloseSlotsSeconds);
    for (uint8_t i = 0; i < 4; ++i) EXPECT_FALSE(SlotCollider(i)->Enabled()) << "slot " << int(i);
    Run(1.05f);
    EXPECT_FALSE(SlotCollider(1)->Enabled());
    Run(0.1f);
    EXPECT_FALSE(SlotCollider(0)->Enabled()) << "the slot under a plate stays closed";
    for (uint8_t i = 1; i < 4; ++i) EXPECT_TRUE(SlotCollider(i)->Enabled()) << "slot " << int(i);
}

// A box in hand as the trash sees it.
class FixtureBoxes : public TrashBoxCalls {
  public:
    bool holding = false;
    bool empty = false;
    int thrown = 0;
    Vector3 where;
    bool HoldsEmptyBox(const SimulationPlayerComponents&) const override { return holding && empty; }
    void PlayerThrowToTrash(SimulationPlayerComponents&, Vector3 point) override {
        ++thrown;
        where = point;
    }
    void WorkerThrowToTrash(ProductBox&, Vector3) override {}
};

TEST_F(PassTest, TheTrashOutlineIsGreenOnlyForAnEmptyBoxAndOnlyAnEmptyBoxGoesIn) {
    auto* trash = world->FindComponent<TrashEntry>();
    ASSERT_NE(trash, nullptr);
    auto boxes = std::make_shared<FixtureBoxes>();
    trash->boxCalls = boxes;
    struct Case {
        const char* what;
        bool holding, empty;
        Color outline;
    };
    const Case cases[] = {
        {"no box", false, false, TrashEntry::kRefuseColor},
        {"a box with items", true, false, TrashEntry::kRefuseColor},
        {"an empty box", true, true, TrashEntry::kAcceptColor},
    };
    for (const Case& c : cases) {
        boxes->holding = c.holding;
        boxes->empty = c.empty;
        EXPECT_TRUE(trash->ConditionForFrame());
        EXPECT_EQ(trash->outline->color, c.outline) << c.what;
        // The throws add up over the cases, so each case is judged by the difference: 0, 0, then
        // 1.
        const int before = boxes->thrown;
        trash->Interact();
        EXPECT_EQ(boxes->thrown - before, c.empty ? 1 : 0) << c.what;
    }
    EXPECT_EQ(boxes->where, trash->trashPoint->GetTransform().Position());
}

}  // namespace
}  // namespace kitchen_test

namespace kitchen_test {
namespace {

// The whole road from the kitchen plate to the tray, on the scene's own kitchen, tray and board.
class PassServiceTest : public PassTest {
  protected:
    // The base SetUp must run first, as it finds the kitchen, pass and preparation entry used
    // here. The player is then brought to the preparation side.
    void SetUp() override {
        PassTest::SetUp();
        plate = kitchen->kitchenPlate.Get();
        bell = kitchen->bell.Get();
        board = scene->foodComponents->foodCanvasScrollView.Get();
        plain = scene->foodComponents->foodList->At(0);
        ASSERT_TRUE(plate && bell && board && plain);
        ASSERT_EQ(plain->name, "SpagettiPlain");
        EnterBy(*prep);
        Run(1.05f);
    }
    // Plain spaghetti on the kitchen plate: one cooked pasta from its area, landed.
    void MakePlainSpaghetti() {
        kitchen->cookedPastaArea->AddCookedFood();
        kitchen->cookedPastaArea->cookedFoodToPlate->Interact();
        Run(1.05f);
        ASSERT_NE(plate->GetCurrentFood(), nullptr) << "the base is on the plate";
    }
    // The send puts the plate under its slot at once, but its dish is set at the landing, so
    // callers that read the dish need this wait.
    void RingAndLand() {
        bell->Interact();
        Run(1.05f);
    }
    // Leaves the kitchen and looks at `dish` on the pass from the dining room.
    void LookFromTheDiningRoom(TakeFinalFoodPlate& dish) {
        ASSERT_TRUE(driver->Click(*prep->exitButton));
        Run(1.05f);
        Teleport(layout::kDiningPoint, 0.0f);
        Face(dish.GetTransform().Position());
        Frames(2);
    }
    // Reads the slot's child rather than the pass's count, so it also finds a plate the bell has
    // sent that has yet to land. Gives null for an empty slot.
    TakeFinalFoodPlate* PlateOnSlot(uint8_t index) const {
        Transform* child = pass->PlatePoint(index)->GetTransform().GetChild(0);
        return child ? child->GetGameObject().GetComponent<TakeFinalFoodPlate>() : nullptr;
    }

    KitchenPlate* plate = nullptr;
    OvenBell* bell = nullptr;
    FoodCanvasScrollView* board = nullptr;
    Food* plain = nullptr;
};

// With 0 and 2 taken, two rounds of cooking and ringing must fill 1 and then 3. The fifth plate
// finds no slot, so its food stays in the kitchen.
TEST_F(PassServiceTest, TheBellFillsTheSecondSlotThenTheFourthThenOnlyShakes) {
    PlateOn(0);
    PlateOn(2);
    for (const uint8_t slot : {uint8_t{1}, uint8_t{3}}) {
        MakePlainSpaghetti();
        RingAndLand();
        ASSERT_NE(PlateOnSlot(slot), nullptr) << "the bell fills slot " << int(slot);
        EXPECT_EQ(PlateOnSlot(slot)->GetFood(), plain);
        EXPECT_EQ(plate->GetCurrentFood(), nullptr) << "the kitchen plate is empty again";
    }
    ASSERT_TRUE(pass->IsFull());

    MakePlainSpaghetti();
    // Silences the last successful ring, which could otherwise still be playing and be mistaken
    // for a new one.
    bell->audioSource->Stop();
    bell->Interact();
    EXPECT_TRUE(bell->IsShaking());
    EXPECT_FALSE(bell->IsFramed()) << "no second ring inside the shake";
    EXPECT_FALSE(bell->audioSource->IsPlaying()) << "a full pass: no ring";
    EXPECT_NE(plate->GetCurrentFood(), nullptr) << "the plate stays assembled";
    EXPECT_EQ(pass->CurrentPlateCount(), 4);
    Run(0.55f);
    EXPECT_FALSE(bell->IsShaking());
    EXPECT_TRUE(bell->IsFramed()) << "framed again once the shake ends";
}

// One ticket serves one plate. The first take ties the ticket to the plate in slot 0, so the same
// dish in slot 1 has none left and looking at it opens the removing panel instead.
TEST_F(PassServiceTest, APlateWithAReadyTicketOpensTheReadyPanelAndTheInteractButtonTakesIt) {
    board->AddNewFoodRecipe(plain, false);  // one ticket, two plates of its dish
    MakePlainSpaghetti();
    RingAndLand();
    MakePlainSpaghetti();
    RingAndLand();
    TakeFinalFoodPlate* first = PlateOnSlot(0);
    TakeFinalFoodPlate* second = PlateOnSlot(1);
    ASSERT_TRUE(first && second);

    LookFromTheDiningRoom(*first);
    ASSERT_EQ(look->interactableObjectLooking.Get(), first);
    EXPECT_TRUE(ready->IsOpen()) << "a ready ticket waits for this dish";
    EXPECT_FALSE(removing->IsOpen());
    Press();
    Release();
    EXPECT_TRUE(tray->IsTrayShown());
    EXPECT_TRUE(first->IsOnTray());
    EXPECT_EQ(pass->CurrentPlateCount(), 1) << "counted off the pass at once";
    ASSERT_NE(first->recipe.Get(), nullptr);
    EXPECT_TRUE(first->recipe->IsFoodInTray());
    EXPECT_FALSE(pass->PlatePoint(0)->GetComponent<FinalFoodPlateEntry>()->collider->Enabled())
        << "the slots stay closed while the plate flies to the tray";
    Run(1.2f);
    EXPECT_TRUE(pass->PlatePoint(0)->GetComponent<FinalFoodPlateEntry>()->collider->Enabled());

    LookAway();
    Frames(2);
    Face(second->GetTransform().Position());
    Frames(2);
    ASSERT_EQ(look->interactableObjectLooking.Get(), second);
    EXPECT_TRUE(removing->IsOpen()) << "its only ready ticket is already on the tray";
    EXPECT_FALSE(ready->IsOpen());
    // The same press that took the first plate must do nothing here; throwing away goes through
    // the removing panel's own button.
    Press();
    Release();
    EXPECT_EQ(PlateOnSlot(1), second) << "the interact button does not take a plate no ticket waits for";
}

TEST_F(PassServiceTest, PuttingAPlateBackLandsOnAnEmptySlotAndClearsItsTicketsMark) {
    board->AddNewFoodRecipe(plain, false);
    MakePlainSpaghetti();
    RingAndLand();
    TakeFinalFoodPlate* dish = PlateOnSlot(0);
    LookFromTheDiningRoom(*dish);
    Press();
    Release();
    // Long enough for the flight to the tray and for the slots to open again, since an empty slot
    // has to be looked at below.
    Run(1.2f);
    // The ticket is kept in a local because putting the dish back clears the dish's own link to
    // it.
    FoodRecipe* ticket = dish->recipe.Get();
    ASSERT_TRUE(ticket && ticket->IsFoodInTray());

    // Slot 2 is neither the old slot nor the first empty one, so landing there shows that the look
    // picks the slot, not the fill order.
    auto* slot = pass->PlatePoint(2)->GetComponent<FinalFoodPlateEntry>();
    Face(slot->GetTransform().Position());
    Frames(2);
    ASSERT_EQ(look->interactableObjectLooking.Get(), slot);
    Press();
    Release();
    EXPECT_EQ(pass->CurrentPlateCount(), 0) << "counted when it lands";
    Run(1.05f);
    EXPECT_EQ(PlateOnSlot(2), dish);
    EXPECT_EQ(pass->CurrentPlateCount(), 1);
    EXPECT_FALSE(ticket->IsFoodInTray()) << "the ticket waits for a plate again";
    EXPECT_EQ(dish->recipe.Get(), nullptr);
    EXPECT_FALSE(tray->IsTrayShown()) << "the tray hides once empty";
}

// The refusal changes nothing on the pass: the plate stays in slot 0 and on the count. The warning
// is timed from the press, visible at 2.9 s and gone by 3.05 s.
TEST_F(PassServiceTest, TakingWithABoxInHandWarnsAndLeavesThePlate) {
    board->AddNewFoodRecipe(plain, false);
    MakePlainSpaghetti();
    RingAndLand();
    TakeFinalFoodPlate* dish = PlateOnSlot(0);
    LookFromTheDiningRoom(*dish);
    HoldABox(true);
    Press();
    Release();
    EXPECT_EQ(banner->BannerText(), "You can't carry two things at the same time!");
    EXPECT_EQ(PlateOnSlot(0), dish);
    EXPECT_EQ(pass->CurrentPlateCount(), 1);
    Run(2.9f);
    EXPECT_TRUE(banner->IsBannerVisible());
    Run(0.15f);
    EXPECT_FALSE(banner->IsBannerVisible()) << "3 s";
}

}  // namespace
}  // namespace kitchen_test

namespace kitchen_test {
namespace {

// Dirty plates on the tray, landed.
class SinkTest : public SidesTest {
  protected:
    // The tray is opened before it is given plates, and 1.05 s lets them land, so each test starts
    // with three on it and the look on the sink.
    void SetUp() override {
        SidesTest::SetUp();
        sink = world->FindComponent<SinkEntry>();
        ASSERT_NE(sink, nullptr);
        tray->OpenTray();
        for (int i = 0; i < 3; ++i)
            tray->TakeDirtyPlateToTray(*scene->pools->dirtyPlatePool->SpawnAndGetObject({}));
        Run(1.05f);
        Teleport(layout::kKitchenPoint, 0.0f);
        Face(sink->GetTransform().Position());
        Frames(2);
        ASSERT_EQ(look->interactableObjectLooking.Get(), sink);
    }
    int DirtyOnTray() const {
        int n = 0;
        for (const auto& point : tray->CurrentTray()->points)
            n += point && point->GetTransform().ChildCount() > 0;
        return n;
    }
    SinkEntry* sink = nullptr;
};

TEST_F(SinkTest, HoldingWashesOnePlateAtOnceThenOneEveryFifthOfASecondAndTheTrayHidesAfterTheLast) {
    // Read with three plates out, hence idle + 3 at the end. Plates leave at 0, 0.2 and 0.4 s,
    // checked at 0.18, 0.21 and 0.41 s. The last one lands about a second after it leaves, near
    // 1.4 s, so the tray is still shown at 1.36 s and hidden at 1.46 s.
    const int idle = scene->pools->dirtyPlatePool->Count();
    Press();
    EXPECT_EQ(DirtyOnTray(), 2) << "the first plate leaves at the press";
    Run(0.18f);
    EXPECT_EQ(DirtyOnTray(), 2);
    Run(0.03f);
    EXPECT_EQ(DirtyOnTray(), 1) << "the second at 0.2 s";
    Run(0.2f);
    EXPECT_EQ(DirtyOnTray(), 0) << "the third at 0.4 s";
    EXPECT_TRUE(tray->IsTrayShown()) << "until the last plate has landed in the sink";
    Run(0.95f);
    EXPECT_TRUE(tray->IsTrayShown());
    Run(0.1f);
    EXPECT_FALSE(tray->IsTrayShown());
    EXPECT_EQ(scene->pools->dirtyPlatePool->Count(), idle + 3) << "all three back in the pool";
    EXPECT_TRUE(sink->IsHolding()) << "an empty tray keeps the hold polling";
    Release();
    EXPECT_FALSE(sink->IsHolding());
}

// Half a second is enough for two more plates, so the unchanged 2 shows that the release stopped
// the repeat. The second hold has no Release: turning away alone ends it, one plate later.
TEST_F(SinkTest, LookingAwayOrLettingGoEndsTheHold) {
    Press();
    Release();
    Run(0.5f);
    EXPECT_EQ(DirtyOnTray(), 2) << "released after the first plate";
    Press();
    LookAway();
    Frames(1);
    Run(0.5f);
    EXPECT_FALSE(sink->IsHolding()) << "the look left the sink";
    EXPECT_EQ(DirtyOnTray(), 1);
}

}  // namespace
}  // namespace kitchen_test
