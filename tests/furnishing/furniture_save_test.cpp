// "FurnitureSave.json": pieces placed are written, re-created at their pose on the next start and
// removed when taken back; a damaged file is kept aside and what is sound in it still comes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "customers/customer_ai.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "customers/table.h"
#include "customers/table_task.h"
#include "furnishing/furniture_fixture.h"
#include "menu/food_list.h"

namespace furniture_test {
namespace {

using Saves = FurnitureTest;

// Compares axis by axis within 0.0001, as a pose passes through a quaternion and the file's text
// on its way back. Angles are compared as plain numbers: 270 and -90 would not match.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(Saves, AGoldFrameIsWrittenComesBackAtItsPoseAndTakingItBackRemovesItsRecord) {
    Launch();
    const Vector3 at{1.5f, 2.0f, -3.0f};
    const Vector3 turned{0.0f, 90.0f, 0.0f};
    Place(Types::FrameGold, at, turned);
    // Comparing the whole text also fixes the key order and the number format: 2.0f is written as
    // 2, and FrameGold as its enum value 9.
    EXPECT_EQ(
        ReadAll(FilePath()),
        R"({"savedData":[{"type":9,"position":{"x":1.5,"y":2,"z":-3},"eulerAngles":{"x":0,"y":90,"z":0}}]})")
        << "one record, unindented, in the file's own shape";

    Relaunch();
    std::vector<Furniture*> frames = Pieces(Types::FrameGold);
    ASSERT_EQ(frames.size(), 1u) << "the frame is re-created";
    GameObject& frame = frames[0]->GetGameObject();
    ExpectNear(frame.GetTransform().Position(), at, "where it was placed");
    ExpectNear(frame.GetTransform().EulerAngles(), turned, "turned as it was placed");
    EXPECT_EQ(frame.Layer(), InteractableLayer()) << "it can be looked at and taken back";

    TakeBack(frame);
    // SavedRecords also gives an empty array when the file is absent or does not parse, so the
    // scene itself is checked as well, now and after another start.
    EXPECT_EQ(SavedRecords().Size(), 0u) << "taken back, the frame leaves the file";
    EXPECT_TRUE(Pieces(Types::FrameGold).empty());
    Relaunch();
    EXPECT_TRUE(Pieces(Types::FrameGold).empty()) << "and does not come back";
}

TEST_F(Saves, TakingTheFirstOfTwoTablesBackLeavesTheSecondsRecord) {
    Launch();
    GameObject& first = Place(Types::Table1, {-3.4f, 0.0f, 4.6f});
    // A different kind from the first, so the type of the one record left tells which of the two
    // was removed.
    Place(Types::Table3, {3.4f, 0.0f, 6.8f});
    ASSERT_EQ(SavedRecords().Size(), 2u);
    TakeBack(first);
    const Json records = SavedRecords();
    ASSERT_EQ(records.Size(), 1u);
    EXPECT_EQ(records.At(0).Find("type")->AsInt(), static_cast<int>(Types::Table3));
}

TEST_F(Saves, TwoIdenticalPiecesAtOnePoseOwnOneRecordEach) {
    Launch();
    GameObject& one = Place(Types::CurtainGold, {0.0f, 2.4f, 9.9f});
    Place(Types::CurtainGold, {0.0f, 2.4f, 9.9f});
    // Both records hold the same type and pose, so removing every record that matches the piece
    // would empty the file instead of leaving one.
    TakeBack(one);
    EXPECT_EQ(SavedRecords().Size(), 1u) << "the other curtain still hangs there";
    Relaunch();
    EXPECT_EQ(Pieces(Types::CurtainGold).size(), 1u);
}

TEST_F(Saves, APieceRemovesItsOwnRecordEvenWhenItsAnglesReadBackDifferently) {
    // An angle read back from the rotation lies in [0, 360): -90 comes back as 270.
    Launch();
    // Written by hand because a piece put down by Place could have its angle normalised before it
    // is saved; the text is sure to hold -90.
    WriteAll(
        FilePath(),
        R"({"savedData":[{"type":7,"position":{"x":-8.9,"y":2,"z":4},"eulerAngles":{"x":0,"y":-90,"z":0}}]})");
    Relaunch();
    std::vector<Furniture*> lamps = Pieces(Types::WallLambGold);
    ASSERT_EQ(lamps.size(), 1u);
    TakeBack(lamps[0]->GetGameObject());
    // A search for the record by the angles read back would compare 270 with the stored -90, find
    // nothing and leave one record behind.
    EXPECT_EQ(SavedRecords().Size(), 0u);
}

TEST_F(Saves, RestoredPiecesAskForOneNavigationBakeForAllOfThem) {
    Launch();
    Place(Types::Table1, {-3.4f, 0.0f, 4.6f});
    Place(Types::Table2, {3.4f, 0.0f, 6.8f});
    Place(Types::FrameModern, {0.0f, 1.8f, 9.95f});
    int bakes = 0;
    const auto before = FurnituresSaveLoad::requestNavigationRebake;
    // The restart is spelled out here because the counting hook has to go in between loading the
    // game scene and its first step.
    world->SendAppQuit();
    Drop();
    Prefs::Close();
    Prefs::Open(dir.File("prefs.json"));
    // The scene sets the hook while it builds: count through it from the first frame on.
    world = std::make_unique<World>();
    RegisterScenes(*world);
    world->LoadScene(kBootSceneIndex);
    world->Step(kFrame);
    world->LoadScene(kGameSceneIndex);
    const auto set = FurnituresSaveLoad::requestNavigationRebake;
    ASSERT_TRUE(set) << "the scene asks the navigation for its bakes";
    // Counts and then passes the call on to the scene's own hook, so the navigation still gets its
    // request.
    FurnituresSaveLoad::requestNavigationRebake = [&bakes, set] {
        ++bakes;
        set();
    };
    // The first step and two more frames leave room for a late second request; one request per
    // piece would make the count 3.
    world->Step(kFrame);
    Frames(2);
    // The hook is static and outlives this test, while the lambda refers to the local counter;
    // left in place, a later call would write to a variable that is gone.
    FurnituresSaveLoad::requestNavigationRebake = before;
    EXPECT_EQ(bakes, 1) << "three pieces, one bake";
    EXPECT_EQ(world->FindComponents<Furniture>().size(), 3u);
}

// Body 2 of the spawner seated on the last seat of `table`, waiting for its dish; then the app pauses.
void SeatAndPause(RestaurantTest& test, World& world, SimulationSceneComponents& scene, Table& table) {
    (void)test;
    CustomerSpawner& bodies = *scene.customerComponents->customerSpawner;
    GameObject* body = bodies.AllCustomers().at(2).Get();
    body->SetActive(true);
    CustomerAI& customer = *body->GetComponent<CustomerAI>();
    // The table must have at least one seat, since back() on an empty list is undefined.
    Seat& seat = *table.seats.back();
    // The seat's two fields are set together: one says it is taken, the other by whom. The
    // customer is then given its dish and loaded into the same table and seat, so both sides agree
    // before the pause.
    seat.empty = false;
    seat.currentCustomer = body;
    customer.orderedFood = scene.foodComponents->foodList->At(0);
    customer.LoadInTable(table, seat);
    customer.tableTask->LoadedCustomer(TableTask_Customer::States::WaitFood);
    world.SendAppPause(true);
}

TEST_F(Saves, WithTheTutorialTableGoneCustomersAtAPlacedTableAreBackOnIt) {
    Launch();
    TakeBack(Manager().Tables().at(0)->GetGameObject());
    GameObject& placed = Place(Types::Table4, {3.4f, 0.0f, 6.8f});
    SeatAndPause(*this, *world, *scene, *placed.GetComponent<Table>());

    Relaunch();
    Frames(1);
    ASSERT_EQ(Pieces(Types::Table4).size(), 1u);
    const Table& again = *Pieces(Types::Table4)[0]->GetComponent<Table>();
    // Looked up again in the relaunched scene, so "the same customer" means the one at index 2 of
    // the spawner's list, not an old pointer.
    const GameObject* sameBody = scene->customerComponents->customerSpawner->AllCustomers().at(2).Get();
    EXPECT_EQ(again.seats.back()->currentCustomer.Get(), sameBody) << "the customer sits where it sat";
    // Had the tutorial table come back as well, the count would be 2; its removal has to survive
    // the restart too.
    EXPECT_EQ(Manager().TableCount(), 1) << "the placed table alone";
}

TEST_F(Saves, CustomersAtTheSecondOfTwoTablesAreBackOnItAfterARelaunch) {
    Launch();
    Place(Types::Table1, {-3.4f, 0.0f, 4.6f});
    GameObject& second = Place(Types::Table3, {3.4f, 0.0f, 6.8f});
    Table& table = *second.GetComponent<Table>();
    // The tutorial table has id 0, Table1 gets 1 and Table3 gets 2. The same number is expected
    // after the relaunch, which holds only if the tables are re-created in the order they were
    // placed.
    ASSERT_EQ(table.id, 2) << "after the tutorial table and the first";
    CustomerSpawner& bodies = *scene->customerComponents->customerSpawner;
    GameObject* body = bodies.AllCustomers().at(2).Get();
    body->SetActive(true);
    CustomerAI& customer = *body->GetComponent<CustomerAI>();
    Seat& seat = *table.seats.at(3);
    seat.empty = false;
    seat.currentCustomer = body;
    customer.orderedFood = scene->foodComponents->foodList->At(0);
    customer.LoadInTable(table, seat);
    customer.tableTask->LoadedCustomer(TableTask_Customer::States::WaitFood);
    world->SendAppPause(true);

    Relaunch();
    std::vector<Furniture*> tables = Pieces(Types::Table3);
    ASSERT_EQ(tables.size(), 1u);
    const Table& again = *tables[0]->GetComponent<Table>();
    EXPECT_EQ(again.id, 2) << "the tables come back in the order they were placed";
    const GameObject* sameBody = scene->customerComponents->customerSpawner->AllCustomers().at(2).Get();
    EXPECT_EQ(again.seats.at(3)->currentCustomer.Get(), sameBody) << "the customer sits on the same seat";
    EXPECT_FALSE(again.seats.at(3)->empty);
    EXPECT_EQ(again.charactersUsingFurniture.size(), 1u) << "a table in use cannot be taken back";
    // The other placed table must stay empty: a customer restored to the wrong table would show up
    // here.
    const Table& first = *Pieces(Types::Table1).at(0)->GetComponent<Table>();
    EXPECT_TRUE(first.AllSeatsEmpty());
}

// ---------------------------------------------------------------- a damaged file
struct BadFile {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    const char* text;
    size_t restored;  // pieces re-created
    bool keptAside;   // the original moved to NAME.bad
    // Text the captured log must contain; it tells which check turned the file or the record down.
    const char* logged;
};

// The first four entries fail as a whole file and restore nothing; the others fail record by
// record, so a sound neighbour still comes back. In "UnknownType" the record of type 11 is dropped
// and the one of type 9 restored. In "PoseOutOfRange" 1e39 is a valid JSON number but exceeds the
// largest float, about 3.4e38. "PoseMissing" has a position without z, which counts as having
// none.
const BadFile kBadFiles[] = {
    {"Empty", "  \n", 0, false, "JSON is empty!"},
    {"NotJson", R"({"savedData":[{"type":9)", 0, true, "JSON deserialize unsuccesfull."},
    {"NoList", R"({"saved":[]})", 0, true, "JSON deserialize unsuccesfull."},
    {"ListNotArray", R"({"savedData":{}})", 0, true, "JSON deserialize unsuccesfull."},
    {"UnknownType",
     R"({"savedData":[{"type":11,"position":{"x":0,"y":2,"z":9.9},"eulerAngles":{"x":0,"y":0,"z":0}},)"
     R"({"type":9,"position":{"x":1,"y":2,"z":9.9},"eulerAngles":{"x":0,"y":0,"z":0}}]})",
     1, true, "unknown type 11"},
    {"FractionalType",
     R"({"savedData":[{"type":9.5,"position":{"x":0,"y":2,"z":9.9},"eulerAngles":{"x":0,"y":0,"z":0}}]})", 0,
     true, "no whole \"type\""},
    {"PoseOutOfRange",
     R"({"savedData":[{"type":9,"position":{"x":1e39,"y":2,"z":9.9},"eulerAngles":{"x":0,"y":0,"z":0}}]})", 0,
     true, "not a finite number"},
    {"PoseMissing", R"({"savedData":[{"type":9,"position":{"x":0,"y":2}}]})", 0, true, "no \"position\""},
    {"RecordNotObject",
     R"({"savedData":[7,{"type":10,"position":{"x":1,"y":2,"z":9.9},"eulerAngles":{"x":0,"y":0,"z":0}}]})", 1,
     true, "is not an object"},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class DamagedFile : public FurnitureTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DamagedFile, RestoresWhatIsSoundKeepsTheOriginalAsideAndNamesTheFile) {
    const BadFile& bad = GetParam();
    // Written before the launch, so the scene's first start already meets the damaged file; the
    // path depends on the test's directory alone.
    WriteAll(FilePath(), bad.text);
    Launch();
    Frames(1);
    EXPECT_EQ(world->FindComponents<Furniture>().size(), bad.restored);
    EXPECT_TRUE(capture->Contains(bad.logged)) << "the log says " << bad.logged;
    EXPECT_TRUE(capture->Contains(FurnituresSaveLoad::kFileName)) << "and names the file";
    EXPECT_EQ(std::filesystem::exists(FilePath() + ".bad"), bad.keptAside);
    if (bad.keptAside) {
        EXPECT_EQ(ReadAll(FilePath() + ".bad"), bad.text) << "kept byte for byte";
    }

    // The next placement starts from what was restored and never writes over the kept copy.
    Place(Types::FrameModern, {2.0f, 1.8f, 9.95f});
    // Dropped records are not carried into the new file: "UnknownType" ends with 1 + 1 = 2
    // records, "NotJson" with 0 + 1 = 1.
    EXPECT_EQ(SavedRecords().Size(), bad.restored + 1);
    if (bad.keptAside) {
        EXPECT_EQ(ReadAll(FilePath() + ".bad"), bad.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& param) { return param.param.name; });

}  // namespace
}  // namespace furniture_test
