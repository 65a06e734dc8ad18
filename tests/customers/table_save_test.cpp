// "TablesSave.json": what the tables hold when the app pauses, how each table seats its saved
// customers again, and what a damaged file restores (what is sound) and keeps aside (the rest).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "customers/tables_fixture.h"
#include "customers/take_dirty_food_plate.h"
#include "engine/storage/json.h"
#include "engine/ui/graphics.h"

namespace tables_test {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A seat's record as the saver writes it.
std::string SeatText(int body, int state, int dish) {
    return R"({"customerExist":true,"customerPrefabIndex":)" + std::to_string(body) + R"(,"customerState":)" +
           std::to_string(state) + R"(,"orderedFoodIndex":)" + std::to_string(dish) +
           R"(,"customerPosition":{"x":-2,"y":0,"z":5},"customerEulerAngles":{"x":0,"y":90,"z":0}})";
}
constexpr const char* kNoSeat = R"({"customerExist":false,"customerPrefabIndex":0,"customerState":0,)"
                                R"("orderedFoodIndex":0,"customerPosition":{"x":0,"y":0,"z":0},)"
                                R"("customerEulerAngles":{"x":0,"y":0,"z":0}})";

std::string TutorialFile(const std::string& seat0, const std::string& seat1) {
    return R"({"tables":[{"id":0,"seats":[)" + seat0 + "," + seat1 + "]}]}";
}

const engine::GameObject* BodyOn(const Table& table, int seat) {
    return table.seats.at(static_cast<size_t>(seat))->currentCustomer.Get();
}

bool InPool(const CustomerSpawner& spawner, const engine::GameObject* body) {
    for (const auto& b : spawner.customers) {
        if (b.Get() == body) return true;
    }
    return false;
}

using TableSaves = TablesTest;

TEST_F(TableSaves, FreeFreeAndWaitingForFoodSaveThreeSeatsAndTheThirdComesBack) {
    Launch();
    Table& extra = PlaceTable(3);
    ASSERT_EQ(extra.id, 1) << "placed after the tutorial table";
    SeatBody(3, extra, 2, States::WaitFood, Foods().At(1));
    world->SendAppPause(true);

    const std::optional<Json> file = Json::Parse(ReadAll(SavePath()));
    ASSERT_TRUE(file) << "the pause wrote the file";
    const Json& tables = *file->Find("tables");
    ASSERT_EQ(tables.Size(), 2u);
    EXPECT_EQ(tables.At(0).Find("seats")->Size(), 2u) << "the tutorial table's two free seats";
    const Json& saved = tables.At(1);
    EXPECT_EQ(saved.Find("id")->AsInt(), 1);
    const Json& seats = *saved.Find("seats");
    ASSERT_EQ(seats.Size(), 3u) << "one entry a seat";
    EXPECT_FALSE(seats.At(0).Find("customerExist")->AsBool());
    EXPECT_FALSE(seats.At(1).Find("customerExist")->AsBool());
    const Json& third = seats.At(2);
    EXPECT_TRUE(third.Find("customerExist")->AsBool());
    EXPECT_EQ(third.Find("customerPrefabIndex")->AsInt(), 3);
    EXPECT_EQ(third.Find("customerState")->AsInt(), static_cast<int>(States::WaitFood));
    EXPECT_EQ(third.Find("orderedFoodIndex")->AsInt(), 1);

    Relaunch();
    Table& again = PlaceTable(3, true);
    EXPECT_EQ(again.id, 1);
    EXPECT_TRUE(again.seats[0]->empty);
    EXPECT_TRUE(again.seats[1]->empty);
    const engine::GameObject* body = BodyOn(again, 2);
    ASSERT_EQ(body, Spawner().AllCustomers()[3].Get()) << "the same body on the third seat";
    EXPECT_FALSE(again.seats[2]->empty);
    EXPECT_EQ(again.GetGameObject().Layer(), 0) << "a table with a customer cannot be taken back";
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_FALSE(InPool(Spawner(), body)) << "a restored customer leaves the spawner's pool";
    const CustomerAI& c = *body->GetComponent<CustomerAI>();
    EXPECT_EQ(c.tableTask->State(), States::WaitFood);
    EXPECT_TRUE(c.tableTask->ordered);
    EXPECT_EQ(c.orderedFood, Foods().At(1));
    EXPECT_EQ(again.seats[2]->popUpImage.Get(), nullptr) << "the fixture's seats have no pop-up";
    EXPECT_EQ(capture->Count(LogLevel::Warning) + capture->Count(LogLevel::Error), 0u);
}

struct Restored {
    const char* name;
    States saved;
    States now;        // the table task's state after the restore
    bool stillSeated;  // the body is the seat's current customer
};

class RestoredStates : public TablesTest, public ::testing::WithParamInterface<Restored> {};

TEST_P(RestoredStates, ComeBackAsTheyWereSaved) {
    const Restored& r = GetParam();
    WriteAll(SavePath(), TutorialFile(SeatText(4, static_cast<int>(r.saved), 0), kNoSeat));
    Launch();
    world->Step(kFrame);
    const engine::GameObject* body = Spawner().AllCustomers()[4].Get();
    const CustomerAI& c = *body->GetComponent<CustomerAI>();
    Seat& seat = *Tutorial().seats[0];
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_FALSE(seat.empty) << "the seat is held by its customer or its dirty plate";
    EXPECT_EQ(seat.currentCustomer.Get() == body, r.stillSeated);
    if (r.stillSeated) {
        EXPECT_EQ(c.tableTask->StateName(), game::StateName(TableTask_Customer::kStateNames, r.now));
        EXPECT_EQ(c.task, c.tableTask.Get());
        EXPECT_EQ(c.orderedFood, Foods().At(0));
    }
    switch (r.saved) {
        case States::WaitPlayerToGiveOrder:
        case States::DecideOrder:
            EXPECT_FALSE(c.tableTask->ordered);
            EXPECT_EQ(seat.popUpImage->sprite.name, scene->customerComponents->orderSprite.name);
            break;
        case States::WaitFood:
            EXPECT_EQ(seat.popUpImage->sprite.name, Foods().At(0)->itemImage.name) << "the dish pop-up";
            break;
        case States::EatFood: {
            const engine::GameObject* plate = c.tableTask->foodPlate.Get();
            ASSERT_NE(plate, nullptr) << "a fresh plate of the dish";
            EXPECT_EQ(plate->GetTransform().Parent(), &seat.platePoint->GetTransform());
            EXPECT_EQ(plate->Layer(), 0) << "a plate being eaten cannot be taken";
            break;
        }
        case States::AteFood: {
            const engine::GameObject* dirty = seat.dirtyPlate.Get();
            ASSERT_NE(dirty, nullptr);
            const TakeDirtyFoodPlate* station = dirty->GetComponent<TakeDirtyFoodPlate>();
            ASSERT_NE(station, nullptr);
            EXPECT_EQ(station->seat.Get(), &seat);
            EXPECT_EQ(station->table.Get(), &Tutorial());
            EXPECT_EQ(c.TaskName(), "PaymentTask_Customer") << "off to pay";
            break;
        }
        default:
            break;
    }
    EXPECT_EQ(capture->Count(LogLevel::Warning) + capture->Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    TableSaves, RestoredStates,
    ::testing::Values(Restored{"WaitingToOrder", States::WaitPlayerToGiveOrder, States::WaitPlayerToGiveOrder,
                               true},
                      // Saved while choosing: it asks for its order like a customer who has just chosen.
                      Restored{"Choosing", States::DecideOrder, States::WaitPlayerToGiveOrder, true},
                      Restored{"WaitingForFood", States::WaitFood, States::WaitFood, true},
                      Restored{"PlateOnItsWay", States::GettingFood, States::EatFood, true},
                      Restored{"Eating", States::EatFood, States::EatFood, true},
                      Restored{"DoneEating", States::AteFood, States::AteFood, false}),
    [](const ::testing::TestParamInfo<Restored>& param) { return std::string(param.param.name); });

// What a damaged or odd file restores. Seat 1 always holds a sound record of body 5.
struct BadFile {
    const char* name;
    std::string text;
    bool keptAside;
    int seat0Body;  // -1: the seat stays free
    int seat1Body;
    const char* logged;  // part of the line that names the file
};

const std::string kSound1 = SeatText(5, static_cast<int>(States::WaitPlayerToGiveOrder), 0);
const std::string kWhole = TutorialFile(SeatText(6, 2, 0), kSound1);

class BadFiles : public TablesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, RestoreWhatIsSoundAndKeepTheFileAside) {
    const BadFile& bad = GetParam();
    WriteAll(SavePath(), bad.text);
    Launch();
    Frames(70);  // past the check for tables nobody claimed
    const auto body = [&](int index) {
        return index < 0 ? nullptr : Spawner().AllCustomers()[static_cast<size_t>(index)].Get();
    };
    EXPECT_EQ(BodyOn(Tutorial(), 0), body(bad.seat0Body));
    EXPECT_EQ(BodyOn(Tutorial(), 1), body(bad.seat1Body));
    EXPECT_EQ(Tutorial().seats[0]->empty, bad.seat0Body < 0) << "a seat not restored stays free";
    EXPECT_EQ(std::filesystem::exists(SavePath() + ".bad"), bad.keptAside);
    if (bad.keptAside) {
        EXPECT_TRUE(capture->Contains(SavePath())) << "the lines name the file";
        EXPECT_TRUE(capture->Contains(bad.logged)) << "the line says what was wrong";
        EXPECT_EQ(ReadAll(SavePath() + ".bad"), bad.text) << "kept as it was";
    }
    // Play goes on from what is sound, and the next save writes a file that reads back whole.
    world->SendAppPause(true);
    std::vector<std::string> problems;
    const auto again = TableSaveLoad::FromText(ReadAll(SavePath()), problems);
    ASSERT_TRUE(again);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    TableSaves, BadFiles,
    ::testing::Values(
        BadFile{"Sound", kWhole, false, 6, 5, ""}, BadFile{"Empty", "", true, -1, -1, "JSON is empty!"},
        BadFile{"CutShort", kWhole.substr(0, kWhole.size() / 2), true, -1, -1,
                "JSON deserialize unsuccesfull."},
        BadFile{"NotAList", R"({"tables":{"id":0}})", true, -1, -1, "JSON deserialize unsuccesfull."},
        BadFile{"AnArray", "[1,2]", true, -1, -1, "JSON deserialize unsuccesfull."},
        BadFile{"SeatNotAnObject", TutorialFile("7", kSound1), true, -1, 5, "seats[0] is not an object"},
        BadFile{"BodyOutOfRange", TutorialFile(SeatText(99, 2, 0), kSound1), true, -1, 5, "customer 99"},
        BadFile{"NegativeBody", TutorialFile(SeatText(-1, 2, 0), kSound1), true, -1, 5, "customer index -1"},
        BadFile{"DishOutOfRange", TutorialFile(SeatText(6, 2, 99), kSound1), true, -1, 5, "dish 99"},
        BadFile{"UnknownState", TutorialFile(SeatText(6, 42, 0), kSound1), true, -1, 5, "state 42"},
        BadFile{"OneBodyOnTwoSeats", TutorialFile(SeatText(5, 2, 0), kSound1), true, 5, -1,
                "already in play"},
        BadFile{"UnknownTableId",
                R"({"tables":[{"id":7,"seats":[)" + SeatText(6, 2, 0) + "]}," + kWhole.substr(11), true, 6, 5,
                "no table has the id 7"},
        BadFile{"RepeatedTableId",
                std::string(R"({"tables":[{"id":0,"seats":[)") + kNoSeat + "," + kSound1 + "]}," +
                    kWhole.substr(11),
                true, -1, 5, "repeats the id 0"},
        // Walking to the seat or leaving angry: not restored, and nothing wrong with the file.
        BadFile{"SavedAngry", TutorialFile(SeatText(6, static_cast<int>(States::Angry), 0), kSound1), false,
                -1, 5, ""},
        BadFile{"SavedWalkingIn", TutorialFile(SeatText(6, static_cast<int>(States::GoToTable), 0), kSound1),
                false, -1, 5, ""}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

TEST_F(TableSaves, TheTutorialTableTakenAwayStaysAwayAfterARestart) {
    Launch();
    EXPECT_EQ(Prefs::GetInt(TutorialTable::saveKey, -1), 1) << "written on the first start";
    Tutorial().Destroyed();
    EXPECT_EQ(Prefs::GetInt(TutorialTable::saveKey, -1), 0);
    world->Step(kFrame);
    Manager().CheckTableListToClean();
    EXPECT_EQ(Manager().TableCount(), 0) << "the destroyed table leaves the list";

    Relaunch();
    world->Step(kFrame);
    Manager().CheckTableListToClean();
    EXPECT_EQ(Manager().TableCount(), 0) << "destroyed at its creation on the next start";
    EXPECT_EQ(world->FindComponent<TutorialTable>(true), nullptr);
    // Seats come from the other tables only.
    Seat* seat = nullptr;
    Table* table = nullptr;
    EXPECT_FALSE(Manager().LookForEmptySeat(seat, table));
    Table& placed = PlaceTable(2);
    EXPECT_EQ(placed.id, 0);
    ASSERT_TRUE(Manager().LookForEmptySeat(seat, table));
    EXPECT_EQ(table, &placed);
}

TEST_F(TableSaves, APauseBeforeAnyTableRestoredStillKeepsADamagedFileAside) {
    Prefs::SetInt(TutorialTable::saveKey, TutorialTable::kRemoved);  // no table asks for its seats
    WriteAll(SavePath(), "{\"tables\":[{\"id\":0,");
    Launch();
    world->SendAppPause(true);
    EXPECT_EQ(ReadAll(SavePath() + ".bad"), "{\"tables\":[{\"id\":0,");
    EXPECT_EQ(ReadAll(SavePath()), "{\"tables\":[]}");
}

}  // namespace
}  // namespace tables_test
