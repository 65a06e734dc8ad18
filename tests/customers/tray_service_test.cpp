// Serving from the player's tray and clearing dirty plates onto it.
#include <gtest/gtest.h>

#include <algorithm>

#include "customers/tables_fixture.h"
#include "customers/take_dirty_food_plate.h"
#include "kitchen/final_food.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"

namespace tables_test {
namespace {

// Puts finished plates on a tray, taps a table or a dirty plate, and checks where the plate, the
// seat and the customer end up. A plate travels from the manager's pool to the list of finished
// plates, then to the tray and on to a seat's plate point; a dirty plate goes the other way, from
// seat to tray, and frees the seat. Plates must have landed on the tray before the player taps,
// which PlateOnTray sees to by stepping frames. The last test hands the table a separate tray, so
// the same service runs without the player.
class TrayService : public TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        Launch();
    }
    TrayManager& Tray() const { return *playerComponents->tray; }
    // The pass, where the list of finished plates lives; null in a scene built without it.
    OrderingTablePlateArea* Pass() const { return scene->kitchenComponents->orderingTablePlateArea.Get(); }
    // A finished plate of `dish` on the player's tray, listed among the finished plates.
    GameObject& PlateOnTray(const Food& dish) {
        GameObject* plate = Manager().CreateFoodPlateForLoadedCustomer(dish);
        EXPECT_NE(plate, nullptr);
        // The tray knows a dish plate by the model on its first child; a pool whose template does
        // not carry one yet gets it here.
        if (!plate->GetComponentInChildren<FinalFood>(true)) {
            GameObject* model = CreateObject("Model", &plate->GetTransform());
            // Moved to the front because the plate may already have other children, and a model
            // further back would not be recognised.
            model->GetTransform().SetSiblingIndex(0);
            model->AddComponent<FinalFood>()->food = &dish;
        }
        // Listed before it goes onto the tray, as a plate from the pass would be; without this, a
        // test could not see serving remove it from the list.
        if (Pass()) Pass()->AddFinalFood(*plate);
        Tray().OpenTray();
        Tray().TakePlateToTray(*plate);
        Frames(70);  // landed
        return *plate;
    }
    // A tap, not a hold: no frame passes between press and release, nor after them. What the tests
    // check right afterwards was therefore done by the input itself.
    void FaceAndPress(Vector3 point) {
        Face(point);
        Frames(2);
        Press();
        Release();
    }
    // Whether the plate is among the finished plates (true without a pass: nothing to check).
    bool Listed(const GameObject& plate) const {
        if (!Pass()) return true;
        const auto& all = Pass()->AllFinalFoodsOnScene();
        // Compares addresses, not dishes, so another plate of the same dish does not count as this
        // one.
        return std::any_of(all.begin(), all.end(), [&](const auto& p) { return p.Get() == &plate; });
    }
};

// Both customers want the same dish and there is one plate, so the order of the table's list
// decides. The plate hangs under the first seat's plate point at once, while its customer stays in
// GettingFood; eating starts within the 70 frames stepped later.
TEST_F(TrayService, OnePlateForTwoCustomersOfTheSameDishGoesToTheFirstInTheList) {
    const Food& dish = *Foods().At(0);
    CustomerAI& first = SeatBody(0, Tutorial(), 0, States::WaitFood, &dish);
    CustomerAI& second = SeatBody(1, Tutorial(), 1, States::WaitFood, &dish);
    GameObject& plate = PlateOnTray(dish);
    ASSERT_TRUE(Tray().IsTrayShown());
    FaceAndPress(Tutorial().GetTableEntry()->GetTransform().Position() + Vector3{0.0f, 0.5f, 0.0f});
    EXPECT_EQ(first.tableTask->State(), States::GettingFood) << "the first customer in the table's list";
    EXPECT_EQ(second.tableTask->State(), States::WaitFood) << "no second plate";
    EXPECT_EQ(plate.GetTransform().Parent(), &Tutorial().seats[0]->platePoint->GetTransform());
    // Listed answers true when there is no pass, so without this guard the check would fail in
    // such a scene.
    if (Pass()) {
        EXPECT_FALSE(Listed(plate)) << "a served plate leaves the finished plates";
    }
    EXPECT_FALSE(Tray().IsTrayShown()) << "the empty tray is put away";
    Frames(70);
    EXPECT_EQ(first.tableTask->State(), States::EatFood);
}

TEST_F(TrayService, ADishNobodyAtTheTableOrderedStaysOnTheTray) {
    SeatBody(0, Tutorial(), 0, States::WaitFood, Foods().At(0));
    GameObject& plate = PlateOnTray(*Foods().At(1));
    FaceAndPress(Tutorial().GetTableEntry()->GetTransform().Position() + Vector3{0.0f, 0.5f, 0.0f});
    // Asking for the dish and getting this very plate back shows that the tap left it on the tray.
    EXPECT_EQ(Tray().TakePlateFromTray(Foods().At(1)), &plate);
    EXPECT_TRUE(Listed(plate));
    EXPECT_TRUE(Tray().IsTrayShown());
}

// Follows a seat through its middle state: the customer is gone but the seat is not empty, because
// the dirty plate still holds it. Taking the plate ends that state and lets the table be taken
// back again.
TEST_F(TrayService, ADirtyPlateOntoTheTrayFreesItsSeat) {
    CustomerAI& c = SeatBody(0, Tutorial(), 0, States::EatFood, Foods().At(0));
    // Puts the meal at its full length, so it ends in the next frames instead of being played
    // through.
    c.tableTask->eatingTimeInSeconds = c.tableTask->eatingTotalTimeInSeconds;
    Frames(2);
    Seat& seat = *Tutorial().seats[0];
    GameObject* plate = seat.dirtyPlate.Get();
    ASSERT_NE(plate, nullptr) << "the eaten customer left a dirty plate";
    EXPECT_FALSE(seat.empty) << "the seat waits for its plate to be cleared";
    EXPECT_EQ(seat.currentCustomer.Get(), nullptr);
    EXPECT_EQ(Tutorial().GetGameObject().Layer(), 0) << "a table with a dirty plate cannot be taken back";
    EXPECT_EQ(plate->Layer(), kStationLayer);

    FaceAndPress(plate->GetTransform().Position());
    EXPECT_TRUE(seat.empty);
    EXPECT_EQ(plate->Layer(), 0) << "on the tray it is no station";
    EXPECT_TRUE(Tray().IsTrayShown());
    EXPECT_TRUE(Tray().CurrentTray()->HasDirtyPlate());
    EXPECT_EQ(Tutorial().GetGameObject().Layer(), kStationLayer);
    Seat* next = nullptr;
    Table* table = nullptr;
    // The table's second seat is free as well, so getting this one shows that it was really
    // released and now comes first in the search.
    ASSERT_TRUE(Manager().LookForEmptySeat(next, table));
    EXPECT_EQ(next, &seat) << "the next customer may sit there";
}

// The customer starts in AteFood, so a single frame is enough to leave the dirty plate. The tray
// is then filled with a dish nobody here ordered, until it accepts no more; the tap must change
// neither the seat nor the plate's layer and must tell the player why.
TEST_F(TrayService, AFullTrayLeavesTheDirtyPlateWhereItIs) {
    CustomerAI& c = SeatBody(0, Tutorial(), 0, States::AteFood, Foods().At(0));
    (void)c;
    Frames(1);
    Seat& seat = *Tutorial().seats[0];
    GameObject* plate = seat.dirtyPlate.Get();
    ASSERT_NE(plate, nullptr);
    while (Tray().IsFoodAddable()) PlateOnTray(*Foods().At(1));
    FaceAndPress(plate->GetTransform().Position());
    EXPECT_FALSE(seat.empty);
    EXPECT_EQ(plate->Layer(), kStationLayer);
    EXPECT_TRUE(banner->notificationText->text == "Tray is full!") << banner->notificationText->text;
}

// One call does both jobs for a mixed table: it takes the order of the customer still waiting to
// give one and serves the other from the tray passed in. The player's tray and button play no
// part.
TEST_F(TrayService, TheWaiterTakesOrdersAndServesFromItsOwnTray) {
    CustomerAI& ordering = SeatBody(0, Tutorial(), 0, States::WaitPlayerToGiveOrder, Foods().At(0));
    CustomerAI& hungry = SeatBody(1, Tutorial(), 1, States::WaitFood, Foods().At(1));
    GameObject* carrier = CreateObject("WaiterTray");
    game::Tray& waiterTray = *carrier->AddComponent<game::Tray>();
    // A single slot, so serving the one plate must leave this tray empty.
    waiterTray.points.emplace_back(CreateObject("Slot", &carrier->GetTransform()));
    GameObject* plate = Manager().CreateFoodPlateForLoadedCustomer(*Foods().At(1));
    ASSERT_NE(plate, nullptr);
    if (!plate->GetComponentInChildren<FinalFood>(true)) {
        GameObject* model = CreateObject("Model", &plate->GetTransform());
        model->GetTransform().SetSiblingIndex(0);
        model->AddComponent<FinalFood>()->food = Foods().At(1);
    }
    ASSERT_TRUE(waiterTray.PlaceOnFreeSlot(*plate, {}));
    FoodCanvasScrollView& board = *scene->foodComponents->foodCanvasScrollView;
    // Tickets and pulses are counted before the call because the scene may already have some; the
    // checks compare against these numbers.
    const size_t tickets = board.foodOrders.size();
    const size_t pulses = Haptics().size();

    Tutorial().GetTableEntry()->TakeOrdersFromWorker(waiterTray);
    EXPECT_TRUE(ordering.tableTask->ordered);
    // Stops the test when no ticket was added, since reading the last element of an empty list is
    // undefined.
    ASSERT_EQ(board.foodOrders.size(), tickets + 1) << "a ticket for the order taken";
    EXPECT_EQ(board.foodOrders.back().food, Foods().At(0));
    EXPECT_EQ(Haptics().size(), pulses) << "the waiter's orders make no pulse";
    EXPECT_EQ(hungry.tableTask->State(), States::GettingFood);
    EXPECT_EQ(plate->GetTransform().Parent(), &Tutorial().seats[1]->platePoint->GetTransform());
    EXPECT_TRUE(waiterTray.CheckTrayEmpty());
}

}  // namespace
}  // namespace tables_test
