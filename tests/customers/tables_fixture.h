// TablesTest: the restaurant of the scene's own build steps (RestaurantTest) with handles on the
// dining room: the manager, the tutorial table, the spawner's bodies and the tables' saver, and
// ways to put customers on seats in a given state without walking them in.
#pragma once

#include <memory>
#include <string>

#include "customers/customer_ai.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "customers/table_entry.h"
#include "customers/table_save_load.h"
#include "customers/table_task.h"
#include "customers/taking_order_canvas.h"
#include "engine/core/log.h"
#include "menu/food.h"
#include "menu/food_list.h"
#include "scene/restaurant_fixture.h"

namespace tables_test {

using namespace restaurant_test;
using States = TableTask_Customer::States;

class TablesTest : public RestaurantTest {
  protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        capture = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        RestaurantTest::TearDown();
        capture.reset();
    }

    RestaurantManager& Manager() const { return *scene->restaurantManager; }
    Table& Tutorial() const { return *Manager().Tables().at(0); }
    CustomerSpawner& Spawner() const { return *scene->customerComponents->customerSpawner; }
    TableSaveLoad& Saves() const { return *Manager().tableSaveLoad; }
    FoodList& Foods() const { return *scene->foodComponents->foodList; }
    TakingOrderCanvas& Canvas() const { return *uiComponents->takingOrderCanvas; }
    std::string SavePath() const { return dir.File(TableSaveLoad::kFileName); }

    // A plain table of `seats` seats, placed in the restaurant as the placer does (id = count), or
    // restored from the furniture file (`loaded`: its saved customers are seated).
    Table& PlaceTable(int seats, bool loaded = false, Vector3 at = {3.0f, 0.0f, 6.0f}) {
        GameObject* object = CreateObject("ExtraTable");
        object->GetTransform().SetPosition(at);
        Table* table = object->AddComponent<Table>();
        for (int i = 0; i < seats; ++i) {
            GameObject* s = CreateObject("Seat" + std::to_string(i), &object->GetTransform());
            Seat* seat = s->AddComponent<Seat>();
            const Vector3 offset{0.6f * static_cast<float>(i), 0.0f, 0.0f};
            seat->seatPoint = CreateObject("SeatPoint", &s->GetTransform());
            seat->seatPoint->GetTransform().SetLocalPosition(offset);
            seat->platePoint = CreateObject("PlatePoint", &s->GetTransform());
            seat->platePoint->GetTransform().SetLocalPosition(offset + Vector3{0.0f, 0.76f, 0.4f});
            seat->customerStopPoint = CreateObject("StopPoint", &s->GetTransform());
            table->seats.emplace_back(seat);
        }
        if (loaded) {
            table->Loaded();
        } else {
            table->Placed();
        }
        return *table;
    }

    // Body `index` of the spawner, switched on and seated at once as a restored customer is, in
    // `state` with `dish` (the first dish of the food list by default).
    CustomerAI& SeatBody(int index, Table& table, int seatIndex, States state, const Food* dish = nullptr) {
        GameObject* body = Spawner().AllCustomers().at(static_cast<size_t>(index)).Get();
        Seat& seat = *table.seats.at(static_cast<size_t>(seatIndex));
        body->SetActive(true);
        CustomerAI& customer = *body->GetComponent<CustomerAI>();
        seat.empty = false;
        seat.currentCustomer = body;
        customer.orderedFood = dish ? dish : Foods().At(0);
        customer.LoadInTable(table, seat);
        customer.tableTask->LoadedCustomer(state);
        return customer;
    }

    std::unique_ptr<LogCapture> capture;
};

}  // namespace tables_test
