// Product boxes in a small fixture: contents kept across a restart, covers, bad saved values, the
// hands, the throw, the trash and the store's indexes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/kitchen_raw_food_entry.h"
#include "supplies/box_fixture.h"
#include "supplies/placeable_product_box.h"

namespace box_test {
namespace {

using States = ProductBox::States;

// Checks what a box keeps and who holds it, with a started BoxFixture for each test. Two records
// are watched: the preferences hold a box's contents under its save key, as in "7;True", while the
// store's file holds one record per saved box with its saveIndex. A typical test delivers a box,
// acts on it, runs the world until the move has ended and then reads the state, the preferences or
// the file. A restart replaces the objects, so tests that go on afterwards look their box up again
// by name.
class Boxes : public ::testing::Test {
  protected:
    BoxFixture f;
    void SetUp() override { f.Start(); }

    // Gives names instead of pointers, because names can be compared across a restart, where the
    // items are new objects. A dead reference still takes a place in the result, so the length
    // matches the list.
    static std::vector<std::string> ItemNames(const ProductBox& box) {
        std::vector<std::string> names;
        for (const auto& item : box.items) names.push_back(item ? item->Name() : "<gone>");
        return names;
    }
};

// Items leave from the end of the list: three taken from ten removes Item9, Item8 and Item7, and
// Item0 to Item6 must return.
TEST_F(Boxes, ABoxOfTenWithThreeTakenReloadsWithItsFirstSevenAndItsCoverOpen) {
    ProductBox* box = f.Deliver(kLidBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGameObject().Name(), "PastaBox0") << "a box is named by its template and saveIndex";
    box->OpenCloseCover();
    for (int i = 0; i < 3; ++i) box->LastItemSend();
    EXPECT_EQ(Prefs::GetString("SpecificSave0"), "7;True");
    std::vector<std::string> firstSeven = ItemNames(*box);
    ASSERT_EQ(firstSeven.size(), 7u);

    f.Relaunch();
    ProductBox* again = f.Named("PastaBox0");
    ASSERT_NE(again, nullptr) << "the delivered box comes back under the same name";
    f.Run(0.1f);
    EXPECT_EQ(again->ItemsLeft(), 7);
    EXPECT_EQ(ItemNames(*again), firstSeven) << "the first seven items of the list stay";
    EXPECT_TRUE(again->coverIsOpen);
    EXPECT_EQ(again->State(), States::Loose);
}

// The new world creates the lid closed, so an open cover has to be played again. The flag is true
// right after the restart, while the animation needs a moment to catch up.
TEST_F(Boxes, AClosedLidSavedOpenOpensAtTenTimesSpeedAndIsBackToNormalAfterOneSecond) {
    ProductBox* box = f.Deliver(kLidBox);
    box->OpenCloseCover();
    f.Relaunch();
    ProductBox* again = f.Named("PastaBox0");
    ASSERT_NE(again, nullptr);
    Animator* lid = again->coverAnimation.Get();
    ASSERT_NE(lid, nullptr);
    EXPECT_TRUE(again->coverIsOpen);
    EXPECT_FLOAT_EQ(lid->speed, ProductBox::kFastCoverSpeed);
    f.Run(0.1f);
    EXPECT_TRUE(lid->IsInState("Open")) << "the opening was replayed";
    // Together with the 0.1 s above this makes 0.9 s, just short of the limit; the next 0.2 s lead
    // past it to 1.1 s.
    f.Run(0.8f);
    EXPECT_FLOAT_EQ(lid->speed, ProductBox::kFastCoverSpeed) << "still fast just before one second";
    f.Run(0.2f);
    EXPECT_FLOAT_EQ(lid->speed, 1.0f);
}

TEST_F(Boxes, CoversOpenAndCloseByKindAndABoxWithoutCoverIsAlwaysOpen) {
    ProductBox* open = f.Deliver(kOpenBox);
    EXPECT_TRUE(open->coverIsOpen) << "a box without cover is open from creation";
    open->OpenCloseCover();
    EXPECT_TRUE(open->coverIsOpen) << "its cover button does nothing";
    EXPECT_FALSE(Prefs::HasKey(open->SaveKey())) << "and saves nothing";

    ProductBox* flaps = f.Deliver(kFlapBox);
    EXPECT_FALSE(flaps->coverIsOpen);
    flaps->OpenCloseCover();
    EXPECT_TRUE(flaps->coverIsOpen);
    for (const auto& flap : flaps->coverObjects) EXPECT_FALSE(flap->ActiveSelf()) << "open flaps are hidden";
    // Each toggle saves at once, with the count unchanged, so only the second half of the value
    // differs between opening and closing.
    EXPECT_EQ(Prefs::GetString(flaps->SaveKey()), "4;True");
    flaps->OpenCloseCover();
    for (const auto& flap : flaps->coverObjects) EXPECT_TRUE(flap->ActiveSelf());
    EXPECT_EQ(Prefs::GetString(flaps->SaveKey()), "4;False");

    // The stocker only ever opens.
    flaps->WorkerOpenCover();
    // The second call is the real check: a plain toggle would close the flaps again here.
    flaps->WorkerOpenCover();
    EXPECT_TRUE(flaps->coverIsOpen);
}

// One saved text with the contents expected after a restart. The logged flag is compared both
// ways, so a readable value must also leave no message about its key.
struct SavedValue {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters
    // and digits.
    const char* name;
    const char* value;
    int items;
    bool open;
    bool logged;
};

class SavedValues : public ::testing::TestWithParam<SavedValue> {};

// The box is delivered first so that the store has a record to bring back under index 0. The value
// is then replaced before the restart, which is when the box reads it.
TEST_P(SavedValues, ReadOnlyWholeValuesAndOtherwiseKeepTheAuthoredContents) {
    const SavedValue& c = GetParam();
    BoxFixture f;
    f.Start();
    f.Deliver(kLidBox);
    Prefs::SetString("SpecificSave0", c.value);
    f.Relaunch();
    ProductBox* box = f.Named("PastaBox0");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ItemsLeft(), c.items);
    EXPECT_EQ(box->coverIsOpen, c.open);
    EXPECT_EQ(Log::HistoryContains("\"SpecificSave0\""), c.logged) << "a value that does not read is logged";
}

// A value is taken whole or not at all: "3;Maybe" gives ten items and not three, and "-1;True"
// leaves the cover closed although its second half reads well. A count above the authored items is
// no error: "99;True" is cut to 10 and still opens the cover.
INSTANTIATE_TEST_SUITE_P(Boxes, SavedValues,
                         ::testing::Values(SavedValue{"Seven", "7;True", 7, true, false},
                                           SavedValue{"Empty", "0;False", 0, false, false},
                                           SavedValue{"AboveItsItems", "99;True", 10, true, false},
                                           SavedValue{"NoSeparator", "7", 10, false, true},
                                           SavedValue{"NotANumber", "x;True", 10, false, true},
                                           SavedValue{"Negative", "-1;True", 10, false, true},
                                           SavedValue{"NotWhole", "3.5;True", 10, false, true},
                                           SavedValue{"UnknownCover", "3;Maybe", 10, false, true},
                                           SavedValue{"Nothing", "", 10, false, true}),
                         [](const ::testing::TestParamInfo<SavedValue>& param) {
                             return std::string(param.param.name);
                         });

// Nothing drops the first box explicitly; taking the second one has to release it, detach it from
// the hands and make it targetable and solid again.
TEST_F(Boxes, TakingABoxWhileHoldingOneDropsTheFirstWhereThePlayerStands) {
    ProductBox* first = f.Deliver(kLidBox);
    ProductBox* second = f.Deliver(kFlapBox);
    f.PickUp(*first);
    EXPECT_EQ(first->State(), States::InHand);
    EXPECT_EQ(f.player->playersCurrentBoxInHand.Get(), first);
    EXPECT_EQ(first->GetTransform().Parent(), &f.hands->GetTransform());
    EXPECT_EQ(first->GetGameObject().Layer(), 0) << "a box in hand is not targetable";
    EXPECT_EQ(f.player->playersHandItem.Get(), first->items.back().Get()) << "the top pack is the hand item";

    const Vector3 hands = f.hands->GetTransform().Position();
    f.PickUp(*second);
    EXPECT_EQ(f.player->playersCurrentBoxInHand.Get(), second);
    EXPECT_EQ(first->State(), States::Loose);
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    EXPECT_EQ(first->GetGameObject().Layer(), kInteractableObjectLayer);
    EXPECT_TRUE(first->GetComponent<BoxCollider>()->Enabled());
    // From hands 1.15 m up the fall takes about half a second under ordinary gravity, so the box
    // has come to rest by now.
    f.Run(1.5f);
    const Vector3 landed = first->GetTransform().Position();
    EXPECT_NEAR(landed.x, hands.x, 0.3f) << "it drops straight down from the hands";
    EXPECT_NEAR(landed.z, hands.z, 0.3f);
    // The collider is 0.3 m high, so a box lying flat has its centre near 0.15 m, well under this
    // limit.
    EXPECT_LT(landed.y, 0.3f) << "onto the floor";
}

TEST_F(Boxes, AThrowPushesTheBoxWithFiveHundredAlongThePlayersFacing) {
    ProductBox* box = f.Deliver(kLidBox);
    f.body->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    f.PickUp(*box);
    box->PlayerThrowToFloor();
    EXPECT_EQ(f.player->playersCurrentBoxInHand.Get(), nullptr);
    EXPECT_EQ(box->State(), States::Loose);
    Rigidbody* body = box->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The push shows in the velocity only after a physics step, and a frame need not contain one.
    // The loop waits up to three frames and stops at the first movement, near 500 * 0.02 / 1 = 10
    // m/s, before later steps can change it.
    for (int i = 0; i < 3 && body->Velocity().x == 0.0f; ++i) f.world->Step(game_test::kFrame);
    // 500 N for one 0.02 s step on 1 kg.
    EXPECT_NEAR(body->Velocity().x, ProductBox::kThrowForce * 0.02f / body->mass, 0.5f);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 0.05f);
}

TEST_F(Boxes, TheTrashTakesOnlyAnEmptyBoxAndForgetsItsRecordAndItsContentsEvenWhenPausedMidJump) {
    ProductBox* box = f.Deliver(kOpenBox);
    f.PickUp(*box);
    f.trash->Interact();
    EXPECT_EQ(box->State(), States::InHand) << "a box with items is refused";

    for (int i = 0; i < 3; ++i) box->LastItemSend();
    // The open tray has no cover to toggle, yet taking items saves it, and its cover counts as
    // open.
    EXPECT_EQ(Prefs::GetString("SpecificSave0"), "0;True");
    f.trash->Interact();
    EXPECT_EQ(box->State(), States::ToTrash);
    EXPECT_EQ(f.player->playersCurrentBoxInHand.Get(), nullptr);
    EXPECT_FALSE(box->GetGameObject().CompareTag(Tags::ProductBox)) << "the staff no longer find it";
    EXPECT_FALSE(Prefs::HasKey("SpecificSave0"));
    // The app pauses while the box is still in the air: it must not write itself back.
    f.world->SendAppPause(true);
    // A frame follows the pause before the file is read, so that a write made during that frame
    // would be noticed as well.
    f.world->Step(game_test::kFrame);
    EXPECT_TRUE(f.Records().empty());
    f.world->SendAppPause(false);
    // Held as a reference because the box is destroyed during the wait below and its raw pointer
    // must not be used after that.
    engine::Ref<GameObject> object = &box->GetGameObject();
    f.Run(kStackSeconds + 0.1f);
    EXPECT_FALSE(object.IsLive()) << "the box is gone once it lands";

    f.Relaunch();
    EXPECT_EQ(f.Newest(), nullptr) << "nothing comes back";
}

TEST_F(Boxes, ABoxLeftTheStoreIsNotWrittenBackOnPauseOrQuit) {
    ProductBox* kept = f.Deliver(kLidBox);
    ProductBox* gone = f.Deliver(kFlapBox);
    // The object stays alive in the world and only its record goes, so a save that gathered all
    // living boxes would bring it back.
    gone->box->UnSave();  // as the inventory takes a furniture box
    f.world->SendAppPause(true);
    f.world->Step(game_test::kFrame);
    // The whole list is compared, so a second record of the kept box would fail as well as one of
    // the removed box.
    EXPECT_EQ(f.Records(), std::vector<int>{kept->box->saveIndex});
    f.world->SendAppQuit();
    f.world->Step(game_test::kFrame);
    EXPECT_EQ(f.Records(), std::vector<int>{kept->box->saveIndex});
}

// A lost file makes the store count from 0 again, so a new box gets the key of an old one. It must
// not inherit the old "9;True": it has ten items, a closed cover and no saved value.
TEST_F(Boxes, ABoxUnderAnIndexHeldBeforeALostOrDamagedFileStartsFull) {
    ProductBox* box = f.Deliver(kLidBox);
    box->OpenCloseCover();
    box->LastItemSend();
    ASSERT_EQ(Prefs::GetString("SpecificSave0"), "9;True");

    for (const char* damage : {"", "{\"data\": 3}", "not json"}) {
        SCOPED_TRACE(damage);
        // The restart is written out here because the damage has to go in between the shutdown and
        // the next start; written earlier, it could be replaced by the save on quit.
        f.world->SendAppQuit();
        f.world.reset();
        ASSERT_TRUE(AtomicWriteFile(f.StoreFile(), damage));
        // Put back in each round, since the delivery at the end of the round before has removed
        // the key.
        Prefs::SetString("SpecificSave0", "9;True");
        // Cleared so that the message looked for below comes from this start and not from an
        // earlier round.
        Log::ClearHistory();
        f.Start();
        EXPECT_EQ(f.Newest(), nullptr) << "a damaged box file gives no boxes";
        EXPECT_TRUE(Log::HistoryContains("JSON")) << "the store says why";
        ProductBox* fresh = f.Deliver(kLidBox);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->box->saveIndex, 0) << "the indexes start again";
        EXPECT_EQ(fresh->ItemsLeft(), 10) << "and the box under the old index is full";
        EXPECT_FALSE(fresh->coverIsOpen);
        EXPECT_FALSE(Prefs::HasKey("SpecificSave0"));
    }
}

// The kitchen asks through the static hook, which has to follow the player's hands at each step:
// nothing for a box on the floor, the box while it is carried, and nothing again after the throw.
TEST_F(Boxes, TheKitchenSeesTheBoxInTheHandsOnly) {
    ProductBox* box = f.Deliver(kLidBox);
    EXPECT_EQ(KitchenRawFoodEntry::BoxInHand(), nullptr);
    f.PickUp(*box);
    EXPECT_EQ(KitchenRawFoodEntry::BoxInHand(), box);
    box->PlayerThrowToFloor();
    EXPECT_EQ(KitchenRawFoodEntry::BoxInHand(), nullptr);
}

TEST_F(Boxes, TheStockerTakesOpensThrowsAndBinsABoxWithoutThePlayersHands) {
    GameObject* stocker = CreateObject("Stocker");
    stocker->GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    stocker->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing -z
    GameObject* stack = CreateObject("StackParent", &stocker->GetTransform());
    // Turned by 180 degrees, the offset of 0.5 m ahead points to -z, so the stack point stands at
    // (-2, 1, -0.5) in the world.
    stack->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.5f});
    ProductBox* box = f.Deliver(kFlapBox);
    box->TakeToWorkersHand(stack->GetTransform());
    EXPECT_EQ(box->State(), States::InWorkerHand);
    EXPECT_EQ(f.player->playersCurrentBoxInHand.Get(), nullptr) << "the player's hands stay empty";
    // Still closed at the moment of taking: the cover opens when the move ends, not when it
    // begins.
    EXPECT_FALSE(box->coverIsOpen);
    f.Run(kStackSeconds + 0.1f);
    EXPECT_TRUE(box->coverIsOpen) << "the stocker opens the cover once the box is in its hands";
    EXPECT_EQ(Prefs::GetString(box->SaveKey()), "4;True");

    box->WorkerThrowToFloor();
    Rigidbody* body = box->GetComponent<Rigidbody>();
    for (int i = 0; i < 3 && body->Velocity().z == 0.0f; ++i) f.world->Step(game_test::kFrame);
    EXPECT_LT(body->Velocity().z, -5.0f) << "thrown the way the stocker faces";

    ProductBox* empty = f.Deliver(kOpenBox);
    empty->TakeToWorkersHand(stack->GetTransform());
    f.Run(kStackSeconds + 0.1f);
    while (!empty->IsBoxEmpty()) empty->LastItemSend();
    // The box is passed in directly, because the trash cannot find it in the player's hands. Its
    // state and key are read before more time passes, while the object still exists.
    f.trash->TakeTrashFromWorker(*empty);
    EXPECT_EQ(empty->State(), States::ToTrash);
    EXPECT_FALSE(Prefs::HasKey(empty->SaveKey()));
    // The first box was only thrown on the floor, so its record has to remain when the second one
    // is binned.
    EXPECT_EQ(f.Records(), std::vector<int>{box->box->saveIndex});
}

// No real placement runs here: the test attaches the component itself and calls its two outcomes
// directly, first the cancelled one and then the grounded one.
TEST_F(Boxes, APlacementCancelledReturnsTheBoxToTheHandsAndAPlacedOneRestsThere) {
    ProductBox* box = f.Deliver(kLidBox);
    f.PickUp(*box);
    auto* placeable = box->GetGameObject().AddComponent<PlaceableProductBox>();
    placeable->box = box;
    placeable->StackAgain();
    f.Run(kStackSeconds + 0.1f);
    EXPECT_EQ(box->State(), States::InHand);
    EXPECT_EQ(f.player->playersCurrentBoxInHand.Get(), box);

    // Takes the box out of the hands before it is grounded, so that it rests in the world and no
    // longer follows the player.
    box->GetTransform().SetParent(nullptr, true);
    placeable->ObjectGrounded();
    EXPECT_EQ(box->State(), States::Loose);
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->Enabled()) << "a placed box rests on a body of its own";
}

}  // namespace
}  // namespace box_test
