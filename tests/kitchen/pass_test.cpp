// The pass: its slots fill in order, a plate put back lands before it counts, a thrown-away plate
// frees its slot, a take closes the empty slots for a moment; and the trash's outline.
#include <gtest/gtest.h>

#include "engine/core/tween.h"
#include "frame/pool.h"
#include "kitchen/sides_fixture.h"
#include "kitchen/take_final_food_plate.h"

namespace kitchen_test {
namespace {

class PassTest : public SidesTest {
  protected:
    // A finished plate from the scene's steak pool, standing on slot `index` as the bell leaves it.
    TakeFinalFoodPlate* PlateOn(uint8_t index) {
        GameObject* plate = kitchen->steakPool->SpawnAndGetObject({});
        GameObject* slot = pass->PlatePoint(index);
        slot->GetComponent<FinalFoodPlateEntry>()->MakeThisUnInteractable();
        plate->GetTransform().SetParent(&slot->GetTransform(), false);
        plate->GetTransform().SetLocalPosition({});
        pass->IncreasePlateCount();
        pass->AddFinalFood(*plate);
        return plate->GetComponent<TakeFinalFoodPlate>();
    }
    Collider* SlotCollider(uint8_t index) const {
        return pass->PlatePoint(index)->GetComponent<FinalFoodPlateEntry>()->collider.Get();
    }
};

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
        const int before = boxes->thrown;
        trash->Interact();
        EXPECT_EQ(boxes->thrown - before, c.empty ? 1 : 0) << c.what;
    }
    EXPECT_EQ(boxes->where, trash->trashPoint->GetTransform().Position());
}

}  // namespace
}  // namespace kitchen_test
